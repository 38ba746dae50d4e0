/*
 * Wraps the grid control behind the window: every property read or write looks the control up from
 * the window handle and forwards the call, so the wrapper keeps no grid state of its own. Ask
 * answers a fallback and Tell does nothing when no control is found. Create registers the grid's
 * window class before making the child window. WindowProc turns the control's event messages into
 * the virtual handlers and passes all other messages on to CWnd.
 */
#include "imageeditor/ui/CMSFlexGrid.h"

namespace {
// The type of `none` fixes the result type, so 0L, FALSE and an empty string give long, BOOL and
// std::string answers.
template <class Value, class Read> Value Ask(const CMSFlexGrid& grid, Value none, Read read)
{
    FlexGridControl* control = grid.GetControl();
    return control ? read(*control) : none;
}

// Without a control the write is dropped silently; callers get no sign of it.
template <class Write> void Tell(const CMSFlexGrid& grid, Write write)
{
    if (FlexGridControl* control = grid.GetControl())
        write(*control);
}
} // namespace

BOOL CMSFlexGrid::Create(const char* windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    // Registration comes first so that kFlexGridClassName names a known class when CWnd::Create
    // looks it up.
    RegisterFlexGridClass();
    return CWnd::Create(kFlexGridClassName, windowName, style, rect, parent, id);
}

long CMSFlexGrid::GetRows() const { return Ask(*this, 0L, [](auto& c) { return c.Rows(); }); }
void CMSFlexGrid::SetRows(long rows) { Tell(*this, [&](auto& c) { c.SetRows(rows); }); }
long CMSFlexGrid::GetCols() const { return Ask(*this, 0L, [](auto& c) { return c.Cols(); }); }
void CMSFlexGrid::SetCols(long cols) { Tell(*this, [&](auto& c) { c.SetCols(cols); }); }
void CMSFlexGrid::SetFixedRows(long rows) { Tell(*this, [&](auto& c) { c.SetFixedRows(rows); }); }
void CMSFlexGrid::SetFixedCols(long cols) { Tell(*this, [&](auto& c) { c.SetFixedCols(cols); }); }
long CMSFlexGrid::GetRow() const { return Ask(*this, 0L, [](auto& c) { return c.Row(); }); }
void CMSFlexGrid::SetRow(long row) { Tell(*this, [&](auto& c) { c.SetRow(row); }); }
long CMSFlexGrid::GetCol() const { return Ask(*this, 0L, [](auto& c) { return c.Col(); }); }
void CMSFlexGrid::SetCol(long col) { Tell(*this, [&](auto& c) { c.SetCol(col); }); }
std::string CMSFlexGrid::GetText() const { return Ask(*this, std::string(), [](auto& c) { return c.Text(); }); }

std::string CMSFlexGrid::GetTextMatrix(long row, long col) const
{
    return Ask(*this, std::string(), [&](auto& c) { return c.TextMatrix(row, col); });
}

void CMSFlexGrid::SetTextMatrix(long row, long col, const std::string& text)
{
    Tell(*this, [&](auto& c) { c.SetTextMatrix(row, col, text); });
}

long CMSFlexGrid::GetCellLeft() const { return Ask(*this, 0L, [](auto& c) { return c.CellLeft(); }); }
long CMSFlexGrid::GetCellTop() const { return Ask(*this, 0L, [](auto& c) { return c.CellTop(); }); }
long CMSFlexGrid::GetCellWidth() const { return Ask(*this, 0L, [](auto& c) { return c.CellWidth(); }); }
long CMSFlexGrid::GetCellHeight() const { return Ask(*this, 0L, [](auto& c) { return c.CellHeight(); }); }
long CMSFlexGrid::GetRowPos(long row) const { return Ask(*this, 0L, [&](auto& c) { return c.RowPos(row); }); }
long CMSFlexGrid::GetColPos(long col) const { return Ask(*this, 0L, [&](auto& c) { return c.ColPos(col); }); }

BOOL CMSFlexGrid::GetRowIsVisible(long row) const
{
    // The control's bool becomes TRUE or FALSE for the Win32 BOOL result.
    return Ask(*this, FALSE, [&](auto& c) { return c.RowIsVisible(row) ? TRUE : FALSE; });
}

BOOL CMSFlexGrid::GetColIsVisible(long col) const
{
    return Ask(*this, FALSE, [&](auto& c) { return c.ColIsVisible(col) ? TRUE : FALSE; });
}

void CMSFlexGrid::SetColWidth(long col, long width) { Tell(*this, [&](auto& c) { c.SetColWidth(col, width); }); }

void CMSFlexGrid::SetColAlignment(long col, short alignment)
{
    Tell(*this, [&](auto& c) { c.SetColAlignment(col, alignment); });
}

void CMSFlexGrid::SetCellAlignment(short alignment) { Tell(*this, [&](auto& c) { c.SetCellAlignment(alignment); }); }
void CMSFlexGrid::SetForeColor(COLORREF colour) { Tell(*this, [&](auto& c) { c.SetForeColor(colour); }); }
void CMSFlexGrid::SetCellForeColor(COLORREF colour) { Tell(*this, [&](auto& c) { c.SetCellForeColor(colour); }); }
// Any nonzero BOOL turns the option on, since the argument is compared with FALSE.
void CMSFlexGrid::SetWordWrap(BOOL on) { Tell(*this, [&](auto& c) { c.SetWordWrap(on != FALSE); }); }
void CMSFlexGrid::SetAllowBigSelection(BOOL on) { Tell(*this, [&](auto& c) { c.SetAllowBigSelection(on != FALSE); }); }
void CMSFlexGrid::SetAllowUserResizing(long how) { Tell(*this, [&](auto& c) { c.SetAllowUserResizing(how); }); }
void CMSFlexGrid::SetScrollBars(long which) { Tell(*this, [&](auto& c) { c.SetScrollBars(which); }); }

LRESULT CMSFlexGrid::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    // The key arrives as a pointer in wParam; these events answer 0 and never reach
    // CWnd::WindowProc.
    case FGE_KEYPRESS: OnKeyPress(reinterpret_cast<short*>(wParam)); return 0;
    // The shift state is carried in lParam and cut down to short.
    case FGE_KEYDOWN: OnKeyDown(reinterpret_cast<short*>(wParam), static_cast<short>(lParam)); return 0;
    case FGE_DBLCLICK: OnDblClick(); return 0;
    case FGE_LEAVECELL: OnLeaveCell(); return 0;
    default: return CWnd::WindowProc(message, wParam, lParam);
    }
}
