/*
 * Binds one symbol to its place through the context's indirect table. It then reads or writes that
 * place in the image as a number, as text or as hex, and builds the settings-file lines from those
 * forms. The place is normalized once in the constructor, and each accessor passes it unchanged to
 * the image.
 */
#include "imageeditor/ui/FeatureField.h"

#include "imageeditor/image/BinaryData.h"
#include "imageeditor/image/IndirectEntryTable.h"
#include "imageeditor/ui/FeatureContext.h"
#include "scriptvalues/Escapes.h"
#include "scriptvalues/NumberText.h"

FeatureField::FeatureField(const FeatureContext& context, std::string_view symbol)
    : image_(*context.image), symbol_(symbol), place_(context.indirectTable->GetEntry(symbol))
{
    // Location and size are normalized here, so no accessor has to do it again.
    place_.location = place_.location.Normalized();
    place_.size = place_.size.Normalized();
}

std::uint32_t FeatureField::GetValue() const { return image_.GetDWORD(place_.location, place_.size); }

void FeatureField::SetValue(std::uint32_t value) { image_.SetDWORD(place_.location, place_.size, value); }

std::string FeatureField::GetNumberText(int style) const
{
    // The value goes in as signed 32 bits, and the field's bytes and bits give FormatValue the
    // width to fill.
    return FormatValue(std::int32_t(GetValue()), int(place_.size.byte), int(place_.size.bit), style);
}

std::string FeatureField::GetText() const { return image_.GetString(place_.location, place_.size); }

void FeatureField::SetText(std::string_view text) { image_.SetString(place_.location, place_.size, text); }

std::string FeatureField::GetHex() const { return image_.GetHex(place_.location, place_.size); }

// A symbol X whose field holds the bytes 01 and 0A gives "X 01 0A\n".
std::string FeatureField::ValueLine() const { return symbol_ + " " + GetHex() + "\n"; }

std::string FeatureField::StringLine() const
{
    // The field's text ends at its first zero byte, as a C string does.
    const std::string text = GetText();
    return "STRING " + symbol_ + " " + EncodeEscapes(text.c_str()) + "\n";
}

std::string FeatureField::KeywordHexLine(const char* keyword) const
{
    return std::string(keyword) + " " + symbol_ + " " + GetHex() + "\n";
}
