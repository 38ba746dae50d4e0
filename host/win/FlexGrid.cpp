// The grid control's window class and its properties.
#include "host/win/FlexGrid.h"

#include "host/win/BuiltInClasses.h"

#include "host/win/WinGdi.h"
#include "host/win/WinMessages.h"
#include "host/win/WinStyles.h"
#include "host/win/WindowApi.h"
#include "host/win/WindowSystem.h"

#include <algorithm>
#include <memory>

namespace {
// The data kept with a grid window's state; FlexGridOf fills `grid` on first use.
struct FlexGridData : ControlData {
    std::unique_ptr<FlexGridControl> grid;
};

bool IsGridWindow(const WindowState& state)
{
    return CompareClass(state.windowClass->name, kFlexGridClassName);
}

// The client width or height in twips, or 0 when the rectangle cannot be read; for example, 200
// pixels gives 3000 twips.
LONG ClientTwips(HWND window, bool vertical)
{
    RECT client;
    if (!GetClientRect(window, &client))
        return 0;
    return (vertical ? client.bottom : client.right) * FlexGridControl::kTwipsPerPixel;
}

// Sends an event to the grid's window; false when the grid is gone afterwards (a handler may
// destroy it).
bool Fire(HWND window, const FlexGridControl* grid, UINT event, WPARAM wParam = 0, LPARAM lParam = 0)
{
    SendMessage(window, event, wParam, lParam);
    return FlexGridOf(window) == grid;
}

LRESULT FlexGridProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Null means the window is not a live grid window, so it gets default handling.
    FlexGridControl* grid = FlexGridOf(window);
    if (!grid)
        return DefWindowProc(window, message, wParam, lParam);
    switch (message) {
    case WM_KEYDOWN: {
        std::int16_t key = static_cast<std::int16_t>(wParam);
        // GetKeyState is negative while the key is down; Shift and Ctrl held together give 3.
        const LPARAM shift = (GetKeyState(VK_SHIFT) < 0 ? 1 : 0) | (GetKeyState(VK_CONTROL) < 0 ? 2 : 0);
        Fire(window, grid, FGE_KEYDOWN, reinterpret_cast<WPARAM>(&key), shift);
        return 0;
    }
    case WM_CHAR: {
        std::int16_t key = static_cast<std::int16_t>(wParam);
        Fire(window, grid, FGE_KEYPRESS, reinterpret_cast<WPARAM>(&key));
        return 0;
    }
    case WM_LBUTTONDOWN: {
        // Taking the focus can run other windows' handlers, so the grid is looked up again below.
        SetFocus(window);
        long row = 0;
        long col = 0;
        grid = FlexGridOf(window);
        // Clicks on fixed (header) cells, or outside every cell, leave the current cell alone.
        if (grid && grid->CellAt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), row, col) && row >= grid->FixedRows() &&
            col >= grid->FixedCols()) {
            // SetRow fires LeaveCell, whose handler may destroy the grid, so the grid is found
            // again before SetCol. Changing both row and column can fire LeaveCell twice.
            grid->SetRow(row);
            if ((grid = FlexGridOf(window)) != nullptr)
                grid->SetCol(col);
        }
        return 0;
    }
    case WM_LBUTTONDBLCLK: Fire(window, grid, FGE_DBLCLICK); return 0;
    case WM_VSCROLL:
    // LOWORD is the scroll request code and HIWORD the thumb position.
    case WM_HSCROLL: grid->Scroll(message == WM_VSCROLL, LOWORD(wParam), HIWORD(wParam)); return 0;
    // Dialog navigation leaves arrow keys and characters to the grid; Tab is not claimed.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    default: return DefWindowProc(window, message, wParam, lParam);
    }
}
} // namespace

void RegisterFlexGridClass()
{
    // Only the first call registers; a class already known is left as it is.
    if (!Windows().FindClass(kFlexGridClassName))
        RegisterWindowClass(kFlexGridClassName, FlexGridProc);
}

FlexGridControl* FlexGridOf(HWND window)
{
    WindowState* state = Windows().Find(window);
    // Unknown windows, destroyed windows and windows of another class have no grid.
    if (!state || state->destroyed || !IsGridWindow(*state))
        return nullptr;
    FlexGridData& data = state->ControlDataAs<FlexGridData>();
    // The control is made on first request and then kept with the window, so each later call
    // returns the same object.
    if (!data.grid)
        data.grid = std::make_unique<FlexGridControl>(window);
    return data.grid.get();
}

void FlexGridControl::Repaint() const { InvalidateRect(window_, nullptr, TRUE); }

void FlexGridControl::Forget()
{
    // Only per-cell entries outside the new size are dropped. Column widths, row heights and
    // column alignments are kept by index, so a column that comes back keeps its old width.
    auto outside = [&](const auto& entry) { return !InGrid(entry.first.first, entry.first.second); };
    std::erase_if(text_, outside);
    std::erase_if(cellColour_, outside);
    std::erase_if(cellAlignment_, outside);
    // With zero rows, max(-1, 0) gives 0, so the clamp range never inverts.
    row_ = std::clamp(row_, 0L, std::max(rows_ - 1, 0L));
    col_ = std::clamp(col_, 0L, std::max(cols_ - 1, 0L));
    // The first scrolled row stays between the fixed rows and the last row. For example, with 5
    // rows and 1 fixed row it stays in 1..4; with 1 row and 1 fixed row it is 1.
    topRow_ = std::clamp(topRow_, fixedRows_, std::max(rows_ - 1, fixedRows_));
    leftCol_ = std::clamp(leftCol_, fixedCols_, std::max(cols_ - 1, fixedCols_));
    Repaint();
}

void FlexGridControl::SetRows(long rows)
{
    if (rows < 0)
        return;
    rows_ = rows;
    // The fixed rows can never outnumber the rows.
    fixedRows_ = std::min(fixedRows_, rows_);
    Forget();
}

void FlexGridControl::SetCols(long cols)
{
    if (cols < 0)
        return;
    cols_ = cols;
    fixedCols_ = std::min(fixedCols_, cols_);
    Forget();
}

void FlexGridControl::SetFixedRows(long rows)
{
    if (rows < 0 || rows > rows_)
        return;
    fixedRows_ = rows;
    // Changing the fixed rows resets vertical scrolling to the first non-fixed row.
    topRow_ = fixedRows_;
    Forget();
}

void FlexGridControl::SetFixedCols(long cols)
{
    if (cols < 0 || cols > cols_)
        return;
    fixedCols_ = cols;
    leftCol_ = fixedCols_;
    Forget();
}

bool FlexGridControl::MakeCurrent(long row, long col)
{
    // Outside the grid nothing changes and false is returned; reselecting the current cell fires
    // no event.
    if (!InGrid(row, col))
        return false;
    if (row == row_ && col == col_)
        return true;
    HWND window = window_;
    // LeaveCell fires while the old cell is still current. If its handler destroyed the grid, the
    // function returns at once without touching any member.
    if (!Fire(window, this, FGE_LEAVECELL))
        return false;
    row_ = row;
    col_ = col;
    return true;
}

void FlexGridControl::SetRow(long row) { MakeCurrent(row, col_); }
void FlexGridControl::SetCol(long col) { MakeCurrent(row_, col); }

std::string FlexGridControl::TextMatrix(long row, long col) const
{
    // A cell never written reads as empty, and so does any cell outside the grid, since such
    // writes are ignored and Forget prunes them.
    auto it = text_.find({row, col});
    return it == text_.end() ? std::string() : it->second;
}

void FlexGridControl::SetTextMatrix(long row, long col, const std::string& text)
{
    if (!InGrid(row, col))
        return;
    text_[{row, col}] = text;
    Repaint();
}

long FlexGridControl::ColWidth(long col) const
{
    auto it = colWidth_.find(col);
    return it == colWidth_.end() ? kDefaultColWidth : it->second;
}

void FlexGridControl::SetColWidth(long col, long width)
{
    // Columns beyond the current count and negative widths are ignored; a width of 0 is kept.
    if (col >= 0 && col < cols_ && width >= 0)
        colWidth_[col] = width;
}

long FlexGridControl::RowHeight(long row) const
{
    auto it = rowHeight_.find(row);
    return it == rowHeight_.end() ? kDefaultRowHeight : it->second;
}

void FlexGridControl::SetRowHeight(long row, long height)
{
    if (row >= 0 && row < rows_ && height >= 0)
        rowHeight_[row] = height;
}

// Fixed rows are summed from the top, then scrolled rows are counted from topRow_. For example,
// with one fixed row of 240 and topRow_ 3, row 5 is at 240 + 240 + 240 = 720.
long FlexGridControl::RowPos(long row) const
{
    long pos = 0;
    for (long r = 0; r < std::min(row, fixedRows_); ++r)
        pos += RowHeight(r);
    if (row < fixedRows_)
        return pos;
    for (long r = topRow_; r < row; ++r)
        pos += RowHeight(r);
    // Rows scrolled out above topRow_ get positions before it, under the fixed rows; with topRow_
    // 3, row 2 lands at 240 - 240 = 0.
    for (long r = row; r < topRow_; ++r)
        pos -= RowHeight(r);
    return pos;
}

long FlexGridControl::ColPos(long col) const
{
    long pos = 0;
    for (long c = 0; c < std::min(col, fixedCols_); ++c)
        pos += ColWidth(c);
    if (col < fixedCols_)
        return pos;
    for (long c = leftCol_; c < col; ++c)
        pos += ColWidth(c);
    for (long c = col; c < leftCol_; ++c)
        pos -= ColWidth(c);
    return pos;
}

bool FlexGridControl::RowIsVisible(long row) const
{
    if (row < 0 || row >= rows_)
        return false;
    if (row < fixedRows_)
        return true;
    // A scrolled row is visible when it is not scrolled out and its top lies inside the cells'
    // area.
    return row >= topRow_ && RowPos(row) < AreaTwips(true);
}

bool FlexGridControl::ColIsVisible(long col) const
{
    if (col < 0 || col >= cols_)
        return false;
    if (col < fixedCols_)
        return true;
    return col >= leftCol_ && ColPos(col) < AreaTwips(false);
}

bool FlexGridControl::CellAt(int x, int y, long& row, long& col) const
{
    // Pixels become twips: 10 pixels is 150 twips.
    const long tx = static_cast<long>(x) * kTwipsPerPixel;
    const long ty = static_cast<long>(y) * kTwipsPerPixel;
    auto find = [](long at, long count, long fixed, long first, auto pos, auto size, long& found) {
        for (long i = 0; i < count; ++i) {
            // Rows and columns scrolled out lie under the fixed ones, so they are skipped;
            // otherwise they would catch clicks meant for the headers.
            if (i >= fixed && i < first)
                continue;
            // Each span is half-open, so a point on a border belongs to the later line.
            if (at >= pos(i) && at < pos(i) + size(i)) {
                found = i;
                return true;
            }
        }
        return false;
    };
    // The row is found first; when no row matches, the column is not searched and `col` keeps its
    // value.
    return find(ty, rows_, fixedRows_, topRow_, [&](long r) { return RowPos(r); },
                [&](long r) { return RowHeight(r); }, row) &&
           find(tx, cols_, fixedCols_, leftCol_, [&](long c) { return ColPos(c); },
                [&](long c) { return ColWidth(c); }, col);
}

short FlexGridControl::ColAlignment(long col) const
{
    auto it = colAlignment_.find(col);
    return it == colAlignment_.end() ? flexAlignGeneral : it->second;
}

void FlexGridControl::SetColAlignment(long col, short alignment)
{
    if (col >= 0 && col < cols_)
        colAlignment_[col] = alignment;
}

short FlexGridControl::CellAlignment() const
{
    auto it = cellAlignment_.find({row_, col_});
    // A cell's own alignment wins, then its column's, then flexAlignGeneral.
    return it == cellAlignment_.end() ? ColAlignment(col_) : it->second;
}

void FlexGridControl::SetCellAlignment(short alignment)
{
    if (InGrid(row_, col_))
        cellAlignment_[{row_, col_}] = alignment;
}

COLORREF FlexGridControl::CellForeColor() const { return CellForeColorAt(row_, col_); }

void FlexGridControl::SetCellForeColor(COLORREF colour)
{
    if (InGrid(row_, col_)) {
        cellColour_[{row_, col_}] = colour;
        Repaint();
    }
}

COLORREF FlexGridControl::CellForeColorAt(long row, long col) const
{
    auto it = cellColour_.find({row, col});
    // 0 stands for "no own colour", so an explicit black cannot be told apart from none.
    return it == cellColour_.end() ? 0 : it->second;
}

void FlexGridControl::SetScrollBars(long which)
{
    scrollBars_ = which;
    Repaint();
}

long FlexGridControl::TotalTwips(bool vertical) const
{
    long total = 0;
    for (long i = 0; i < (vertical ? rows_ : cols_); ++i)
        total += vertical ? RowHeight(i) : ColWidth(i);
    return total;
}

bool FlexGridControl::ShowsScrollBar(bool vertical) const
{
    const LONG width = ClientTwips(window_, false);
    const LONG height = ClientTwips(window_, true);
    const long barWidth = GetSystemMetrics(SM_CXVSCROLL) * kTwipsPerPixel;
    const long barHeight = GetSystemMetrics(SM_CYHSCROLL) * kTwipsPerPixel;
    // Bit 1 allows the horizontal bar and bit 2 the vertical one. For example, with a
    // 3000×1500-twip client, 2800 twips of columns and 1600 of rows, the vertical bar shows. If it
    // is 255 twips wide, the horizontal bar then shows too, because 2800 > 2745.
    bool horizontal = (scrollBars_ & 1) && TotalTwips(false) > width;
    bool verticalBar = (scrollBars_ & 2) && TotalTwips(true) > height;
    // One bar takes room from the other direction, which may then need its bar too.
    if (horizontal && !verticalBar)
        verticalBar = (scrollBars_ & 2) && TotalTwips(true) > height - barHeight;
    if (verticalBar && !horizontal)
        horizontal = (scrollBars_ & 1) && TotalTwips(false) > width - barWidth;
    return vertical ? verticalBar : horizontal;
}

long FlexGridControl::AreaTwips(bool vertical) const
{
    // The bar along the bottom takes height, the one along the right edge width.
    const bool across = ShowsScrollBar(!vertical);
    // The bar lying across the other direction is taken off, and the result is never negative.
    const long bar = across ? GetSystemMetrics(vertical ? SM_CYHSCROLL : SM_CXVSCROLL) * kTwipsPerPixel : 0;
    return std::max<long>(0, ClientTwips(window_, vertical) - bar);
}

SIZE FlexGridControl::CellArea() const
{
    return SIZE{static_cast<LONG>(AreaTwips(false) / kTwipsPerPixel),
                static_cast<LONG>(AreaTwips(true) / kTwipsPerPixel)};
}

long FlexGridControl::LastFirst(bool vertical) const
{
    const long fixed = vertical ? fixedRows_ : fixedCols_;
    const long count = vertical ? rows_ : cols_;
    // With no scrollable lines, the first scrolled line is the fixed count.
    if (count <= fixed)
        return fixed;
    // The fixed lines and the lines from `first` to the last must fit.
    long fixedExtent = 0;
    for (long i = 0; i < fixed; ++i)
        fixedExtent += vertical ? RowHeight(i) : ColWidth(i);
    const long area = AreaTwips(vertical);
    long first = count - 1;
    long extent = fixedExtent + (vertical ? RowHeight(first) : ColWidth(first));
    // The function walks back from the last line, adding earlier lines while they fit with the
    // fixed ones. For example, with 10 rows of 240, one fixed row and an area of 1000, it stops at
    // 7 (240 + 3 × 240 = 960). The last line counts even when it alone overflows the area.
    while (first > fixed) {
        const long before = vertical ? RowHeight(first - 1) : ColWidth(first - 1);
        if (extent + before > area)
            break;
        extent += before;
        --first;
    }
    return first;
}

void FlexGridControl::Scroll(bool vertical, WORD request, WORD position)
{
    // A reference to topRow_ or leftCol_, so one body serves both directions.
    long& first = vertical ? topRow_ : leftCol_;
    const long fixed = vertical ? fixedRows_ : fixedCols_;
    const long last = LastFirst(vertical);
    long wanted = first;
    switch (request) {
    case SB_LINEDOWN: wanted = first + 1; break;
    case SB_LINEUP: wanted = first - 1; break;
    case SB_PAGEDOWN:
    case SB_PAGEUP: {
        // The lines in view from the first one, at least one.
        long shown = 0;
        const long area = AreaTwips(vertical);
        // The lines whose far edge ends inside the area are counted. A page moves that count less
        // one, keeping one line of overlap: 4 lines shown give a step of 3.
        for (long i = first; i < (vertical ? rows_ : cols_) && (vertical ? RowPos(i) + RowHeight(i) : ColPos(i) + ColWidth(i)) <= area; ++i)
            ++shown;
        const long step = std::max<long>(1, shown - 1);
        wanted = request == SB_PAGEDOWN ? first + step : first - step;
        break;
    }
    case SB_THUMBTRACK:
    // The thumb position counts scrolled lines only, so the fixed lines are added.
    case SB_THUMBPOSITION: wanted = fixed + position; break;
    case SB_TOP: wanted = fixed; break;
    case SB_BOTTOM: wanted = last; break;
    default: return;
    }
    // Down and right go only while the last line still reaches beyond the cells' area.
    if (wanted > first)
        wanted = std::min(wanted, std::max(first, last));
    // No request can scroll into the fixed lines.
    wanted = std::max(wanted, fixed);
    // Nothing is repainted when the first line stays the same.
    if (wanted == first)
        return;
    first = wanted;
    Repaint();
}
