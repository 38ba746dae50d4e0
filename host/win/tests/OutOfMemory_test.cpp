// Out of memory in a command: the command ends where it started (the message a modal loop
// handled first), what it was writing is abandoned, the user is told, and the loop goes on.
// Outside any loop the exception reaches the caller, whose run it ends.

#include "WindowTest.h"

#include "host/win/Application.h"
#include "host/win/Dialog.h"
#include "host/win/FileReplacement.h"
#include "host/win/MessageBox.h"
#include "host/win/OutOfMemory.h"
#include "host/win/StepAnswerer.h"

#include "testsupport/FileBytes.h"
#include "testsupport/TemporaryFolder.h"

#include <filesystem>
#include <new>

namespace {
constexpr UINT kDialog = 730;
constexpr int kRunsOut = 100; // the button whose command runs out of memory
constexpr int kWorks = 101;   // the button whose command works

DialogTemplate TwoButtons()
{
    DialogTemplate dialog;
    dialog.caption = "Commands";
    dialog.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
    dialog.cx = 120;
    dialog.cy = 60;
    dialog.items = {{"Button", "Save", kRunsOut, WS_VISIBLE | WS_TABSTOP, 0, 10, 10, 40, 14},
                    {"Button", "Count", kWorks, WS_VISIBLE | WS_TABSTOP, 0, 60, 10, 40, 14}};
    return dialog;
}

// Its Save command begins to replace a file, then runs out of memory; Count counts.
class CommandDialog : public CDialog {
public:
    explicit CommandDialog(std::filesystem::path file) : CDialog(kDialog), file_(std::move(file)) {}
    int counted = 0;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (LOWORD(wParam) == kRunsOut) {
            FileReplacement replacement(file_.string());
            replacement.Write(std::string_view("half of it"));
            throw std::bad_alloc();
        }
        if (LOWORD(wParam) == kWorks) {
            ++counted;
            return TRUE;
        }
        return CDialog::OnCommand(wParam, lParam);
    }

private:
    std::filesystem::path file_;
};

class OutOfMemoryTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        RegisterDialogTemplate(kDialog, TwoButtons());
    }
    void TearDown() override
    {
        ClearDialogTemplates();
        WindowTest::TearDown();
    }
    testsupport::TemporaryFolder folder_{"outofmemory"};
};

TEST_F(OutOfMemoryTest, ACommandThatRunsOutIsAbandonedAndTheDialogGoesOn)
{
    CWinApp app("Tester");
    const std::filesystem::path file = folder_.Path() / "kept.txt";
    testsupport::WriteFile(file, "old");
    // Save runs out of memory: the box says so (captioned with the program's title), then
    // Count still works and Cancel ends the dialog as usual.
    StepAnswerer user("find id 100\nclick\nanswer ok \"" + std::string(OutOfMemoryText) +
                      "\"\nfind id 101\nclick\nfind id 101\nclick\nend cancel\n");
    ScopedUserAnswerer answering(user);
    CommandDialog dialog(file);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(user.Failures().empty());
    EXPECT_EQ(user.Remaining(), 0u);
    EXPECT_EQ(dialog.counted, 2);
    // The old file is as it was, and the temporary file beside it is gone.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.Path()), std::filesystem::directory_iterator()),
              1);
    EXPECT_EQ(testsupport::ReadFile(file), "old");
}

TEST_F(OutOfMemoryTest, TheBoxIsCaptionedWithTheProgramsTitle)
{
    CWinApp app("Tester");
    ScopedMessageBoxAnswerer boxes([](const MessageBoxRecord&) { return IDOK; });
    ReportOutOfMemory();
    ReportOutOfMemory("Out of memory: the batch run was abandoned.", "ERROR");
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_EQ(boxes.Boxes()[0].caption, "Tester");
    EXPECT_EQ(boxes.Boxes()[0].text, "Out of memory: the command was abandoned.");
    EXPECT_EQ(boxes.Boxes()[0].style, MB_OK | MB_ICONSTOP);
    EXPECT_EQ(boxes.Boxes()[1].caption, "ERROR");
}

// Outside a modal loop nothing is a command of the user's: the caller's run ends.
TEST_F(OutOfMemoryTest, OutsideAnyLoopTheCallerGetsTheException)
{
    std::vector<Received> log;
    RecordingWnd window("w", log);
    ASSERT_TRUE(window.Create(nullptr, "main", WS_OVERLAPPEDWINDOW, Rect(0, 0, 100, 100), nullptr, 0));
    window.hook = [](UINT message, WPARAM, LPARAM) {
        if (message == WM_USER)
            throw std::bad_alloc();
        return false;
    };
    EXPECT_THROW(window.SendMessage(WM_USER), std::bad_alloc);
}

// Out of memory outside every command (a program's start): said, and the program ends.
class StartThatRunsOut : public CWinApp {
public:
    StartThatRunsOut() : CWinApp("starter") {}
    BOOL InitInstance() override { throw std::bad_alloc(); }
};

TEST_F(OutOfMemoryTest, AProgramWhoseStartRunsOutSaysSoAndEnds)
{
    StartThatRunsOut app;
    ScopedMessageBoxAnswerer boxes([](const MessageBoxRecord&) { return IDOK; });
    EXPECT_EQ(AfxWinMain(false), CWinApp::OutOfMemoryStatus);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, OutOfMemoryEndText);
}
} // namespace
