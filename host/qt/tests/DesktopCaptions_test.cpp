// What the desktop shows around the windows: the program's name as its application's (the
// windows' class on the desktop).

#include "QtTest.h"

#include <cerrno>

namespace {
using DesktopCaptions = QtDriverTest;
} // namespace

TEST_F(DesktopCaptions, TheApplicationIsCalledAfterTheProgram)
{
    // The desktop's window class (WM_CLASS) and the application id are made of these.
    EXPECT_EQ(QCoreApplication::applicationName().toStdString(), program_invocation_short_name);
    EXPECT_EQ(QGuiApplication::desktopFileName(), QCoreApplication::applicationName());
    EXPECT_NE(QCoreApplication::applicationName(), "kit");
}
