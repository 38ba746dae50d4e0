/*
 * Builds the nine fonts once and hands them out by flags. Fonts() keeps one shared set and makes a
 * new one when any font no longer answers GetLogFont.
 */
#include "imageeditor/ui/FontSet.h"

#include <memory>

namespace {
constexpr std::size_t kTitle = 8;

std::size_t IndexOf(bool bold, bool underline, bool italic)
{
    // Bold plus italic gives index 6 and underline alone gives 1; indices 0..7 are the "Arial"
    // fonts and 8 is the title.
    return (bold ? 4u : 0u) + (italic ? 2u : 0u) + (underline ? 1u : 0u);
}

void Make(CFont& font, const char* face, int height, int weight, bool italic, bool underline)
{
    // Width 0 lets the platform choose the width for the height; the other zero arguments take its
    // defaults.
    font.CreateFont(height, 0, 0, 0, weight, italic ? 1 : 0, underline ? 1 : 0, 0, 0, 0, 0, 0, 0, face);
}
} // namespace

FontSet::FontSet()
{
    for (bool bold : {false, true})
        for (bool italic : {false, true})
            for (bool underline : {false, true})
                Make(fonts_[IndexOf(bold, underline, italic)], "Arial", 14, bold ? 700 : 400, italic, underline);
    // The title font takes the last slot, after the eight flag combinations.
    Make(fonts_[kTitle], "Times New Roman", 20, 700, false, false);
}

CFont* FontSet::Get(bool title, bool bold, bool underline, bool italic)
{
    return title ? &fonts_[kTitle] : &fonts_[IndexOf(bold, underline, italic)];
}

bool FontSet::Alive() const
{
    LOGFONT description;
    for (const CFont& font : fonts_)
        if (font.GetLogFont(&description) == 0)
            return false;
    return true;
}

FontSet& Fonts()
{
    // The set deletes its objects at exit: the drawing platform's object table must be made
    // first, so that it is destroyed after the set.
    (void)GetStockObject(SYSTEM_FONT);
    static std::unique_ptr<FontSet> shared;
    if (!shared || !shared->Alive())
        shared = std::make_unique<FontSet>();
    return *shared;
}
