#pragma once
// The grid control: a table of text cells with header (fixed) rows and columns, a current
// cell, column widths and row heights in twips (1440 an inch), line scrolling, text colours
// and alignment codes. The program drives it through its properties (FlexGridControl, found
// on the control's window with FlexGridOf) and hears its events as messages that the
// control sends to its own window, so that the window's object gets them first.
//
// The control's own input: a key press fires KeyDown (WM_KEYDOWN) or KeyPress (WM_CHAR), a
// double click fires DblClick, and a left click takes the focus and makes the cell under
// the mouse current. It does not move the current cell with the keyboard itself: the
// program does that in its KeyDown handler. Making another cell current (from the program
// or the mouse) fires LeaveCell first, while the old cell is still current.

#include "host/win/WinTypes.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

inline constexpr const char* kFlexGridClassName = "MSFlexGrid";

// Events (sent to the grid's own window). KeyPress: wParam points to the key code (SHORT),
// which the handler may change. KeyDown: wParam points to the key code, lParam is the shift
// state (1 Shift, 2 Ctrl). DblClick and LeaveCell carry nothing.
constexpr UINT FGE_KEYPRESS = 0x7FE0;
constexpr UINT FGE_KEYDOWN = 0x7FE1;
constexpr UINT FGE_DBLCLICK = 0x7FE2;
constexpr UINT FGE_LEAVECELL = 0x7FE3;

// Alignment codes.
constexpr short flexAlignLeftTop = 0;
constexpr short flexAlignCenterTop = 3;
constexpr short flexAlignRightCenter = 7;
constexpr short flexAlignGeneral = 9;

class FlexGridControl {
public:
    static constexpr long kDefaultColWidth = 960;
    static constexpr long kDefaultRowHeight = 240;
    static constexpr long kTwipsPerPixel = 15; // at the model's 96 pixels per inch

    explicit FlexGridControl(HWND window) : window_(window) {}

    long Rows() const { return rows_; }
    void SetRows(long rows);
    long Cols() const { return cols_; }
    void SetCols(long cols);
    long FixedRows() const { return fixedRows_; }
    void SetFixedRows(long rows);
    long FixedCols() const { return fixedCols_; }
    void SetFixedCols(long cols);

    // The current cell. Setting a row or column outside the grid changes nothing.
    long Row() const { return row_; }
    void SetRow(long row);
    long Col() const { return col_; }
    void SetCol(long col);
    std::string Text() const { return TextMatrix(row_, col_); }
    void SetText(const std::string& text) { SetTextMatrix(row_, col_, text); }
    // Any cell; empty outside the grid, and writes outside it are ignored.
    std::string TextMatrix(long row, long col) const;
    void SetTextMatrix(long row, long col, const std::string& text);

    // Geometry in twips relative to the control; positions of scrolled cells follow the
    // first shown row and column.
    long CellLeft() const { return ColPos(col_); }
    long CellTop() const { return RowPos(row_); }
    long CellWidth() const { return ColWidth(col_); }
    long CellHeight() const { return RowHeight(row_); }
    long RowPos(long row) const;
    long ColPos(long col) const;
    // Whether any part of the row or column is in view; false outside the grid.
    bool RowIsVisible(long row) const;
    bool ColIsVisible(long col) const;
    long ColWidth(long col) const;
    void SetColWidth(long col, long width);
    long RowHeight(long row) const;
    void SetRowHeight(long row, long height);
    // The first non-fixed row and column in view.
    long TopRow() const { return topRow_; }
    long LeftCol() const { return leftCol_; }
    // The cell under a point in pixels of the control's client area, or false.
    bool CellAt(int x, int y, long& row, long& col) const;

    short ColAlignment(long col) const;
    void SetColAlignment(long col, short alignment);
    short CellAlignment() const;
    void SetCellAlignment(short alignment);
    COLORREF ForeColor() const { return foreColor_; }
    void SetForeColor(COLORREF colour) { foreColor_ = colour; }
    // A cell's own text colour (0 and never set: none; the grid's ForeColor applies).
    COLORREF CellForeColor() const;
    void SetCellForeColor(COLORREF colour);
    COLORREF CellForeColorAt(long row, long col) const;

    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool on) { wordWrap_ = on; }
    bool AllowBigSelection() const { return allowBigSelection_; }
    void SetAllowBigSelection(bool on) { allowBigSelection_ = on; }
    // 0 none, 1 columns, 2 rows, 3 both.
    long AllowUserResizing() const { return allowUserResizing_; }
    void SetAllowUserResizing(long how) { allowUserResizing_ = how; }
    // 0 none, 1 horizontal, 2 vertical, 3 both.
    long ScrollBars() const { return scrollBars_; }
    void SetScrollBars(long which);
    // Whether the control shows its horizontal (vertical) scroll bar: ScrollBars asks for it
    // and the columns (rows) reach beyond the control, less the other bar when that shows.
    // A bar lies inside the control, along its bottom (right) edge, SM_CYHSCROLL
    // (SM_CXVSCROLL) pixels thick; the cells are shown in what the bars leave.
    bool ShowsScrollBar(bool vertical) const;
    // The cells' area in pixels: the client area less the bars shown.
    SIZE CellArea() const;
    // The last first row (column) that scrolling reaches: from there on the last row
    // (column) ends inside the cells' area.
    long LastTopRow() const { return LastFirst(true); }
    long LastLeftCol() const { return LastFirst(false); }

    // Scrolling, a WM_VSCROLL or WM_HSCROLL request: a line (one row or column) while the
    // last one still reaches beyond the cells' area, a page (the rows or columns in view but
    // one), the thumb at `position` (the scrolled rows or columns above or left of the first
    // shown), the top or the bottom.
    void Scroll(bool vertical, WORD request, WORD position = 0);

private:
    using Cell = std::pair<long, long>;
    bool MakeCurrent(long row, long col);
    long LastFirst(bool vertical) const;
    // The extent of all rows (columns) and of the cells' area, in twips.
    long TotalTwips(bool vertical) const;
    long AreaTwips(bool vertical) const;
    bool InGrid(long row, long col) const { return row >= 0 && row < rows_ && col >= 0 && col < cols_; }
    void Forget();
    void Repaint() const;

    HWND window_;
    long rows_ = 2;
    long cols_ = 2;
    long fixedRows_ = 1;
    long fixedCols_ = 1;
    long row_ = 1;
    long col_ = 1;
    long topRow_ = 1;
    long leftCol_ = 1;
    std::map<Cell, std::string> text_;
    std::map<Cell, COLORREF> cellColour_;
    std::map<Cell, short> cellAlignment_;
    std::map<long, short> colAlignment_;
    std::map<long, long> colWidth_;
    std::map<long, long> rowHeight_;
    COLORREF foreColor_ = 0;
    bool wordWrap_ = false;
    bool allowBigSelection_ = true;
    long allowUserResizing_ = 0;
    long scrollBars_ = 3;
};

// Registers the control's window class (once; later calls do nothing).
void RegisterFlexGridClass();
// The control of a grid window, or null for any other window.
FlexGridControl* FlexGridOf(HWND window);
