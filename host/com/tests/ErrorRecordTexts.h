#pragma once
// The texts of the error record that a _com_error carries, read as a client reads them
// (through the record's own calls); empty without a record.

#include "host/com/ComError.h"
#include "host/com/ComMemory.h"

#include <string>

// Calls one of the record's text getters and gives the text, freed.
template <class Getter>
std::u16string RecordText(const _com_error& error, Getter getter)
{
    IErrorInfo* record = error.ErrorInfo();
    BSTR text = nullptr;
    if (!record || FAILED((record->*getter)(&text)))
        return {};
    std::u16string copy(text ? text : u"", SysStringLen(text));
    SysFreeString(text);
    return copy;
}

inline std::u16string DescriptionOf(const _com_error& error) { return RecordText(error, &IErrorInfo::GetDescription); }
inline std::u16string SourceOf(const _com_error& error) { return RecordText(error, &IErrorInfo::GetSource); }
