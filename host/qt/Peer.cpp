#include "host/qt/Peer.h"

#include "host/qt/PeerInput.h"
#include "host/qt/Picture.h"
#include "host/qt/Text.h"
#include "host/qt/WindowPlacement.h"
#include "host/win/Dc.h"
#include "host/win/UserInput.h"
#include "host/win/WinGdi.h"
#include "host/win/WinMessages.h"
#include "host/win/WinStyles.h"
#include "host/win/WindowApi.h"
#include "host/win/WindowFacts.h"

#include <QApplication>

#include <algorithm>

namespace {
constexpr const char* kBelowSiblingsProperty = "hostqtBelowSiblings";

// Whether a shown sibling lies below the widget, under part of it (a group box, which never
// paints its inside, does not count).
bool LiesOverASibling(const QWidget& widget)
{
    const QWidget* parent = widget.parentWidget();
    if (!parent)
        return false;
    // The parent's children are in stacking order, the lowest first.
    for (const QObject* child : parent->children()) {
        if (child == &widget)
            break;
        if (!child->isWidgetType())
            continue;
        const auto& sibling = static_cast<const QWidget&>(*child);
        // The property is asked last: it is slow to read, and most siblings lie elsewhere.
        if (!sibling.isWindow() && !sibling.isHidden() && sibling.geometry().intersects(widget.geometry()) &&
            !StaysBelowSiblings(sibling))
            return true;
    }
    return false;
}
} // namespace

bool StaysBelowSiblings(const QWidget& widget) { return widget.property(kBelowSiblingsProperty).toBool(); }

void KeepBelowSiblings(QWidget& widget) { widget.setProperty(kBelowSiblingsProperty, true); }

QColor FromColorRef(COLORREF colour) { return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour)); }

namespace {
QColor SystemColour(int index) { return FromColorRef(GetSysColor(index)); }

// Text roles of a group: a window's, an edit's and a button's.
void SetTextColour(QPalette& palette, QPalette::ColorGroup group, const QColor& face, const QColor& edit)
{
    palette.setColor(group, QPalette::WindowText, face);
    palette.setColor(group, QPalette::ButtonText, face);
    palette.setColor(group, QPalette::Text, edit);
}
} // namespace

QPalette ModelPalette()
{
    QPalette palette;
    const QColor face = SystemColour(COLOR_BTNFACE);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Window, face);
        palette.setColor(group, QPalette::Button, face);
        palette.setColor(group, QPalette::Base, group == QPalette::Disabled ? face : SystemColour(COLOR_WINDOW));
        if (group == QPalette::Disabled)
            SetTextColour(palette, group, SystemColour(COLOR_GRAYTEXT), SystemColour(COLOR_GRAYTEXT));
        else
            SetTextColour(palette, group, SystemColour(COLOR_BTNTEXT), SystemColour(COLOR_WINDOWTEXT));
    }
    return palette;
}

QPalette DesktopPalette()
{
    QPalette palette = QApplication::palette();
    palette.setResolveMask(~QPalette::ResolveMask(0));
    return palette;
}

Peer::Peer(HWND window, QWidget* widget)
    : window_(window), widget_(widget), topLevel_(IsWindow(window) && !(GetWindowLong(window, GWL_STYLE) & WS_CHILD))
{
}

Peer::~Peer()
{
    if (widget_) {
        widget_->hide();
        delete widget_.data();
    }
}

WindowPlacement* Peer::Placement() const { return placement_; }

DWORD Peer::Style() const { return static_cast<DWORD>(GetWindowLong(window_, GWL_STYLE)); }

void Peer::Start(QWidget* parent)
{
    if (topLevel_) {
        widget_->setWindowFlags(parent ? Qt::Dialog : Qt::Window);
        widget_->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    widget_->setFocusPolicy(Qt::StrongFocus);
    // Every move of the mouse over a window reaches the model (PeerInput.h), not only drags.
    widget_->setMouseTracking(true);
    Attach(parent);
    if (topLevel_ && FollowsDesktopPlace())
        placement_ = new WindowPlacement(window_, *widget_);
    FollowGeometry();
    FollowEnabled();
    FollowText();
}

void Peer::Place(const QRect& place)
{
    if (placement_)
        placement_->Place(place);
    else
        widget_->setGeometry(place);
}

void Peer::FollowGeometry()
{
    if (!IsWindow(window_) || !widget_)
        return;
    const RECT rect = WindowPlaceOf(window_);
    const int height = ShownHeight(rect.bottom - rect.top);
    Place(QRect(rect.left, rect.top, std::max<int>(0, rect.right - rect.left), std::max(0, height)));
}

void Peer::FollowVisibility()
{
    if (IsWindow(window_) && widget_)
        widget_->setVisible((Style() & WS_VISIBLE) != 0);
}

void Peer::FollowEnabled()
{
    if (IsWindow(window_) && widget_)
        widget_->setEnabled(!(Style() & WS_DISABLED));
}

void Peer::FollowFont()
{
    if (HFONT font = WindowFontOf(window_); font && widget_)
        widget_->setFont(FontFor(FontDescription(font)));
}

void Peer::FollowText()
{
    if (!widget_)
        return;
    const QString text = FromAnsi(WindowTextOf(window_));
    if (topLevel_)
        widget_->setWindowTitle(text);
    ShowText(text);
}

void Peer::FollowMenu()
{
    if (placement_)
        placement_->Placed();
}

void Peer::Refresh()
{
    if (!widget_ || !IsWindow(window_))
        return;
    FollowText();
    FollowState();
    if (topLevel_)
        FollowWindowIcon(*widget_, window_);
    ApplyColours(AskColours());
    widget_->update();
}

void Peer::RefreshItems()
{
    if (!widget_ || !IsWindow(window_))
        return;
    FillItems();
    Refresh();
}

bool Peer::Press(QObject* watched, const QPointF& position, UINT modifiers, bool twice)
{
    UserClickAt(window_, PointInPeer(widget_, watched, position), modifiers, twice);
    return true;
}

PeerColours Peer::AskColours() const
{
    PeerColours colours;
    const UINT message = ColourMessage();
    const HWND parent = GetParent(window_);
    if (!message || !IsWindow(window_) || !(Style() & WS_CHILD) || !parent)
        return colours;
    CDC dc;
    const COLORREF startText = dc.GetTextColor();
    const COLORREF startBack = dc.GetBkColor();
    const auto brush = reinterpret_cast<HBRUSH>(
        SendMessage(parent, message, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), reinterpret_cast<LPARAM>(window_)));
    // A brush answers for the control's colours, its text's too (the parent wrote the text
    // colour that goes with its brush into the device context, or left the context's own);
    // without one, only what the parent changed.
    if (brush || dc.GetTextColor() != startText)
        colours.text = FromColorRef(dc.GetTextColor());
    // A hollow brush (NULL_BRUSH) paints nothing: what lies behind shows.
    if (brush && BrushColour(brush) != CLR_INVALID)
        colours.background = FromColorRef(BrushColour(brush));
    else if (!brush && dc.GetBkColor() != startBack)
        colours.background = FromColorRef(dc.GetBkColor());
    return colours;
}

QPalette Peer::BasePalette() const
{
    if (widget_->isWindow())
        return ModelPalette();
    return QPalette();
}

void Peer::ApplyColours(const PeerColours& colours)
{
    QPalette palette = BasePalette();
    if (colours.text) {
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            SetTextColour(palette, group, *colours.text, *colours.text);
        // A disabled control writes in the model's grey.
        SetTextColour(palette, QPalette::Disabled, SystemColour(COLOR_GRAYTEXT), SystemColour(COLOR_GRAYTEXT));
    }
    if (colours.background) {
        const QPalette::ColorRole role = BackgroundRole();
        palette.setColor(role, *colours.background);
        // A brush of the colour behind the control paints nothing a person would see, so the
        // control lets through what lies there (a group box's frame, a tab's pane); a group
        // box's brush is its title's background, its inside always shows what lies there.
        // Over a sibling that shows below it (a picture) the brush is what a person sees.
        const QWidget* behind = widget_->parentWidget();
        const QPalette& behindPalette = behind ? behind->palette() : QApplication::palette();
        const bool sameAsBehind =
            behindPalette.color(QPalette::Window) == *colours.background && !LiesOverASibling(*widget_);
        widget_->setAutoFillBackground(PaintsBrush() && !(role == QPalette::Window && sameAsBehind));
    }
    // Only the roles the window sets of its own: the rest it takes from where it lies, also
    // when that changes later.
    if (palette != applied_ || palette.resolveMask() != applied_.resolveMask()) {
        widget_->setPalette(palette);
        applied_ = palette;
    }
}
