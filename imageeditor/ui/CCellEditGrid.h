#pragma once
// CCellEditGrid: what the two editing grids share. The grid control shows cells but cannot
// edit them, so the grid carries a cell editor (CTableEdit) that it opens over the current
// cell when the user types or double-clicks, and closes when Commit takes its text into the
// cell (on Enter, when the cell is left, when the focus moves). The arrow keys move the
// current cell (scrolling one line where the next cell is out of view) and Delete empties it.
//
// CGridEdit (numbers) and CGridEditStr (texts) derive from it and give Commit; their
// script-aware kinds give Validate.

#include "imageeditor/ui/CMSFlexGrid.h"
#include "imageeditor/ui/CTableEdit.h"

#include <string>

class CCellEditGrid : public CMSFlexGrid {
public:
    // The editor's text whenever it was hidden after taking its text into a cell; a commit
    // never puts it into a cell.
    static constexpr const char* kHiddenText = "_!hidden!_";

    // Creates the grid control and attaches the grid to it: the current cell (0, 0), its
    // place as the origin, the device's pixels per inch, and the hidden cell editor.
    BOOL Create(const char* windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // Whether a cell text may be taken into the cell.
    virtual bool Validate(const std::string& text)
    {
        (void)text;
        return true;
    }
    // Takes the open editor's text into the edited cell: true when no edit is pending or the
    // text was taken, false when the editor stays open with it.
    virtual bool Commit() = 0;
    // Opens the editor over the current cell; a key other than Enter replaces its text. The
    // grid's resizing and scroll bars are off while it is open.
    void StartEdit(short key);
    // The editor was closed (its text taken, or dropped by Escape): the grid's resizing and
    // scroll bars come back.
    void EditorClosed();

    CTableEdit& GetCellEditor() { return editor_; }
    bool IsEditorOpen() const { return editor_.m_hWnd && (editor_.GetStyle() & WS_VISIBLE); }
    long GetEditedRow() const { return editedRow_; }
    long GetEditedCol() const { return editedCol_; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    // The smallest cell that the arrow keys reach; the resizing the grid allows while the
    // editor is closed.
    CCellEditGrid(CTableEdit::Mode mode, long smallestRow, long smallestCol, long resizing)
        : editor_(mode), smallestRow_(smallestRow), smallestCol_(smallestCol), resizing_(resizing)
    {
    }

    void OnKeyPress(short* key) override { StartEdit(*key); }
    void OnKeyDown(short* key, short shift) override;
    void OnDblClick() override;
    void OnLeaveCell() override { Commit(); }

    // Asks the document to mark the current page modified, when the parent is the page view.
    void MarkPageModified() const;

private:
    static long Px(long twips, int dotsPerInch) { return twips * dotsPerInch / 1440; }
    void ScrollLine(UINT message, WORD request) { SendMessage(message, request); }

    CTableEdit editor_;
    long originX_ = 0;
    long originY_ = 0;
    int dotsPerInchY_ = 96;
    int dotsPerInchX_ = 96;
    long editedRow_ = 0;
    long editedCol_ = 0;
    long smallestRow_;
    long smallestCol_;
    long resizing_;
};
