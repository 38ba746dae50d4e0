/*
 * Connects the placed-field table, the indirect table and the list table to the document's image,
 * and passes the grammar's call-backs on to them. Placed fields and SKIP move the placed-field
 * table's running position, and ALIGN and Find set that position directly. Find_Ptr_Ref sets the
 * indirect table's pointer base instead. Symbol reads for conditions are looked up through the
 * indirect table, and any failure becomes one script error naming the symbol. ReleaseScript
 * empties everything between parses and runs again on destruction.
 */
#include "imageeditor/image/ScriptLayout.h"

#include "imageeditor/image/FindPattern.h"

namespace {

// The name is printed with %.*s because a string_view need not end in a null byte.
Except_Base ConditionError(std::string_view name)
{
    return Except_Base("Script Error: ", "ZulYacc::Parse",
                       "Conditional expression %.*s did not evaluate", int(name.size()),
                       name.data());
}

} // namespace

ScriptLayout::ScriptLayout(BinaryData& image) : image_(image)
{
    // The indirect table needs both the image and the placed-field table, because each indirect
    // field reads its pointer from a placed field's bytes.
    bios_.SetImage(&image_);
    indirect_.SetBiosTable(&bios_);
    indirect_.SetImage(&image_);
}

ScriptLayout::~ScriptLayout()
{
    ReleaseScript();
}

void ScriptLayout::AddBiosSymbol(const std::string& name, std::optional<std::int32_t> bytes,
                                 std::optional<std::int32_t> bits)
{
    bios_.AddEntry(name, bytes, bits);
}

void ScriptLayout::AddIndirectSymbol(const std::string& name, const std::string& pointerSymbol,
                                     const std::string& sizeSymbol,
                                     std::optional<std::int32_t> size,
                                     std::optional<std::int32_t> offsetBytes,
                                     std::optional<std::int32_t> offsetBits)
{
    indirect_.AddEntry(name, pointerSymbol, sizeSymbol, size, offsetBytes, offsetBits);
}

void ScriptLayout::AddList(const std::string& name, std::unique_ptr<Phrase_List> selections)
{
    lists_.AddEntry(name, std::move(selections));
}

void ScriptLayout::SkipPosition(std::optional<std::int32_t> bytes, std::optional<std::int32_t> bits)
{
    bios_.Skip(bytes, bits);
}

void ScriptLayout::AlignPosition()
{
    const BitAddress& at = bios_.GetPosition();
    // A position already on a byte boundary stays where it is; (5, 3) becomes (6, 0).
    if (at.bit == 0)
        return;
    // At byte 0xFFFFFFFF the next byte would wrap round to 0, so the move is refused instead.
    if (at.byte == UINT32_MAX)
        throw Except_Base("Script Error: ", "ZulYacc::Parse",
                          "ALIGN moves the position beyond the 32-bit address range");
    bios_.SetPosition(BitAddress(at.byte + 1, 0));
}

void ScriptLayout::FindPosition(std::string_view text)
{
    // The search starts at the start of the image, so it finds the first occurrence wherever the
    // running position stands.
    const BitAddress found = image_.FindText(text, BitAddress());
    if (found.byte == PatternNotFound)
        throw Except_Base("Can not find string", "ZulYacc::Parse",
                          "String %.*s not found in data file", int(text.size()), text.data());
    // The position lands on the byte right after the text; a 4-byte text found at 0x10 gives
    // (0x14, 0).
    bios_.SetPosition(BitAddress(found.byte + std::uint32_t(text.size()), 0));
}

std::vector<std::uint8_t> ScriptLayout::PointerPattern(std::span<const std::int32_t> numbers)
{
    std::vector<std::uint8_t> pattern;
    for (std::int32_t number : numbers) {
        const std::uint32_t value = std::uint32_t(number);
        int top = 3;
        // Leading zero bytes are dropped, but byte 0 is always kept. 0x00001234 stops at top 1,
        // and -1, taken as its 32-bit pattern, gives FF FF FF FF.
        while (top > 0 && ((value >> (8 * top)) & 0xFF) == 0)
            --top;
        for (int i = top; i >= 0; --i)
            pattern.push_back(std::uint8_t(value >> (8 * i)));
    }
    return pattern;
}

void ScriptLayout::SetPointerBase(std::optional<std::string_view> text,
                                  std::optional<std::span<const std::int32_t>> numbers)
{
    // With neither a text nor numbers the not-found marker stays, so the base falls to 0 below.
    BitAddress found(PatternNotFound, 0);
    if (text) {
        found = image_.FindText(*text, BitAddress());
    } else if (numbers) {
        // The bytes are searched most significant first, in the order PointerPattern emits them,
        // not as little-endian values.
        const std::vector<std::uint8_t> pattern = PointerPattern(*numbers);
        found = image_.FindBytes(pattern.data(), std::uint32_t(pattern.size()), BitAddress());
    }
    // A text or pattern that does not occur gives 0, without an error.
    indirect_.SetPointerBase(found.byte == PatternNotFound ? BitAddress() : found);
}

std::uint32_t ScriptLayout::EvaluateSymbol(std::string_view name) const
{
    try {
        // Any Except_Base from the lookup or from the read is replaced by the condition error, so
        // the caller learns only the symbol's name. This includes GetDWORD's bounds errors and its
        // size error for fields wider than 32 bits.
        const FieldPlace field = indirect_.GetEntry(name);
        return image_.GetDWORD(field.location, field.size);
    } catch (const Except_Base&) {
        throw ConditionError(name);
    }
}

std::uint32_t ScriptLayout::GetSymbolAddress(std::string_view name) const
{
    try {
        // Only the byte part of the location is returned, so a field starting inside a byte gives
        // the byte that holds its first bit.
        return indirect_.GetEntry(name).location.byte;
    } catch (const Except_Base&) {
        throw ConditionError(name);
    }
}

void ScriptLayout::ReleaseScript()
{
    lists_.ReleaseAll();
    bios_.ReleaseAll();
    bios_.ResetPosition();
    indirect_.ReleaseAll();
}
