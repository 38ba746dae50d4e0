/*
 * Picks Qt's platform list from the environment, tells afterwards whether Qt landed on the
 * offscreen fallback that nobody asked for, and holds Qt's start messages. QtStartMessages makes
 * Hold Qt's message handler for its lifetime and reaches the live object through the file-scope
 * `holding` pointer, guarded by heldLock. After QApplication starts, the caller either reads
 * Reasons (on fallback) or calls Release to replay the messages to the earlier handler.
 */
#include "host/qt/PlatformChoice.h"

#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace {
// A null pointer and an empty string both count as unset.
bool Set(const char* value) { return value && *value; }

// The platforms of a ';'-separated list, each without its arguments (":" and after), in
// lower case as Qt compares them.
std::vector<std::string> PlatformNames(const std::string& list)
{
    std::vector<std::string> names;
    // For example, "wayland:foo=1;;XCB" gives {"wayland", "xcb"}.
    for (const QString& platform : QString::fromStdString(list).split(u';', Qt::SkipEmptyParts))
        if (const QString name = platform.section(u':', 0, 0).toLower(); !name.isEmpty())
            names.push_back(name.toStdString());
    return names;
}

constexpr const char* kFallback = "offscreen";
// The category of Qt's word after each platform that did not start.
constexpr const char* kPluginCategory = "qt.qpa.plugin";

std::mutex heldLock;
// The messages being held (one QtStartMessages at a time).
QtStartMessages* holding = nullptr;
} // namespace

std::optional<PlatformRequest> RequestedPlatforms(const std::function<const char*(const char*)>& lookup,
                                                  std::string& why)
{
    PlatformRequest request;
    const char* wayland = lookup("WAYLAND_DISPLAY");
    const char* x = lookup("DISPLAY");
    if (Set(wayland))
        request.display = std::string(wayland) + " (WAYLAND_DISPLAY)";
    if (Set(x))
        request.display += (request.display.empty() ? "" : ", ") + std::string(x) + " (DISPLAY)";
    if (const char* asked = lookup("QT_QPA_PLATFORM"); Set(asked)) {
        request.platforms = asked;
    } else if (Set(wayland)) {
        request.platforms = "wayland;xcb";
    } else if (Set(x)) {
        request.platforms = "xcb";
    } else {
        why = "a display: neither DISPLAY nor WAYLAND_DISPLAY names one";
        return std::nullopt;
    }
    if (request.display.empty())
        request.display = "of QT_QPA_PLATFORM=" + request.platforms;
    const std::vector<std::string> names = PlatformNames(request.platforms);
    // For example, "xcb" becomes "xcb;offscreen". A list that already names offscreen is left as
    // is and marks it as asked.
    request.offscreenAsked = std::find(names.begin(), names.end(), kFallback) != names.end();
    if (!request.offscreenAsked)
        request.platforms += std::string(";") + kFallback;
    return request;
}

bool FellBack(const PlatformRequest& request, const std::string& chosenPlatform)
{
    // The chosen platform must be exactly offscreen, compared in the same lowered, argument-free
    // form.
    return !request.offscreenAsked && PlatformNames(chosenPlatform) == std::vector<std::string>{kFallback};
}

QtStartMessages::QtStartMessages()
{
    std::lock_guard<std::mutex> lock(heldLock);
    holding = this;
    before_ = qInstallMessageHandler(&QtStartMessages::Hold);
}

QtStartMessages::~QtStartMessages()
{
    qInstallMessageHandler(before_);
    std::lock_guard<std::mutex> lock(heldLock);
    holding = nullptr;
}

void QtStartMessages::Hold(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    std::unique_lock<std::mutex> lock(heldLock);
    if (!holding || type == QtFatalMsg) {
        // Fatal messages, and messages arriving while nothing holds, go on at once. The lock is
        // released before the earlier handler or stderr is called.
        QtMessageHandler before = holding ? holding->before_ : nullptr;
        lock.unlock();
        if (before)
            before(type, context, text);
        else
            std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        return;
    }
    // Null context strings become empty ones, so the message can be replayed after the call.
    holding->held_.push_back(Message{type, context.category ? context.category : "", context.file ? context.file : "",
                                     context.line, context.function ? context.function : "", text.toStdString()});
}

std::string QtStartMessages::Reasons() const
{
    std::lock_guard<std::mutex> lock(heldLock);
    // The fallback platform's own words come after Qt's last word on a platform that did not
    // start.
    std::size_t end = held_.size();
    // Searches backwards for the last plugin message; end is one past it. With no such message,
    // every held message is used. For example, with [plugin, plugin, other], end is 2.
    for (std::size_t i = held_.size(); i > 0; --i)
        if (held_[i - 1].category == kPluginCategory) {
            end = i;
            break;
        }
    std::string reasons;
    for (std::size_t i = 0; i < end; ++i) {
        std::string text = held_[i].text;
        // Debug messages and empty texts are skipped. A trailing period is dropped so that the
        // joined text reads "a; b".
        if (held_[i].type == QtDebugMsg || text.empty())
            continue;
        if (text.back() == '.')
            text.pop_back();
        reasons += (reasons.empty() ? "" : "; ") + text;
    }
    return reasons;
}

void QtStartMessages::Release()
{
    std::vector<Message> held;
    {
        std::lock_guard<std::mutex> lock(heldLock);
        // Swapping empties held_ under the lock, so a second Release replays nothing. The replay
        // then runs unlocked.
        held.swap(held_);
    }
    for (const Message& message : held) {
        // Empty strings turn back into the null pointers that Qt's context had.
        const QMessageLogContext context(message.file.empty() ? nullptr : message.file.c_str(), message.line,
                                         message.function.empty() ? nullptr : message.function.c_str(),
                                         message.category.empty() ? nullptr : message.category.c_str());
        // With no earlier handler recorded, the messages are dropped.
        if (before_)
            before_(message.type, context, QString::fromStdString(message.text));
    }
}
