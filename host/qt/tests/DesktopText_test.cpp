// A person's text from the desktop into an edit, typed with real key events or pasted from
// the desktop's clipboard: what code page 1252 holds goes in ("é" is the model's E9h), what it
// cannot hold ("ж") is refused with a beep and the edit keeps its text, never a '?' in its
// place.

#include "host/qt/tests/QtTest.h"

#include "host/win/Clipboard.h"
#include "host/win/Edit.h"
#include "host/win/tests/BeepRecorder.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

namespace {
// Types the text as a keyboard layout that has its characters would: one key a character
// (a character beyond the basic plane is one key too, its two UTF-16 halves in one event).
void TypeText(QWidget* widget, const QString& text)
{
    for (const char32_t character : text.toUcs4()) {
        const QString letter = QString::fromUcs4(&character, 1);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, letter);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, letter);
        QApplication::sendEvent(widget, &press);
        QApplication::sendEvent(widget, &release);
    }
}
} // namespace

using DesktopText = QtDriverTest;

TEST_F(DesktopText, AnEditTakesWhatTheCodePageHoldsAndRefusesTheRestWithABeep)
{
    CWnd frame;
    ASSERT_TRUE(frame.Create(nullptr, "Text", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 300, 100}, nullptr, 0));
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, RECT{0, 0, 300, 24}, &frame, 3));
    QWidget* peer = PeerOf(edit.m_hWnd);
    ASSERT_TRUE(peer);
    QClipboard* desktop = QGuiApplication::clipboard();

    const struct {
        const char* what;
        const char* text; // UTF-8, as the desktop has it
        bool paste;
        const char* after; // the model's text afterwards (code page 1252)
        const char* shown; // the peer's text afterwards (UTF-8)
    } cases[] = {
        {"typed, held", "\xC3\xA9", false, "vga \xE9", "vga \xC3\xA9"},
        {"typed, not held", "\xD0\xB6", false, "vga ", "vga "},
        {"typed outside the basic plane", "\xF0\x9F\x98\x80", false, "vga ", "vga "},
        {"pasted, held", "\xC3\xA9.dat", true, "vga \xE9.dat", "vga \xC3\xA9.dat"},
        {"pasted, not held", "\xD0\xB6.dat", true, "vga ", "vga "},
        {"pasted, partly held", "\xC3\xA9 \xD0\xB6.dat", true, "vga ", "vga "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        edit.SetWindowText("vga ");
        edit.SetFocus();
        edit.SetSel(4, 4);
        BeepRecorder beeps;
        const QString text = QString::fromUtf8(c.text);
        if (c.paste) {
            desktop->setText(text);
            QTest::keyClick(peer, Qt::Key_V, Qt::ControlModifier);
        } else {
            TypeText(peer, text);
        }
        const bool refused = std::string(c.after) == "vga ";
        EXPECT_EQ(edit.GetWindowText(), c.after);
        EXPECT_EQ(edit.GetModify(), !refused) << "a refused text leaves the edit unmodified";
        EXPECT_EQ(beeps.Beeps().size(), refused ? 1u : 0u);
        driver->Refresh();
        EXPECT_EQ(static_cast<QLineEdit*>(peer)->text(), QString::fromUtf8(c.shown));
    }
    // What the desktop holds stays there, untouched; the model reads no text of it.
    EXPECT_EQ(desktop->text(), QString::fromUtf8("\xC3\xA9 \xD0\xB6.dat"));
    EXPECT_EQ(GetClipboardText(), std::nullopt);
    EXPECT_TRUE(ClipboardHoldsTextNotKept());
}
