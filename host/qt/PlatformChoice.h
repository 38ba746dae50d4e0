#pragma once
// Which of Qt's platforms the driver asks for, so that a display that cannot be opened never
// ends the process. Qt ends a program whose platform cannot start (a DISPLAY that nobody
// serves, a server that refuses the connection, a Wayland desktop without Qt's plugin for
// it); asked for a list of platforms, it takes the first one that starts. So the driver asks
// for the desktop's platforms followed by the offscreen one, which always starts, and when Qt
// ends up there without being asked for it, the display could not be opened: the driver
// leaves Qt and the program runs as without a display. What Qt said about the platforms
// that did not start is the reason given.

#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>
#include <string>
#include <vector>

struct PlatformRequest {
    // Qt's list of platforms, separated by ';', to be tried in order.
    std::string platforms;
    // Whether the offscreen platform was asked for (QT_QPA_PLATFORM names it): then it is no
    // fallback.
    bool offscreenAsked = false;
    // The display as the environment names it, for messages (":0 (DISPLAY)").
    std::string display;
};

// The platforms for the environment (`lookup` reads a variable, null: not set): those that
// QT_QPA_PLATFORM names, else "wayland;xcb" where WAYLAND_DISPLAY is set and "xcb" where
// only DISPLAY is; then "offscreen" unless it was named. Nothing (and `why` says what cannot
// be opened and why, "a display: ...") when no display is named and no platform asked for.
std::optional<PlatformRequest> RequestedPlatforms(const std::function<const char*(const char*)>& lookup,
                                                  std::string& why);

// Whether Qt's chosen platform is the fallback that nobody asked for.
bool FellBack(const PlatformRequest& request, const std::string& chosenPlatform);

// Holds back what Qt says while it starts (QApplication's construction), so that it can be
// given as the reason when no display opened, or said as Qt would have said it when one did.
// One at a time; Qt's fatal messages go on at once (Qt ends the process after them).
class QtStartMessages {
public:
    QtStartMessages();
    ~QtStartMessages();
    QtStartMessages(const QtStartMessages&) = delete;
    QtStartMessages& operator=(const QtStartMessages&) = delete;

    // What Qt said about the platforms that did not start, one message after another ("; "
    // between them), before the fallback platform started.
    std::string Reasons() const;
    // Says every held message through the handler that was there before.
    void Release();

private:
    struct Message {
        QtMsgType type;
        std::string category;
        std::string file;
        int line;
        std::string function;
        std::string text;
    };
    static void Hold(QtMsgType type, const QMessageLogContext& context, const QString& text);

    std::vector<Message> held_;
    QtMessageHandler before_;
};
