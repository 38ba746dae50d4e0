// What the desktop shows around the windows: the program's name as its application's (the
// windows' class on the desktop), and message boxes wide enough for their captions.

#include "QtTest.h"

#include "host/qt/CaptionRoom.h"
#include "host/win/MessageBox.h"

#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include <cerrno>

namespace {
class DesktopCaptions : public QtDriverTest {
protected:
    // The width of the message box with this caption and text, as it shows.
    int BoxWidth(const char* caption, const char* text)
    {
        int width = -1;
        QTimer::singleShot(0, qApp, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_TRUE(box);
            width = box->width();
            box->button(QMessageBox::Ok)->click();
        });
        EXPECT_EQ(MessageBox(nullptr, text, caption, MB_OK), IDOK);
        return width;
    }
};
} // namespace

TEST_F(DesktopCaptions, TheApplicationIsCalledAfterTheProgram)
{
    // The desktop's window class (WM_CLASS) and the application id are made of these.
    EXPECT_EQ(QCoreApplication::applicationName().toStdString(), program_invocation_short_name);
    EXPECT_EQ(QGuiApplication::desktopFileName(), QCoreApplication::applicationName());
    EXPECT_NE(QCoreApplication::applicationName(), "kit");
}

TEST_F(DesktopCaptions, AMessageBoxIsAsWideAsItsCaptionNeeds)
{
    const char* caption = "Please check settings files.";
    const int wide = BoxWidth(caption, "Please appply the correct settings.");
    EXPECT_GE(wide, CaptionRoom(QString::fromLatin1(caption)));
    // A short caption leaves the box as wide as its text needs.
    const int narrow = BoxWidth("ERROR", "Please appply the correct settings.");
    EXPECT_LT(narrow, wide);
    EXPECT_LT(narrow, CaptionRoom(QString::fromLatin1(caption)));
    // A caption longer than the screen leaves the box on the screen.
    const std::string endless(400, 'W');
    EXPECT_LE(BoxWidth(endless.c_str(), "Text."), QGuiApplication::primaryScreen()->availableGeometry().width());
}
