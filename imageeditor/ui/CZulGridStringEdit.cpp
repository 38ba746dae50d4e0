/*
 * Checks a string table's grid against the table's byte capacity. Validate adds up the bytes of
 * rows 1 .. Rows - 1, each with its zero byte, and counts the candidate text for the edited row.
 * On a fit it resets the colour; on an overflow it colours the cell, builds the warning and sends
 * it to the view's help pane, and takes the text either way. Losing the focus to a window outside
 * the grid posts the check-data message, and its handler beeps and takes the focus back while the
 * total still exceeds capacity. fits_ chooses whether mouse moves show the help text or the
 * warning.
 */
#include "imageeditor/ui/CZulGridStringEdit.h"

#include "host/win/WindowApi.h"
#include "imageeditor/ui/RowWindowRules.h"
#include "imageeditor/ui/ZulMessages.h"
#include "imageeditor/ui/CZulRowView.h"

#include <cstdio>

namespace {
// Fetched once when the program starts, and compared in WindowProc with each incoming message.
const UINT kCheckDataMessage = GetCheckDataMessage();
} // namespace

std::int64_t CZulGridStringEdit::Total(const std::string* candidate) const
{
    std::int64_t total = 0;
    const long rows = GetRows();
    // Row 0 is never counted. With rows 1..3 holding "ab", "" and "xyz" the total is 3 + 1 + 4 =
    // 8.
    for (long row = 1; row < rows; ++row) {
        const bool edited = candidate && row == GetEditedRow();
        total += static_cast<std::int64_t>(edited ? candidate->size() : GetTextMatrix(row, 1).size()) + 1;
    }
    return total;
}

bool CZulGridStringEdit::Validate(const std::string& text)
{
    const std::int64_t total = Total(&text);
    if (total <= capacity_) {
        SetForeColor(0);
        fits_ = true;
        return true;
    }
    SetCellForeColor(kOverflowColour);
    char warning[160];
    std::snprintf(warning, sizeof warning,
                  "This table can hold at most %li characters.  Please remove at least %li characters.",
                  static_cast<long>(capacity_ - GetRows() + 1), static_cast<long>(total - capacity_));
    warning_ = warning;
    fits_ = false;
    if (CZulRowView* view = RowWindowRules::ViewOf(this))
        view->SetHelpText(warning_);
    return true;
}

void CZulGridStringEdit::SetFont(CFont* font, BOOL redraw)
{
    CGridEditStr::SetFont(font, redraw);
    GetCellEditor().SetFont(font, redraw);
    // A new font resets the check state, so mouse moves show the help text again until the next
    // Validate.
    fits_ = true;
    warning_.clear();
}

void CZulGridStringEdit::CheckData()
{
    if (capacity_ < Total(nullptr)) {
        ::Beep(1000, 100);
        SetFocus();
    }
}

LRESULT CZulGridStringEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kCheckDataMessage) {
        // The message is posted, so it can arrive after the window has lost its handle; then no
        // check is made.
        if (m_hWnd)
            CheckData();
        return 0;
    }
    // While the table holds too much, a mouse move shows the warning, and goes no further.
    if (RowWindowRules::AnswerGridMessage(*this, message, wParam, lParam, fits_ ? helpText_ : warning_) ||
        (message == WM_MOUSEMOVE && !fits_))
        return 0;
    switch (message) {
    case WM_KILLFOCUS: {
        // Checked once the focus has gone somewhere that is not the cell editor.
        const HWND next = reinterpret_cast<HWND>(wParam);
        // A next window inside the grid, such as its cell editor, posts no check.
        if (next && ::IsWindow(next) && !::IsChild(m_hWnd, next))
            PostMessage(kCheckDataMessage);
        return 0;
    }
    default: break;
    }
    return CGridEditStr::WindowProc(message, wParam, lParam);
}
