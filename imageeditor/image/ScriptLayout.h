#pragma once
// The layout core of a document: its three symbol tables over the image, and the
// call-backs through which the grammar actions lay fields over the image (placed fields,
// indirect fields, value lists, SKIP, ALIGN, Find, Find_Ptr_Ref) and through which the
// preprocessor and the information block read symbols. The document owns one.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "imageeditor/image/BiosEntryTable.h"
#include "imageeditor/image/BinaryData.h"
#include "imageeditor/image/IndirectEntryTable.h"
#include "imageeditor/image/ListEntryTable.h"

class ScriptLayout {
public:
    // The image is the document's; it must outlive the layout.
    explicit ScriptLayout(BinaryData& image);
    ~ScriptLayout();
    ScriptLayout(const ScriptLayout&) = delete;
    ScriptLayout& operator=(const ScriptLayout&) = delete;

    BiosEntryTable& GetBiosTable() { return bios_; }
    IndirectEntryTable& GetIndirectTable() { return indirect_; }
    const BiosEntryTable& GetBiosTable() const { return bios_; }
    const IndirectEntryTable& GetIndirectTable() const { return indirect_; }
    ListEntryTable& GetListTable() { return lists_; }
    const ListEntryTable& GetListTable() const { return lists_; }

    // A placed field at the running position.
    void AddBiosSymbol(const std::string& name, std::optional<std::int32_t> bytes,
                       std::optional<std::int32_t> bits);
    // An indirect field (the four pointer forms).
    void AddIndirectSymbol(const std::string& name, const std::string& pointerSymbol,
                           const std::string& sizeSymbol, std::optional<std::int32_t> size,
                           std::optional<std::int32_t> offsetBytes,
                           std::optional<std::int32_t> offsetBits);

    // List ... EndList: a value list; the selections pass to the table, also on failure.
    void AddList(const std::string& name, std::unique_ptr<Phrase_List> selections);

    // SKIP: the running position moves on by the size.
    void SkipPosition(std::optional<std::int32_t> bytes, std::optional<std::int32_t> bits);
    // ALIGN: a position inside a byte moves to the start of the next byte.
    void AlignPosition();
    // Find: the running position moves just behind the first occurrence of the text;
    // "Can not find string" when it does not occur.
    void FindPosition(std::string_view text);
    // Find_Ptr_Ref: the pointer base becomes the offset of the first occurrence of the
    // text, or of the bytes of the numbers; 0 when it does not occur or for neither.
    void SetPointerBase(std::optional<std::string_view> text,
                        std::optional<std::span<const std::int32_t>> numbers);

    // The value of a field in a condition; any failure is a script error naming the symbol.
    std::uint32_t EvaluateSymbol(std::string_view name) const;
    // The byte offset of a field; any failure is the same script error.
    std::uint32_t GetSymbolAddress(std::string_view name) const;

    // Empties the tables (lists, placed fields, then indirect fields) and puts the running
    // position back to (0, 0); the pointer base stays until the next parse resets it.
    void ReleaseScript();

    // The byte pattern of Find_Ptr_Ref numbers: each value's bytes from its most
    // significant non-zero byte down to byte 0 (0x1234 gives 12 34, 0 gives 00).
    static std::vector<std::uint8_t> PointerPattern(std::span<const std::int32_t> numbers);

private:
    BinaryData& image_;
    BiosEntryTable bios_;
    IndirectEntryTable indirect_;
    ListEntryTable lists_;
};
