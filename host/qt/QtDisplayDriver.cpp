#include "host/qt/QtDisplayDriver.h"

#include "host/qt/CaptionRoom.h"
#include "host/qt/DesktopClipboard.h"
#include "host/qt/DocumentWindowPeer.h"
#include "host/qt/HelpViewer.h"
#include "host/qt/Peer.h"
#include "host/qt/PeerFactory.h"
#include "host/qt/PeerInput.h"
#include "host/qt/PlatformChoice.h"
#include "host/qt/Stacking.h"
#include "host/qt/Text.h"
#include "host/qt/WindowPlacement.h"
#include "host/win/MessageBox.h"
#include "host/win/UserInput.h"
#include "host/win/WinStyles.h"
#include "host/win/WindowApi.h"
#include "host/win/WindowFacts.h"
#include "host/win/WindowSystem.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QThreadPool>
#include <QTimer>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>

namespace {
constexpr UINT kIconMask = 0xF0;

// The filter of a file dialog ("Scripts (*.zsf)|*.zsf|All Files (*.*)|*.*||") in Qt's form.
QStringList QtFilters(const std::string& filter)
{
    QStringList parts = FromAnsi(filter).split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty())
            break;
        QString patterns = parts[i + 1];
        patterns.replace(u';', u' ');
        patterns.replace(QStringLiteral("*.*"), QStringLiteral("*"));
        filters << parts[i] + QStringLiteral(" (") + patterns + u')';
    }
    return filters;
}

struct BoxButton {
    QMessageBox::StandardButton button;
    int answer;
};

std::vector<BoxButton> ButtonsOf(UINT style)
{
    using B = QMessageBox;
    switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{B::Ok, IDOK}, {B::Cancel, IDCANCEL}};
    case MB_ABORTRETRYIGNORE: return {{B::Abort, IDABORT}, {B::Retry, IDRETRY}, {B::Ignore, IDIGNORE}};
    case MB_YESNOCANCEL: return {{B::Yes, IDYES}, {B::No, IDNO}, {B::Cancel, IDCANCEL}};
    case MB_YESNO: return {{B::Yes, IDYES}, {B::No, IDNO}};
    case MB_RETRYCANCEL: return {{B::Retry, IDRETRY}, {B::Cancel, IDCANCEL}};
    default: return {{B::Ok, IDOK}};
    }
}

QMessageBox::Icon IconOf(UINT style)
{
    switch (style & kIconMask) {
    case MB_ICONHAND: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONASTERISK: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}
} // namespace

QtDisplayDriver::QtDisplayDriver()
    : input_(std::make_unique<PeerInput>(*this)), helpViewer_(std::make_unique<HelpViewer>())
{
    // Qt's application object has set the C library's locale from the environment. The
    // numbers that the kit and its libraries write and read (printf, strtod, iostreams, the
    // spreadsheet writer) keep the "C" locale's decimal point, as their files' formats require.
    std::setlocale(LC_NUMERIC, "C");
    qApp->installEventFilter(input_.get());
    qApp->setQuitOnLastWindowClosed(false);
    // The toolkit converts large pictures on threads of its pool; an idle one goes at once
    // instead of waiting half a minute for more work, so that none is left when the program
    // ends (the sanitizer build's leak check reads every thread's storage at the end, and
    // fails on a pool thread that still waits there).
    QThreadPool::globalInstance()->setExpiryTimeout(0);
    Windows().FollowRealTime(true);
    auto clipboard = std::make_unique<DesktopClipboard>();
    clipboard_ = clipboard.get();
    Windows().SetClipboard(std::move(clipboard));
    // The application keeps the desktop's palette (Qt's own boxes, dialogs and menus show
    // it); the peers take the model's colours where the model paints (Peer.h).
}

QtDisplayDriver::~QtDisplayDriver()
{
    qApp->removeEventFilter(input_.get());
    if (&Windows().Clipboard() == clipboard_)
        Windows().SetClipboard(nullptr);
    peers_.clear();
    Windows().FollowRealTime(false);
}

Peer* QtDisplayDriver::PeerFor(HWND window) const
{
    auto it = peers_.find(window);
    return it == peers_.end() ? nullptr : it->second.get();
}

QWidget* QtDisplayDriver::PeerOf(HWND window) const
{
    Peer* peer = PeerFor(window);
    return peer ? peer->Widget() : nullptr;
}

HWND QtDisplayDriver::WindowOf(const QWidget* widget) const
{
    auto it = windows_.find(widget);
    return it == windows_.end() ? nullptr : it->second;
}

void QtDisplayDriver::WindowCreated(HWND window)
{
    if (!IsWindow(window))
        return;
    QWidget* parent = nullptr;
    if (Peer* above = PeerFor(GetParent(window)))
        parent = (GetWindowLong(window, GWL_STYLE) & WS_CHILD) ? above->Client() : above->Widget()->window();
    std::unique_ptr<Peer> peer = MakePeer(window, parent);
    windows_[peer->Widget()] = window;
    peer->FollowFont();
    peer->FollowVisibility();
    MarkDirty(*peer);
    peers_[window] = std::move(peer);
    StackNewPeer(window, *this);
}

void QtDisplayDriver::WindowDestroyed(HWND window)
{
    auto it = peers_.find(window);
    if (it == peers_.end())
        return;
    windows_.erase(it->second->Widget());
    dirty_.erase(window);
    if (focused_ == window)
        focused_ = nullptr;
    if (activated_ == window)
        activated_ = nullptr;
    peers_.erase(it);
}

void QtDisplayDriver::MarkDirty(Peer& peer)
{
    dirty_.insert(peer.Window());
    if (!refreshQueued_) {
        refreshQueued_ = true;
        QTimer::singleShot(0, input_.get(), [this] { Refresh(); });
    }
}

void QtDisplayDriver::WindowChanged(HWND window, WindowChange change)
{
    Peer* peer = PeerFor(window);
    if (!peer)
        return;
    switch (change) {
    case WindowChange::Text: peer->FollowText(); break;
    case WindowChange::Visibility: peer->FollowVisibility(); break;
    case WindowChange::Enabled:
        peer->FollowEnabled();
        // Qt disables a window's own windows with it; the model's owned windows keep theirs
        // (a modal dialog over its disabled owner).
        for (HWND owned : OwnedWindowsOf(window))
            if (Peer* ownedPeer = PeerFor(owned))
                ownedPeer->FollowEnabled();
        break;
    case WindowChange::Position: peer->FollowGeometry(); break;
    case WindowChange::Font: peer->FollowFont(); break;
    case WindowChange::Activated:
        if (QWidget* widget = peer->Widget(); widget && widget->isWindow() && widget->isVisible()) {
            widget->raise();
            widget->activateWindow();
        }
        break;
    case WindowChange::Items: itemsDirty_.insert(window); break;
    case WindowChange::Menu: peer->FollowMenu(); break;
    case WindowChange::Stacking: RestackSiblings(window, *this); break;
    case WindowChange::Bar:
    case WindowChange::Style:
    case WindowChange::Selection:
    case WindowChange::Invalidated: break;
    }
    MarkDirty(*peer);
}

void QtDisplayDriver::Refresh()
{
    refreshQueued_ = false;
    const std::unordered_set<HWND> items = std::move(itemsDirty_);
    itemsDirty_.clear();
    const std::unordered_set<HWND> dirty = std::move(dirty_);
    dirty_.clear();
    for (HWND window : dirty) {
        Peer* peer = PeerFor(window);
        if (!peer)
            continue;
        if (items.count(window))
            peer->RefreshItems();
        else
            peer->Refresh();
    }
    FollowDocumentAreas();
}

void QtDisplayDriver::FollowFocus()
{
    // The model's active window, once its peer shows, is asked for once: a request made while
    // the peer was not shown yet, or that the desktop dropped, would leave the keys with
    // another window. A Qt box or popup of the program's own keeps the activation meanwhile.
    HWND active = Windows().Active();
    if (QWidget* top = PeerOf(active); active != activated_ && top && top->isWindow() && top->isVisible() &&
                                       !QApplication::activeModalWidget() && !QApplication::activePopupWidget()) {
        activated_ = active;
        // After the events of its showing have been handled.
        if (QApplication::activeWindow() != top)
            QTimer::singleShot(0, top, [top] {
                if (QApplication::activeWindow() != top && top->isVisible())
                    top->activateWindow();
            });
    }
    HWND focus = Windows().Focus();
    QWidget* widget = PeerOf(focus);
    if (!widget || !widget->isVisible()) {
        // Not shown yet (a dialog's control before the dialog shows): again on the next pass.
        focused_ = nullptr;
        return;
    }
    if (focus == focused_ && widget->window()->focusWidget() == widget)
        return;
    focused_ = focus;
    widget->setFocus(Qt::OtherFocusReason);
    // The model's focus moves as the keyboard moves it, so the focused control shows its
    // focus frame from the start, not only after a Tab.
    widget->window()->setAttribute(Qt::WA_KeyboardFocusChange);
}

SIZE QtDisplayDriver::TextExtent(const LOGFONT& font, std::string_view text) const
{
    const QFontMetrics metrics(FontFor(font));
    return SIZE{metrics.horizontalAdvance(FromAnsi(text)), LineHeightOf(font)};
}

SIZE QtDisplayDriver::ScreenSize() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return DisplayDriver::ScreenSize();
    return SIZE{screen->geometry().width(), screen->geometry().height()};
}

bool QtDisplayDriver::WaitForInput()
{
    Refresh();
    FollowFocus();
    Windows().SyncClock();
    if (Windows().PostedCount() > 0)
        return true;
    // Wakes up when the next timer falls due.
    QTimer wake;
    wake.setSingleShot(true);
    if (const long long due = Windows().UntilNextTimer(); due >= 0)
        wake.start(static_cast<int>(std::min<long long>(std::max<long long>(due, 1), 60000)));
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Windows().SyncClock();
    return true;
}

std::optional<int> QtDisplayDriver::ShowMessageBox(const MessageBoxRecord& box)
{
    Refresh();
    QWidget* owner = PeerOf(box.owner);
    if (!owner)
        owner = PeerOf(Windows().Active());
    QMessageBox dialog(IconOf(box.style), FromAnsi(box.caption), FromAnsi(box.text), QMessageBox::NoButton,
                       owner ? owner->window() : nullptr);
    dialog.setFont(FontFor(FontDescription(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)))));
    const std::vector<BoxButton> buttons = ButtonsOf(box.style);
    std::vector<QAbstractButton*> made;
    for (const BoxButton& button : buttons)
        made.push_back(dialog.addButton(button.button));
    std::size_t defaultIndex = static_cast<std::size_t>((box.style & MB_DEFMASK) >> 8);
    if (defaultIndex >= made.size())
        defaultIndex = 0;
    dialog.setDefaultButton(static_cast<QPushButton*>(made[defaultIndex]));
    KeepCaptionWhole(dialog);
    CentreOverOwner(dialog, owner ? owner->window() : nullptr);
    dialog.exec();
    QAbstractButton* clicked = dialog.clickedButton();
    for (std::size_t i = 0; i < made.size(); ++i)
        if (made[i] == clicked)
            return buttons[i].answer;
    // Closed without a button: what Escape answers (Cancel, or the only button).
    for (const BoxButton& button : buttons)
        if (button.answer == IDCANCEL)
            return IDCANCEL;
    return buttons.size() == 1 ? buttons[0].answer : MessageBoxDefaultAnswer(box.style);
}

std::optional<std::string> QtDisplayDriver::ShowFileDialog(const FileDialogRequest& request)
{
    Refresh();
    QWidget* owner = PeerOf(request.owner);
    if (!owner)
        owner = PeerOf(Windows().Active());
    QFileDialog dialog(owner ? owner->window() : nullptr, FromAnsi(request.title));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(request.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(request.open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // The model checks existence and replacement (and asks), as the dialog's flags say.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (const QStringList filters = QtFilters(request.filter); !filters.isEmpty())
        dialog.setNameFilters(filters);
    if (!request.fileName.empty())
        dialog.selectFile(FromAnsi(request.fileName));
    CentreOverOwner(dialog, owner ? owner->window() : nullptr);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::string();
    // The file system's own name: the model makes its text of it.
    return QFile::encodeName(dialog.selectedFiles().front()).toStdString();
}

std::unique_ptr<QtDisplayDriver> MakeQtDisplayDriver(std::string* why)
{
    if (!QCoreApplication::instance()) {
        std::string reason;
        const std::optional<PlatformRequest> request =
            RequestedPlatforms([](const char* name) { return std::getenv(name); }, reason);
        if (!request) {
            if (why)
                *why = reason;
            return nullptr;
        }
        // The application lives as long as the process: Qt allows one. Its platforms are
        // the request's ("-platform" goes before QT_QPA_PLATFORM); Qt takes its own
        // arguments out of the list, so the list is filled anew for each start. It is called
        // after the program (zul, vym), and so are its windows' class on the desktop
        // (WM_CLASS) and its application id.
        static int argc = 1;
        static char platformFlag[] = "-platform";
        static std::string platforms;
        static char* argv[4] = {};
        platforms = request->platforms;
        argc = 3;
        argv[0] = program_invocation_short_name;
        argv[1] = platformFlag;
        argv[2] = platforms.data();
        argv[3] = nullptr;
        QtStartMessages said;
        auto* application = new QApplication(argc, argv);
        if (FellBack(*request, QGuiApplication::platformName().toStdString())) {
            // The display could not be opened: the program goes on without Qt.
            delete application;
            if (why)
                *why = "the display " + request->display + ": " + said.Reasons();
            return nullptr;
        }
        said.Release();
        QGuiApplication::setDesktopFileName(QCoreApplication::applicationName());
    }
    return std::make_unique<QtDisplayDriver>();
}

extern "C" DisplayDriver* HostQtMakeDisplayDriver(std::string* why) { return MakeQtDisplayDriver(why).release(); }
