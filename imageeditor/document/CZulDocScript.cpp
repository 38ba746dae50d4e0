// The document as the grammar's builder: the information block, the page list and the layout
// call-backs, which go to the layout core.

#include <cstdio>

#include "imageeditor/document/CZulDoc.h"
#include "imageeditor/script/ChecksumRange.h"

void CZulDoc::AddPages(Phrase_List& pages)
{
    // Entries are appended after the pages already held, so several page blocks in a script
    // accumulate in order.
    for (std::size_t i = 0; i < pages.GetCount(); ++i)
        pages_->AppendEntry(pages.Release(i));
}

std::int32_t CZulDoc::GetEofValue()
{
    // The offset of the last byte: a 0x10000-byte image gives 0xFFFF.
    return std::int32_t(image_.GetSize() - 1);
}

void CZulDoc::SetVersion(const PhraseIntConst* number, const Phrase_String* text)
{
    // A number takes precedence over text. With neither, the earlier suffix stays. Number 3 gives
    // " Ver 3"; text "A1" gives " Ver A1".
    if (number) {
        char suffix[32];
        // The buffer of 32 holds " Ver " and any int value.
        std::snprintf(suffix, sizeof suffix, " Ver %d", number->GetValue());
        versionSuffix_ = suffix;
    } else if (text) {
        versionSuffix_ = std::string(" Ver ") + text->GetText();
    }
}

void CZulDoc::SetChecksumRange(std::uint32_t image, std::uint32_t thru, std::uint32_t at,
                               ImageChecksum::EofFlags eof)
{
    // The image bytes and path go along with the range, and the result lands in checksum_, the
    // state that a save corrects.
    ApplyChecksumRange(checksum_, image_, imagePath_, image, thru, at, eof);
}

void CZulDoc::AddBiosSymbol(const std::string& name, std::optional<std::int32_t> bytes,
                            std::optional<std::int32_t> bits)
{
    // Like the other layout call-backs below, this passes its arguments unchanged to layout_,
    // which works on the same image_.
    layout_.AddBiosSymbol(name, bytes, bits);
}

void CZulDoc::AddIndirectSymbol(const std::string& name, const std::string& pointerSymbol,
                                const std::string& sizeSymbol, std::optional<std::int32_t> size,
                                std::optional<std::int32_t> offsetBytes,
                                std::optional<std::int32_t> offsetBits)
{
    layout_.AddIndirectSymbol(name, pointerSymbol, sizeSymbol, size, offsetBytes, offsetBits);
}

void CZulDoc::AddList(const std::string& name, std::unique_ptr<Phrase_List> selections)
{
    layout_.AddList(name, std::move(selections));
}

void CZulDoc::SkipPosition(std::optional<std::int32_t> bytes, std::optional<std::int32_t> bits)
{
    layout_.SkipPosition(bytes, bits);
}

void CZulDoc::AlignPosition()
{
    layout_.AlignPosition();
}

void CZulDoc::FindPosition(std::string_view text)
{
    layout_.FindPosition(text);
}

void CZulDoc::SetPointerBase(std::optional<std::string_view> text,
                             std::optional<std::span<const std::int32_t>> numbers)
{
    layout_.SetPointerBase(text, numbers);
}

std::uint32_t CZulDoc::GetSymbolAddress(std::string_view name)
{
    // The address comes from the layout's symbol table as built by the call-backs so far in the
    // parse.
    return layout_.GetSymbolAddress(name);
}

std::uint32_t CZulDoc::EvaluateSymbol(std::string_view name)
{
    return layout_.EvaluateSymbol(name);
}
