#pragma once
// CSplitterWnd: a static splitter, a grid of panes of fixed number. Each cell holds one child
// window whose id IdFromRowCol gives (a view, or another splitter). Rows and columns keep an
// ideal size; the last row and the last column take what is left. The model draws no
// splitter bars, so the panes touch.

#include <vector>

#include "host/win/FrameWnd.h"
#include "host/win/Wnd.h"

class CSplitterWnd : public CWnd {
public:
    // The splitter window, a child of `parent`, of rows x columns cells (at most 16 each).
    BOOL CreateStatic(CWnd* parent, int rows, int columns, DWORD style = WS_CHILD | WS_VISIBLE,
                      UINT id = AFX_IDW_PANE_FIRST);
    // Creates `pane` (a view joins the context's document) in the cell; `size` becomes the
    // ideal height of the row and the ideal width of the column.
    BOOL CreateView(int row, int column, CWnd* pane, SIZE size, CCreateContext* context);

    int IdFromRowCol(int row, int column) const { return static_cast<int>(AFX_IDW_PANE_FIRST) + row * 16 + column; }
    CWnd* GetPane(int row, int column) const;
    int GetRowCount() const { return static_cast<int>(rows_.size()); }
    int GetColumnCount() const { return static_cast<int>(columns_.size()); }

    // The ideal height of a row, the ideal width of a column. The model places the panes
    // after their ideal sizes alone: it takes no minimum.
    void SetRowInfo(int row, int ideal, int minimum);
    void SetColumnInfo(int column, int ideal, int minimum);
    // Places every pane after the ideal sizes.
    void RecalcLayout();

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    struct Line {
        int ideal = 0;
        int current = 0;
    };
    static void Share(std::vector<Line>& lines, int total);

    std::vector<Line> rows_;
    std::vector<Line> columns_;
};
