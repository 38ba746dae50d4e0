// Running a window modally: the owner is disabled and the modal window active while it
// runs; whatever way the run ends (also by an exception out of a handler) the owner is
// enabled and active again and the focus is back where it was.

#include "WindowTest.h"

#include "host/win/Application.h"
#include "host/win/Dialog.h"
#include "host/win/Edit.h"
#include "host/win/PropertySheet.h"
#include "host/win/UserAnswerer.h"

#include <functional>
#include <optional>
#include <stdexcept>

namespace {
// Template id of the modal pop-up dialog; kDialog + 1 is its child-style variant, used as a
// property page.
constexpr UINT kDialog = 720;

// Builds a 100 by 60 dialog with one default OK button. The style passed in decides whether it is
// a top-level modal frame or a child page.
DialogTemplate SmallDialog(DWORD style)
{
    DialogTemplate dialog;
    dialog.caption = "Small";
    dialog.style = style;
    dialog.cx = 100;
    dialog.cy = 60;
    dialog.items = {{"Button", "OK", IDOK, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 10, 40, 40, 14}};
    return dialog;
}

// Plays one function per step.
class StepProbe : public UserAnswerer {
public:
    // Set by each test before the answerer is installed, and called on each step of the modal loop
    // with the modal window's handle.
    std::function<bool(HWND)> step;
    std::optional<int> AnswerMessageBox(const MessageBoxRecord&) override { return std::nullopt; }
    // Returning true reports the step as played. A throw from step leaves the modal run, which the
    // exception test relies on.
    bool PlayStep(HWND modal) override { return step(modal); }
};

// One way of running a window modally under an owner; run returns the modal result.
struct ModalKind {
    const char* name;
    std::function<int(CWnd& owner)> run;
};

// Lets gtest print a parameter by its name in failure messages.
void PrintTo(const ModalKind& kind, std::ostream* out) { *out << kind.name; }

class ModalWindows : public WindowTest, public ::testing::WithParamInterface<ModalKind> {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // Registers the pop-up dialog and, under the next id, its child variant for the property
        // page.
        RegisterDialogTemplate(kDialog, SmallDialog(WS_POPUP | WS_CAPTION | DS_MODALFRAME));
        RegisterDialogTemplate(kDialog + 1, SmallDialog(WS_CHILD | WS_CAPTION));
        ASSERT_TRUE(owner.Create(nullptr, "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, Rect(0, 0, 300, 300), nullptr, 0));
        ASSERT_TRUE(field.Create(WS_CHILD | WS_VISIBLE, Rect(0, 0, 50, 20), &owner, 5));
        // Before each run the owner is active and field has the focus, so the tests can check that
        // both are restored afterwards.
        SetActiveWindow(owner.m_hWnd);
        field.SetFocus();
    }
    void TearDown() override
    {
        // Cleared so that later tests start without these template ids registered.
        ClearDialogTemplates();
        WindowTest::TearDown();
    }
    CWnd owner;
    CEdit field;
};

const ModalKind kKinds[] = {
    {"Dialog",
     [](CWnd& owner) {
         CDialog dialog(kDialog, &owner);
         return dialog.DoModal();
     }},
    {"PropertySheet",
     [](CWnd& owner) {
         CPropertyPage page(kDialog + 1);
         CPropertySheet sheet("Sheet", &owner);
         sheet.AddPage(&page);
         return sheet.DoModal();
     }},
    // A dialog given a child window belongs to that window's top-level window.
    {"DialogOfAChildWindow",
     [](CWnd& owner) {
         // Control 5 is field, the edit made in SetUp. The dialog must still disable owner and
         // hand activation back to it.
         CDialog dialog(kDialog, CWnd::FromHandle(::GetDlgItem(owner.m_hWnd, 5)));
         return dialog.DoModal();
     }},
    // A dialog without a parent belongs to the application's main window.
    {"DialogWithoutParent",
     [](CWnd& owner) {
         // The application object lives only for this run. Its main window, set to owner, is what
         // a dialog without a parent falls back on.
         CWinApp app("modal");
         app.m_pMainWnd = &owner;
         CDialog dialog(kDialog);
         return dialog.DoModal();
     }},
};
} // namespace

TEST_P(ModalWindows, TheOwnerIsDisabledAndTheWindowActiveWhileItRuns)
{
    StepProbe probe;
    bool ownerEnabled = true;
    HWND active = nullptr;
    HWND modalWindow = nullptr;
    // Samples the owner's enabled state and the active window from inside the modal loop, then
    // ends the loop with IDOK so that run returns.
    probe.step = [&](HWND modal) {
        ownerEnabled = owner.IsWindowEnabled();
        active = GetActiveWindow();
        modalWindow = modal;
        EndDialog(modal, IDOK);
        return true;
    };
    // Installed for the test's scope, so each modal loop that run starts plays its steps through
    // probe.
    ScopedUserAnswerer installed(probe);
    EXPECT_EQ(GetParam().run(owner), IDOK);
    EXPECT_FALSE(ownerEnabled);
    EXPECT_EQ(active, modalWindow);
    EXPECT_TRUE(owner.IsWindowEnabled());
    EXPECT_EQ(GetActiveWindow(), owner.m_hWnd);
    EXPECT_EQ(GetFocus(), field.m_hWnd);
}

TEST_P(ModalWindows, AnExceptionOutOfAHandlerGivesBackTheOwnerActivationAndFocus)
{
    StepProbe probe;
    HWND modalWindow = nullptr;
    // Throws on the first step, as a failing message handler would. modalWindow is kept so the
    // test can check afterwards that the window is destroyed.
    probe.step = [&](HWND modal) -> bool {
        modalWindow = modal;
        throw std::runtime_error("a handler failed");
    };
    ScopedUserAnswerer installed(probe);
    EXPECT_THROW(GetParam().run(owner), std::runtime_error);
    EXPECT_TRUE(owner.IsWindowEnabled());
    EXPECT_EQ(GetActiveWindow(), owner.m_hWnd);
    EXPECT_EQ(GetFocus(), field.m_hWnd);
    // The modal window is destroyed while the exception unwinds, not left behind.
    EXPECT_FALSE(IsWindow(modalWindow));
}

// Names each instance after its kind, for example
// Kinds/ModalWindows.TheOwnerIsDisabledAndTheWindowActiveWhileItRuns/Dialog.
INSTANTIATE_TEST_SUITE_P(Kinds, ModalWindows, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<ModalKind>& info) { return std::string(info.param.name); });

TEST_F(WindowTest, ActivationSendsDeactivateToTheOldWindowThenActivateToTheNew)
{
    std::vector<Received> log;
    RecordingWnd first("first", log);
    RecordingWnd second("second", log);
    CWnd child;
    ASSERT_TRUE(first.Create(nullptr, "1", WS_OVERLAPPEDWINDOW, Rect(0, 0, 100, 100), nullptr, 0));
    ASSERT_TRUE(second.Create(nullptr, "2", WS_OVERLAPPEDWINDOW, Rect(0, 0, 100, 100), nullptr, 0));
    ASSERT_TRUE(child.Create(nullptr, "c", WS_CHILD | WS_VISIBLE, Rect(0, 0, 10, 10), &second, 3));
    // first starts active. The log is then cleared so that only the messages of the next
    // activation are counted.
    SetActiveWindow(first.m_hWnd);
    log.clear();
    EXPECT_EQ(SetActiveWindow(child.m_hWnd), first.m_hWnd) << "a child activates its top-level window";
    EXPECT_EQ(GetActiveWindow(), second.m_hWnd);
    // Exactly two messages arrive. First gets WA_INACTIVE with lParam naming the window being
    // activated, then second gets WA_ACTIVE with lParam naming the one deactivated. The child gets
    // nothing.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].who, "first");
    EXPECT_EQ(log[0].message, WM_ACTIVATE);
    EXPECT_EQ(LOWORD(log[0].wParam), WA_INACTIVE);
    EXPECT_EQ(log[0].lParam, reinterpret_cast<LPARAM>(second.m_hWnd));
    EXPECT_EQ(log[1].who, "second");
    EXPECT_EQ(LOWORD(log[1].wParam), WA_ACTIVE);
    EXPECT_EQ(log[1].lParam, reinterpret_cast<LPARAM>(first.m_hWnd));
    second.DestroyWindow();
    EXPECT_EQ(GetActiveWindow(), nullptr) << "an active window without owner leaves none active";
}
