/*
 * Puts a vertical QScrollBar, found later by its object name, beside a scroll view's client area.
 * Every use of the bar or of the wheel over the view becomes a WM_VSCROLL sent to the model. After
 * each one, FollowScrollBar reads the model's total size and scroll position back into the bar.
 * The bar never moves the view itself.
 */
#include "host/qt/ScrollBarPeer.h"

#include "host/qt/PeerInput.h"
#include "host/win/ScrollView.h"
#include "host/win/WinMessages.h"
#include "host/win/WinStyles.h"
#include "host/win/WindowApi.h"

#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace {
constexpr const char* kBarName = "hostqtScrollBar";

CScrollView* ViewOf(HWND window)
{
    // Only views made with WS_VSCROLL count, so any other view gets no bar and its follow calls do
    // nothing.
    if (!IsWindow(window) || !(GetWindowLong(window, GWL_STYLE) & WS_VSCROLL))
        return nullptr;
    return ScrollViewOf(window);
}

void FollowScrollBar(HWND window, QWidget& widget);

void Scroll(HWND window, WORD request, int thumb = 0)
{
    // The thumb position goes in the high word of wParam, so it is clamped to 0..0xFFFF. A
    // position of 70000 is sent as 65535.
    SendMessage(window, WM_VSCROLL, MAKEWPARAM(request, static_cast<WORD>(std::clamp(thumb, 0, 0xFFFF))), 0);
}

// The bar, and the wheel anywhere over the view.
class ViewScrollBar : public QScrollBar {
public:
    ViewScrollBar(HWND window, QWidget& view) : QScrollBar(Qt::Vertical, &view), window_(window)
    {
        setObjectName(QString::fromLatin1(kBarName));
        setProperty(kOwnInputProperty, true);
        // Each slider action maps to one scroll request. A drag sends SB_THUMBTRACK with the
        // slider's current position.
        connect(this, &QAbstractSlider::actionTriggered, this, [this](int action) {
            switch (action) {
            case QAbstractSlider::SliderSingleStepAdd: Scroll(window_, SB_LINEDOWN); break;
            case QAbstractSlider::SliderSingleStepSub: Scroll(window_, SB_LINEUP); break;
            case QAbstractSlider::SliderPageStepAdd: Scroll(window_, SB_PAGEDOWN); break;
            case QAbstractSlider::SliderPageStepSub: Scroll(window_, SB_PAGEUP); break;
            case QAbstractSlider::SliderMove: Scroll(window_, SB_THUMBTRACK, sliderPosition()); break;
            case QAbstractSlider::SliderToMinimum: Scroll(window_, SB_TOP); break;
            case QAbstractSlider::SliderToMaximum: Scroll(window_, SB_BOTTOM); break;
            default: break;
            }
            // The model's position is the truth.
            FollowScrollBar(window_, *parentWidget());
        });
        // The filter sits on the view's widget, so the wheel scrolls anywhere over the view, not
        // just over the bar.
        view.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::Wheel)
            return false;
        // Every 40 units of wheel delta is one line: a 120-unit notch scrolls three lines.
        // Positive y, turned away from the user, scrolls up. A delta under 40 gives zero steps but
        // is still swallowed.
        const int steps = static_cast<QWheelEvent*>(event)->angleDelta().y() / 40;
        for (int i = 0; i < std::abs(steps); ++i)
            Scroll(window_, steps > 0 ? SB_LINEUP : SB_LINEDOWN);
        FollowScrollBar(window_, *parentWidget());
        return true;
    }

private:
    HWND window_;
};

// The bar takes the model's range, page and position, and the view's right edge.
void FollowScrollBar(HWND window, QWidget& widget)
{
    // Only a direct child with the bar's name counts.
    auto* bar = widget.findChild<ViewScrollBar*>(QString::fromLatin1(kBarName), Qt::FindDirectChildrenOnly);
    CScrollView* view = ViewOf(window);
    if (!bar || !view)
        return;
    // The bar lies in the view's non-client strip on the right of its client area.
    RECT client{};
    GetClientRect(window, &client);
    // The client rectangle's top is 0, so its bottom is the visible height and so the page.
    const int page = client.bottom;
    // A total height of 1000 with a 300-pixel client area gives a range of 0..700. Content shorter
    // than the page gives 0, which disables the bar.
    const int range = std::max<int>(0, view->GetTotalSize().cy - page);
    // Signals stay blocked while the bar takes the model's values, so these settings report
    // nothing back.
    const QSignalBlocker quiet(bar);
    bar->setRange(0, range);
    bar->setPageStep(std::max(1, page));
    bar->setSingleStep(16);
    bar->setValue(view->GetScrollPosition().y);
    // The bar fills the strip from the client area's right edge to the widget's edge, at full
    // height.
    bar->setGeometry(client.right, 0, std::max(0, widget.width() - client.right), widget.height());
    bar->setEnabled(range > 0);
    bar->raise();
    bar->show();
}
} // namespace

void ScrollViewPeer::Attach(QWidget*)
{
    // The bar is parented to the view's widget, which owns it from then on.
    if (ViewOf(Window()))
        new ViewScrollBar(Window(), *Widget());
}

void ScrollViewPeer::FollowState() { FollowScrollBar(Window(), *Widget()); }
