/*
 * Runs the whole program through AfxWinMain, or InitInstance alone, with a TestApp and checks what
 * the user sees. With an empty text TestApp keeps the program's own data loading; with any other
 * text it parses that text instead. A Playbook plays one step each time a modal window waits,
 * answers every message box with OK and records it. ScopedUserAnswerer installs it for its scope,
 * and the fixture resets the window model before and after each test.
 */
#include "PageFixture.h"

#include "bandwidth/PSheetApp.h"

#include "host/com/Apartment.h"
#include "host/win/PropertySheet.h"

#include <thread>

namespace {
// The application with its platform data given as a text.
class TestApp : public CPSheetApp {
public:
    explicit TestApp(std::string text = {}) : text_(std::move(text)) {}

protected:
    bool LoadData(PlatformList& platforms) override
    {
        // ParsePlatformData reports its own parse errors in a message box, as the second test
        // shows, so only its result is passed on.
        return text_.empty() ? CPSheetApp::LoadData(platforms) : ParsePlatformData(platforms, text_);
    }

private:
    std::string text_;
};

class Application : public ::testing::Test {
protected:
    // Resetting on both sides keeps windows left by a failed test out of the next one.
    void SetUp() override { Windows().Reset(); }
    void TearDown() override { Windows().Reset(); }
};

TEST_F(Application, TheSheetHasThreePagesNoApplyOrHelpAndTheDataTitle)
{
    TestApp app;
    Playbook user;
    bool checked = false;
    // The first step runs once the sheet is modal and checks several things: the sheet is the main
    // window, the title is the data's title, there are three tabs with Multiple Mode selected, and
    // there are no Apply or Help buttons. It then opens About and reads the data version there.
    user.Then([&](HWND modal) {
            checked = true;
            auto* sheet = dynamic_cast<CPropertySheet*>(CWnd::FromHandle(modal));
            ASSERT_NE(sheet, nullptr);
            EXPECT_EQ(app.m_pMainWnd, sheet);
            EXPECT_EQ(TextOf(modal), "Vymcalc     Dunmere");
            CTabCtrl* tabs = sheet->GetTabControl();
            ASSERT_EQ(tabs->GetItemCount(), 3);
            EXPECT_EQ(tabs->GetItemText(0), "Multiple Mode");
            EXPECT_EQ(tabs->GetItemText(1), "Single Mode");
            EXPECT_EQ(tabs->GetItemText(2), "About");
            EXPECT_EQ(tabs->GetCurSel(), 0);
            EXPECT_EQ(::GetDlgItem(modal, ID_APPLY_NOW), nullptr);
            EXPECT_EQ(::GetDlgItem(modal, IDHELP), nullptr);
            ASSERT_TRUE(UserPickItem(*tabs, 2));
            HWND page = sheet->GetActivePage()->m_hWnd;
            EXPECT_EQ(TextOf(::GetDlgItem(page, IDC_DATA_VERSION)), "6.0.4.1");
            EXPECT_EQ(TextOf(::GetDlgItem(page, IDC_PRODUCT_NAME)), "Vym Bandwidth Calculator");
            EXPECT_NE(TextOf(::GetDlgItem(page, IDC_NOTICE)).find("license agreement"), std::string::npos);
        })
        .Then([](HWND modal) { ASSERT_TRUE(UserClick(::GetDlgItem(modal, IDCANCEL))); });
    // The answerer must be in place before AfxWinMain, because the sheet's modal loop asks it for
    // every step; the second step's Cancel click ends that loop.
    ScopedUserAnswerer installed(user);
    EXPECT_EQ(AfxWinMain(), 0);
    EXPECT_TRUE(checked);
    EXPECT_TRUE(user.Done());
    EXPECT_TRUE(user.boxes.empty());
    // Once the run is over the main window pointer is cleared, so nothing points at the destroyed
    // sheet.
    EXPECT_EQ(app.m_pMainWnd, nullptr);
}

TEST_F(Application, PlatformDataThatFailsToParseShowsOneBoxAndNoSheet)
{
    TestApp app("version \"1\";\ntitle \"T\";\n");
    Playbook user;
    ScopedUserAnswerer installed(user);
    EXPECT_EQ(AfxWinMain(), 0);
    ASSERT_EQ(user.boxes.size(), 1u);
    EXPECT_EQ(user.boxes[0].text, "Data File Error\nSyntax error line 1");
    EXPECT_TRUE(Windows().AllWindows().empty());
}

TEST_F(Application, WithoutTheComponentRunTimeTheProgramSaysSoAndEnds)
{
    TestApp app;
    Playbook user;
    // In a thread already in a multithreaded COM apartment, InitInstance's COM start-up fails.
    // Joining before reading the boxes makes the record complete.
    std::thread([&] {
        CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        ScopedUserAnswerer installed(user);
        EXPECT_FALSE(app.InitInstance());
        CoUninitialize();
    }).join();
    ASSERT_EQ(user.boxes.size(), 1u);
    EXPECT_EQ(user.boxes[0].text, "Could not initialize COM dll");
    // Plain MB_OK, with no icon flag.
    EXPECT_EQ(user.boxes[0].style, static_cast<UINT>(MB_OK));
}
} // namespace
