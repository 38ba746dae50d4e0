#pragma once
// What the script grammar's actions call: the document's call-backs (the information block,
// the page list and the layout of fields and value lists) and, through GetItemFactory, the
// constructors of pages and items. The preprocessor's conditions read fields through the
// same object (ConditionContext). The document implements it; tests implement it with a
// recorder.
//
// Every call may raise Except_Base; the parse then ends with that error unchanged.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "imageeditor/image/ImageChecksum.h"
#include "imageeditor/script/ConditionContext.h"
#include "imageeditor/script/ScriptItemFactory.h"
#include "scriptvalues/PhraseIntConst.h"
#include "scriptvalues/Phrase_List.h"
#include "scriptvalues/Phrase_String.h"

class ZulScriptBuilder : public ConditionContext {
public:
    // The constructors of pages and items.
    virtual ScriptItemFactory& GetItemFactory() = 0;

    // Moves every page of the list, in order, to the end of the document's pages; each moved
    // slot is set to none.
    virtual void AddPages(Phrase_List& pages) = 0;
    // What EOF stands for: the image size minus 1.
    virtual std::int32_t GetEofValue() = 0;
    // PPVer: the version suffix becomes " Ver " and the text, or " Ver %d" with the number;
    // exactly one of the two is given.
    virtual void SetVersion(const PhraseIntConst* number, const Phrase_String* text) = 0;
    // Image, Thru, At: stored in the checksum, analysed against the image, then checked
    // ("Invalid checksum address: ..."). The flags tell which of them the script wrote as EOF.
    virtual void SetChecksumRange(std::uint32_t image, std::uint32_t thru, std::uint32_t at,
                                  ImageChecksum::EofFlags eof) = 0;

    // The layout of the structure block and the value lists (see ScriptLayout).
    virtual void AddBiosSymbol(const std::string& name, std::optional<std::int32_t> bytes,
                               std::optional<std::int32_t> bits) = 0;
    virtual void AddIndirectSymbol(const std::string& name, const std::string& pointerSymbol,
                                   const std::string& sizeSymbol, std::optional<std::int32_t> size,
                                   std::optional<std::int32_t> offsetBytes,
                                   std::optional<std::int32_t> offsetBits) = 0;
    // The selections pass to the document, also when the call fails.
    virtual void AddList(const std::string& name, std::unique_ptr<Phrase_List> selections) = 0;
    virtual void SkipPosition(std::optional<std::int32_t> bytes,
                              std::optional<std::int32_t> bits) = 0;
    virtual void AlignPosition() = 0;
    virtual void FindPosition(std::string_view text) = 0;
    // Find_Ptr_Ref with a text, with numbers, or with neither (Reset).
    virtual void SetPointerBase(std::optional<std::string_view> text,
                                std::optional<std::span<const std::int32_t>> numbers) = 0;
    // A symbol as an address: its field's byte offset; "Conditional expression %s did not
    // evaluate" when it cannot be looked up.
    virtual std::uint32_t GetSymbolAddress(std::string_view name) = 0;
};
