// The platforms the driver asks Qt for, and when the one Qt chose is the fallback nobody
// asked for.

#include "host/qt/PlatformChoice.h"

#include <QLoggingCategory>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {
// One environment and the request it should give: platforms is the expected list in
// QT_QPA_PLATFORM's form, and display is how the request names its display.
struct Case {
    const char* name;
    std::map<std::string, std::string> environment;
    std::string platforms;  // empty: no request
    bool offscreenAsked;
    std::string display;
};

// WAYLAND_DISPLAY puts wayland before xcb, empty variables count as unset, offscreen is added last
// unless it is already named (in any case, with arguments, after another platform), and a platform
// named without a display is described by its variable.
const Case kCases[] = {
    {"an X display", {{"DISPLAY", ":0"}}, "xcb;offscreen", false, ":0 (DISPLAY)"},
    {"a Wayland display beside an X one",
     {{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ":1"}},
     "wayland;xcb;offscreen",
     false,
     "wayland-0 (WAYLAND_DISPLAY), :1 (DISPLAY)"},
    {"a Wayland display alone", {{"WAYLAND_DISPLAY", "wayland-1"}}, "wayland;xcb;offscreen", false,
     "wayland-1 (WAYLAND_DISPLAY)"},
    {"empty variables name none", {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}, "", false, ""},
    {"nothing named", {}, "", false, ""},
    {"the platform asked for", {{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", ":2"}}, "xcb;offscreen", false,
     ":2 (DISPLAY)"},
    {"a platform asked for without a display", {{"QT_QPA_PLATFORM", "wayland"}}, "wayland;offscreen", false,
     "of QT_QPA_PLATFORM=wayland"},
    {"offscreen asked for (tests)", {{"QT_QPA_PLATFORM", "offscreen"}}, "offscreen", true, "of QT_QPA_PLATFORM=offscreen"},
    {"offscreen asked for after another, with arguments and in capitals",
     {{"QT_QPA_PLATFORM", "xcb;OffScreen:fontengine=freetype"}, {"DISPLAY", ":3"}},
     "xcb;OffScreen:fontengine=freetype",
     true,
     ":3 (DISPLAY)"},
};
} // namespace

TEST(PlatformChoice, TheDesktopsPlatformsAreAskedForThenOffscreenUnlessItWasAsked)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        std::string why;
        // The lookup answers nullptr for a variable the case does not set, as getenv does.
        const auto request = RequestedPlatforms(
            [&](const char* name) {
                auto it = c.environment.find(name);
                return it == c.environment.end() ? nullptr : it->second.c_str();
            },
            why);
        // No display and no platform asked for gives no request, and why says what is missing.
        if (c.platforms.empty()) {
            EXPECT_FALSE(request);
            EXPECT_EQ(why, "a display: neither DISPLAY nor WAYLAND_DISPLAY names one");
            continue;
        }
        ASSERT_TRUE(request);
        EXPECT_EQ(request->platforms, c.platforms);
        EXPECT_EQ(request->offscreenAsked, c.offscreenAsked);
        EXPECT_EQ(request->display, c.display);
    }
}

TEST(PlatformChoice, OnlyTheOffscreenPlatformNobodyAskedForIsAFallback)
{
    // FellBack is true only when Qt chose offscreen and the request did not ask for it.
    PlatformRequest desktop{"xcb;offscreen", false, ":0 (DISPLAY)"};
    EXPECT_TRUE(FellBack(desktop, "offscreen"));
    EXPECT_FALSE(FellBack(desktop, "xcb"));
    EXPECT_FALSE(FellBack(desktop, "wayland"));
    PlatformRequest asked{"offscreen", true, "of QT_QPA_PLATFORM=offscreen"};
    EXPECT_FALSE(FellBack(asked, "offscreen"));
}

namespace {
std::vector<std::string> said;
void Record(QtMsgType, const QMessageLogContext& context, const QString& text)
{
    // A message with no category is recorded with an empty name before the colon.
    said.push_back(std::string(context.category ? context.category : "") + ": " + text.toStdString());
}
} // namespace

// While Qt starts, what it says is held back: the words on the platforms that did not start
// are the reason (those of the fallback platform after them are not); once a platform has
// started they are said as Qt would have said them, categories and all.
TEST(PlatformChoice, WhatQtSaysWhileItStartsIsTheReasonOrIsSaidLater)
{
    said.clear();
    // The previous handler is kept so it can be put back at the end.
    const QtMessageHandler before = qInstallMessageHandler(&Record);
    {
        const QLoggingCategory xcb("qt.qpa.xcb");
        const QLoggingCategory plugin("qt.qpa.plugin");
        QtStartMessages held;
        qCWarning(xcb) << "could not connect to display :9";
        qCInfo(plugin) << "Could not load the Qt platform plugin \"xcb\".";
        qWarning("a word of the fallback platform");
        // The streamed message is evaluated only when the expectation fails, so front() is read
        // only when said is not empty.
        EXPECT_TRUE(said.empty()) << said.front();
        // The reasons are joined with "; ", lose the plugin line's closing period, and leave out
        // the default-category warning.
        EXPECT_EQ(held.Reasons(),
                  "could not connect to display :9; Could not load the Qt platform plugin \"xcb\"");
        // Release replays all three in their order, each with its category; an uncategorised one
        // comes out as "default".
        held.Release();
        EXPECT_EQ(said, (std::vector<std::string>{"qt.qpa.xcb: could not connect to display :9",
                                                  "qt.qpa.plugin: Could not load the Qt platform plugin \"xcb\".",
                                                  "default: a word of the fallback platform"}));
    }
    // With the holder gone, messages reach the handler directly again.
    qWarning("after the start");
    EXPECT_EQ(said.back(), "default: after the start");
    // Puts back the handler that was installed before the test.
    qInstallMessageHandler(before);
}
