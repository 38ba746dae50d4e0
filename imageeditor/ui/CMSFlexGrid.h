#pragma once
// CMSFlexGrid: the wrapper of the grid control. One operation per property that the editor
// uses; the control's events (KeyPress, KeyDown, DblClick, LeaveCell) come back to this
// object as virtual handlers. Without a window, reads answer 0 or an empty text and writes
// do nothing.

#include "host/win/FlexGrid.h"
#include "host/win/Wnd.h"

#include <string>

class CMSFlexGrid : public CWnd {
public:
    // Creates the control as a child of the parent and attaches this object to it.
    BOOL Create(const char* windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id);

    long GetRows() const;
    void SetRows(long rows);
    long GetCols() const;
    void SetCols(long cols);
    void SetFixedRows(long rows);
    void SetFixedCols(long cols);
    long GetRow() const;
    void SetRow(long row);
    long GetCol() const;
    void SetCol(long col);
    std::string GetText() const;
    std::string GetTextMatrix(long row, long col) const;
    void SetTextMatrix(long row, long col, const std::string& text);
    long GetCellLeft() const;
    long GetCellTop() const;
    long GetCellWidth() const;
    long GetCellHeight() const;
    long GetRowPos(long row) const;
    long GetColPos(long col) const;
    BOOL GetRowIsVisible(long row) const;
    BOOL GetColIsVisible(long col) const;
    void SetColWidth(long col, long width);
    void SetColAlignment(long col, short alignment);
    void SetCellAlignment(short alignment);
    void SetForeColor(COLORREF colour);
    void SetCellForeColor(COLORREF colour);
    void SetWordWrap(BOOL on);
    void SetAllowBigSelection(BOOL on);
    void SetAllowUserResizing(long how);
    void SetScrollBars(long which);

    // The control behind the window (null without one).
    FlexGridControl* GetControl() const { return FlexGridOf(m_hWnd); }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    virtual void OnKeyPress(short* key) { (void)key; }
    virtual void OnKeyDown(short* key, short shift) { (void)key, (void)shift; }
    virtual void OnDblClick() {}
    virtual void OnLeaveCell() {}
};
