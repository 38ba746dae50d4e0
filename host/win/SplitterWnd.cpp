/*
 * Lays out a fixed grid of child panes. CreateStatic sizes the row and column lists and creates
 * the splitter window. CreateView makes each pane a child whose id comes from its cell, records
 * ideal sizes and re-lays the grid. RecalcLayout, also run on WM_SIZE, shares the client size out
 * and moves the panes, finding them again only by their ids.
 */
#include "host/win/SplitterWnd.h"

#include "host/win/Document.h"
#include "host/win/View.h"

BOOL CSplitterWnd::CreateStatic(CWnd* parent, int rows, int columns, DWORD style, UINT id)
{
    // At most 16 each, because IdFromRowCol uses row * 16 + column; a 17th column would share an
    // id with the next row's first cell.
    if (rows < 1 || columns < 1 || rows > 16 || columns > 16)
        return FALSE;
    rows_.assign(static_cast<std::size_t>(rows), Line{});
    columns_.assign(static_cast<std::size_t>(columns), Line{});
    RECT rect{0, 0, 0, 0};
    // Without a parent the splitter starts with an empty rectangle until its first WM_SIZE.
    if (parent)
        parent->GetClientRect(&rect);
    return Create(nullptr, "", style | WS_CHILD, rect, parent, id);
}

BOOL CSplitterWnd::CreateView(int row, int column, CWnd* pane, SIZE size, CCreateContext* context)
{
    if (!pane || row < 0 || column < 0 || row >= GetRowCount() || column >= GetColumnCount())
        return FALSE;
    // A later pane in the same row or column overwrites the ideal size that an earlier one set.
    rows_[static_cast<std::size_t>(row)].ideal = size.cy;
    columns_[static_cast<std::size_t>(column)].ideal = size.cx;
    const RECT rect{0, 0, size.cx, size.cy};
    if (!pane->Create(nullptr, "", WS_CHILD | WS_VISIBLE, rect, this, static_cast<UINT>(IdFromRowCol(row, column))))
        return FALSE;
    if (auto* view = dynamic_cast<CView*>(pane); view && context && context->m_pCurrentDoc)
        context->m_pCurrentDoc->AddView(view);
    RecalcLayout();
    return TRUE;
}

CWnd* CSplitterWnd::GetPane(int row, int column) const
{
    return GetDlgItem(IdFromRowCol(row, column));
}

void CSplitterWnd::SetRowInfo(int row, int ideal, int)
{
    if (row < 0 || row >= GetRowCount())
        return;
    rows_[static_cast<std::size_t>(row)].ideal = ideal;
}

void CSplitterWnd::SetColumnInfo(int column, int ideal, int)
{
    if (column < 0 || column >= GetColumnCount())
        return;
    columns_[static_cast<std::size_t>(column)].ideal = ideal;
}

void CSplitterWnd::Share(std::vector<Line>& lines, int total)
{
    int left = total < 0 ? 0 : total;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const bool last = i + 1 == lines.size();
        // Example: ideals 100, 100, 100 in 250 give 100, 100, 50; in 400 the last takes 200.
        // Negative ideals count as 0.
        int size = last ? left : std::min(std::max(lines[i].ideal, 0), left);
        lines[i].current = size;
        left -= size;
    }
}

void CSplitterWnd::RecalcLayout()
{
    if (!m_hWnd)
        return;
    RECT client;
    GetClientRect(&client);
    Share(rows_, client.bottom - client.top);
    Share(columns_, client.right - client.left);
    int top = 0;
    for (int row = 0; row < GetRowCount(); ++row) {
        int left = 0;
        const int height = rows_[static_cast<std::size_t>(row)].current;
        for (int column = 0; column < GetColumnCount(); ++column) {
            const int width = columns_[static_cast<std::size_t>(column)].current;
            // An empty cell still takes its space.
            if (CWnd* pane = GetPane(row, column))
                pane->MoveWindow(left, top, width, height);
            left += width;
        }
        top += height;
    }
}

LRESULT CSplitterWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SIZE) {
        // WM_SIZE is handled here and not passed on to CWnd.
        RecalcLayout();
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
