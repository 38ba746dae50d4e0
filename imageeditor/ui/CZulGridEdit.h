#pragma once
// CZulGridEdit: the grid of a Table item. It takes number literals (and the cell's own text), shows the item's
// help on mouse-over, keeps the field's first bytes and lays itself out down to 5 pixels
// above the view's bottom.

#include "imageeditor/ui/CGridEdit.h"
#include "imageeditor/ui/GridFirstBytes.h"

#include <string>

class CFont;

class CZulGridEdit : public CGridEdit {
public:
    explicit CZulGridEdit(const std::string& helpText) : helpText_(helpText) {}

    bool Validate(const std::string& text) override;
    // The font goes to the grid and to its cell editor.
    void SetFont(CFont* font, BOOL redraw = TRUE);

    GridFirstBytes& FirstBytes() { return firstBytes_; }
    const std::string& GetHelpText() const { return helpText_; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    GridFirstBytes firstBytes_;
    std::string helpText_;
};
