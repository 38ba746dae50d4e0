#pragma once
// CGridEditStr: the grid with in-place editing of texts. A changed text colours its cell
// blue and marks the page modified; Validate decides whether it is taken.

#include "imageeditor/ui/CCellEditGrid.h"

class CGridEditStr : public CCellEditGrid {
public:
    static constexpr COLORREF kChangedColour = 0xFF0000; // blue

    // Rows and columns may be resized while the editor is closed.
    CGridEditStr() : CCellEditGrid(CTableEdit::Text, 0, 1, 3) {}

    bool Commit() override;
};
