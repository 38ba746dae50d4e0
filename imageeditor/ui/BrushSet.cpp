#include "imageeditor/ui/BrushSet.h"

#include "host/win/WinStyles.h"

#include <memory>

BrushSet::BrushSet()
{
    brushes_[0].CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    brushes_[1].CreateSolidBrush(kHelpBackground);
}

bool BrushSet::Alive() const
{
    for (const CBrush& brush : brushes_)
        if (brush.GetColour() == CLR_INVALID)
            return false;
    return true;
}

BrushSet& Brushes()
{
    // The set deletes its objects at exit: the drawing platform's object table must be made
    // first, so that it is destroyed after the set.
    (void)GetStockObject(SYSTEM_FONT);
    static std::unique_ptr<BrushSet> shared;
    if (!shared || !shared->Alive())
        shared = std::make_unique<BrushSet>();
    return *shared;
}
