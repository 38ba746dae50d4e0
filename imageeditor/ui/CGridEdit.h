#pragma once
// CGridEdit: the grid with in-place editing of numbers. A cell text is taken only when
// Validate accepts it; a taken text that differs from the cell marks the page modified.

#include "imageeditor/ui/CCellEditGrid.h"

class CGridEdit : public CCellEditGrid {
public:
    // Columns may be resized while the editor is closed.
    CGridEdit() : CCellEditGrid(CTableEdit::Number, 1, 0, 1) {}

    bool Commit() override;
};
