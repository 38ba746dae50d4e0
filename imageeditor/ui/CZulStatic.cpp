/*
 * Implements the row label: it keeps the full caption, fits it to its column on each relayout
 * request, answers the tooltip and help-string questions, and paints with a brush of its own
 * background. MarkRowModified switches the "* " prefix, the italic font and the background; each
 * switch drops the brush, and the next colour request makes a new one. Created takes the window's
 * text as the caption, asks for a relayout with the parent's size and applies a mark that was set
 * before the window existed. Subclasses choose the columns, react to the fitting and decide
 * whether the mark is kept.
 */
#include "imageeditor/ui/CZulStatic.h"

#include "host/win/Dc.h"
#include "host/win/WinGdi.h"
#include "imageeditor/ui/FontSet.h"
#include "imageeditor/ui/RowWindowRules.h"
#include "imageeditor/ui/ZulMessages.h"

namespace {
constexpr const char* kMark = "* ";
} // namespace

CZulStatic::CZulStatic(const std::string& helpText) : helpText_(helpText), background_(GetSysColor(COLOR_BTNFACE))
{
}

void CZulStatic::RenewBrush()
{
    // The next colour request makes the brush of the new background; a script's rows are
    // built long before (and many without ever) being painted.
    brush_.DeleteObject();
}

void CZulStatic::MarkRowModified(bool modified)
{
    modified_ = modified;
    if (modified) {
        if (m_hWnd) {
            std::string text = GetWindowText();
            // rfind with position 0 only tests for a prefix, so marking a row twice does not add a
            // second "* ".
            if (text.rfind(kMark, 0) != 0)
                text.insert(0, kMark);
            SetWindowText(text.c_str());
            // The caption takes the marked text, so later relayouts fit the text with its mark.
            caption_ = text;
        }
        background_ = kModifiedBackground;
        if (m_hWnd)
            SetFont(Fonts().Italic());
    } else {
        background_ = GetSysColor(COLOR_BTNFACE);
        if (m_hWnd)
            SetFont(Fonts().Normal());
    }
    // Runs for both branches, because each one changes the background.
    RenewBrush();
    if (m_hWnd)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CZulStatic::Columns(int w, int& left, int& right) const
{
    // For a view 400 pixels wide the label spans 5 .. 195, the left half less 5 pixels at each
    // edge.
    left = 5;
    right = w / 2 - 5;
}

void CZulStatic::Relayout(int w, int h)
{
    (void)h;
    int left = 0;
    int right = 0;
    Columns(w, left, right);
    RowWindowRules::MoveToColumns(*this, left, right);
    const std::string shown = RowWindowRules::FitCaption(*this, caption_, right - left);
    SetWindowText(shown.c_str());
    // Subclasses learn here whether the caption is shown whole.
    CaptionFitted(shown == caption_);
}

void CZulStatic::Created()
{
    std::string text = GetWindowText();
    // An empty window text keeps any caption that was stored earlier.
    if (!text.empty())
        caption_ = text;
    // kRelayoutRequest in wParam makes AnswerRelayout take this WM_SIZE and run Relayout with the
    // parent's size.
    SendMessage(WM_SIZE, kRelayoutRequest, RowWindowRules::ParentSize(*this));
    // A mark stored before the window existed is applied now, with its text, font and background.
    if (m_hWnd && KeepsRowMark())
        MarkRowModified(modified_);
}

HBRUSH CZulStatic::ColourRequest(HDC dc)
{
    if (CDC* context = CDC::FromHandle(dc))
        context->SetBkColor(background_);
    // The brush is made only here, at the first request after a change of background.
    if (!brush_.GetSafeHandle())
        brush_.CreateSolidBrush(background_);
    return brush_;
}

BOOL CZulStatic::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    switch (message) {
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        *result = reinterpret_cast<LRESULT>(ColourRequest(reinterpret_cast<HDC>(wParam)));
        // Answering with the brush handles the request here, so the base class does not handle it.
        return TRUE;
    default: return CStatic::OnChildNotify(message, wParam, lParam, result);
    }
}

LRESULT CZulStatic::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (RowWindowRules::AnswerTextQuestions(message, wParam, lParam, caption_, helpText_))
        return 0;
    // A marked WM_SIZE ends here, so the base class never sees a relayout request.
    if (RowWindowRules::AnswerRelayout(message, wParam, lParam, [this](int width, int height) { Relayout(width, height); }))
        return 0;
    RowWindowRules::FollowMouse(*this, message, wParam, helpText_);
    switch (message) {
    case WM_CREATE: {
        // The base creates the window first, so Created can read its text and send it messages.
        LRESULT answer = CStatic::WindowProc(message, wParam, lParam);
        Created();
        return answer;
    }
    case WM_PAINT:
        // The view gives every row the normal font when it builds a page: a marked label
        // takes its italic font back whenever it paints.
        if (modified_) {
            // FALSE avoids a redraw inside WM_PAINT; Invalidate asks for a repaint in the italic
            // font.
            SetFont(Fonts().Italic(), FALSE);
            Invalidate();
        }
        break;
    default: break;
    }
    return CStatic::WindowProc(message, wParam, lParam);
}
