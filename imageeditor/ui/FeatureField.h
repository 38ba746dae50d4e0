#pragma once
// One named field of the image as a page item sees it: looked up through the indirect table
// of the walk's context (Except_MissingSymbol when no table holds it), then read and written
// in the forms that the items show and that settings files hold. Every access goes through
// the image's bounds checks, so a field outside the image raises, never reads or writes.

#include <cstdint>
#include <string>
#include <string_view>

#include "imageeditor/image/FieldPlace.h"

class BinaryData;
struct FeatureContext;

class FeatureField {
public:
    // Looks the symbol up now; the context's indirect table and image must be given.
    FeatureField(const FeatureContext& context, std::string_view symbol);

    const FieldPlace& GetPlace() const { return place_; }

    // The field as an unsigned number of at most 32 bits.
    std::uint32_t GetValue() const;
    // The field takes the value's low bits.
    void SetValue(std::uint32_t value);

    // The value in a display style (FormatValue), zero-filled to the field's width.
    std::string GetNumberText(int style) const;

    // The field's whole bytes as characters.
    std::string GetText() const;
    // The text, zero-padded; "Not a valid length" for a text not shorter than the field.
    void SetText(std::string_view text);

    // The field as upper-case hex pairs separated by one blank.
    std::string GetHex() const;

    // Settings-file lines, each ending in '\n' (the settings stream is a text stream):
    // "<symbol> <hex pairs>" and "STRING <symbol> <escaped text>".
    std::string ValueLine() const;
    std::string StringLine() const;
    // "<keyword> <symbol> <hex pairs>", the table lines ("TABLE", "STRINGTABLE").
    std::string KeywordHexLine(const char* keyword) const;

private:
    BinaryData& image_;
    std::string symbol_;
    FieldPlace place_;
};
