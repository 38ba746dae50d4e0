#pragma once
// The failures of the symbol tables: a name defined twice in one table, and a name that no
// table holds.

#include <string_view>

#include "scriptvalues/Except_Base.h"

DECLARE_EXCEPT_KIND(Except_DupSymbol);
DECLARE_EXCEPT_KIND(Except_MissingSymbol);

// "Symbol %s already exists in table".
inline Except_DupSymbol DupSymbolError(std::string_view name)
{
    return Except_DupSymbol("Duplicate Symbol", "SymbolTable::AddEntry",
                            "Symbol %.*s already exists in table", int(name.size()), name.data());
}

// " %s : Unable to find symbol." (with its leading blank).
inline Except_MissingSymbol MissingSymbolError(std::string_view name)
{
    return Except_MissingSymbol("Missing Symbol", "SymTable::GetEntry",
                                " %.*s : Unable to find symbol.", int(name.size()), name.data());
}
