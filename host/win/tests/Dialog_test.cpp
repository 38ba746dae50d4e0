/*
 * Tests of the modal dialog host: each test runs a CDialog subclass through DoModal while an
 * installed user answerer acts on the live dialog, then checks the result code, the data exchanged
 * into members and what the answerer recorded. StepAnswerer plays a script of finds, key presses,
 * text edits, expectations and waits; the small UserAnswerer structs instead act on the modal
 * window in PlayStep. The fixture registers the shared template before each test and clears all
 * templates after it, since a dialog loads its template by id and an unregistered id makes DoModal
 * return -1. The layout and placement tests check the dialog-unit to pixel conversion on a 1024 x
 * 768 screen.
 */
#include "WindowTest.h"

#include "host/win/Brush.h"
#include "host/win/ComboBox.h"
#include "host/win/Dc.h"
#include "host/win/Dialog.h"
#include "host/win/Edit.h"
#include "host/win/StepAnswerer.h"

namespace {
// Template id that SetUp registers; NameDlg, SplashDlg, SelfPlacedDlg and the placement test all
// load it.
constexpr UINT kNameDialog = 300;
// Control ids, which step scripts name by number: "find id 411" is the name edit, 412 the colour
// list, 413 the count edit.
constexpr int kName = 411;
constexpr int kColour = 412;
constexpr int kCount = 413;

// The caption is what scripts match with `dialog "Name"`, and the five tab stops in creation order
// are name edit, colour list, count edit, OK, Cancel; the Tab tests rely on that order, and all
// sizes are in dialog units, not pixels.
DialogTemplate NameDialog()
{
    DialogTemplate dialog;
    dialog.caption = "Name";
    dialog.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
    dialog.cx = 200;
    dialog.cy = 100;
    dialog.items = {
        {"Static", "Name:", -1, WS_VISIBLE, 0, 5, 5, 40, 10},
        {"Edit", "", kName, WS_VISIBLE | WS_TABSTOP | WS_BORDER, 0, 50, 5, 100, 12},
        {"ComboBox", "", kColour, WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, 0, 50, 20, 100, 60},
        {"Edit", "", kCount, WS_VISIBLE | WS_TABSTOP, 0, 50, 35, 100, 12},
        {"Button", "OK", IDOK, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 50, 80, 40, 14},
        {"Button", "Cancel", IDCANCEL, WS_VISIBLE | WS_TABSTOP, 0, 100, 80, 40, 14},
    };
    return dialog;
}

// The members start as "nobody", Green and 3; the exchange shows them when the dialog opens and
// writes them back only on OK, so a cancelled run leaves these values.
class NameDlg : public CDialog {
public:
    NameDlg() : CDialog(kNameDialog) {}
    std::string name = "nobody";
    int colour = 1;
    int count = 3;
    CComboBox colours;
    // Lets a test see that OnInitDialog ran during DoModal.
    bool initialised = false;

    BOOL OnInitDialog() override
    {
        initialised = true;
        CDialog::OnInitDialog();
        // Returning TRUE leaves the focus to the dialog, and the tests expect it on the first tab
        // stop, the name edit.
        return TRUE;
    }

protected:
    void DoDataExchange(CDataExchange* dx) override
    {
        // Attaching the combo first is needed before its items can be added or its selection read
        // or set.
        DDX_Control(dx, kColour, colours);
        // Items are added only when loading into an empty list, so a second exchange into the
        // dialog does not add Red, Green and Blue twice.
        if (!dx->m_bSaveAndValidate && colours.GetCount() == 0) {
            colours.AddString("Red");
            colours.AddString("Green");
            colours.AddString("Blue");
        }
        DDX_Text(dx, kName, name);
        // The 8-character limit also caps typing: "far too long" is held at "far too " in the
        // failed-exchange test.
        DDV_MaxChars(dx, name, 8);
        // colour is an index into the list: 0 Red, 1 Green, 2 Blue, so the default 1 shows "Green"
        // and picking "Blue" saves 2.
        if (dx->m_bSaveAndValidate)
            colour = colours.GetCurSel();
        else
            colours.SetCurSel(colour);
        // Integer exchange: text such as "12x" fails it, which keeps the dialog open and shows
        // "Please enter an integer.".
        DDX_Text(dx, kCount, count);
    }
};

class Dialogs : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        RegisterDialogTemplate(kNameDialog, NameDialog());
    }
    void TearDown() override
    {
        ClearDialogTemplates();
        WindowTest::TearDown();
    }
};
} // namespace

// The script checks the loaded values and the initial focus, edits the name and the colour, and
// presses OK, so the saved exchange must give "Ada" and index 2.
TEST_F(Dialogs, AModalDialogPlayedByAnAnswererReturnsOkWithTheExchangedData)
{
    StepAnswerer user(R"(
        dialog "Name"
        find id 411
        expect "nobody"
        expect focused
        settext "Ada"
        find id 412
        expect "Green"
        pick "Blue"
        find caption "OK"
        click
    )");
    ScopedUserAnswerer installed(user);
    NameDlg dialog;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // gtest evaluates the streamed message only on failure, so front() is never read from an empty
    // list.
    EXPECT_TRUE(user.Failures().empty()) << user.Failures().front();
    // Zero remaining steps shows the script was played to its end before the dialog closed.
    EXPECT_EQ(user.Remaining(), 0u);
    EXPECT_TRUE(dialog.initialised);
    EXPECT_EQ(dialog.name, "Ada");
    EXPECT_EQ(dialog.colour, 2);
    EXPECT_EQ(dialog.m_hWnd, nullptr); // the window is gone, the object stays
    EXPECT_EQ(dialog.colours.m_hWnd, nullptr);
}

// Each case is prefixed with "find id 411"; from the name edit one Shift+Tab wraps to Cancel (id
// 2), two reach OK (id 1), and Space presses the focused button. Escape and Cancel skip the saving
// exchange, so the name stays "nobody"; "end" with a code ends the dialog with that code.
TEST_F(Dialogs, KeysGoThroughTheDialogManager)
{
    struct Case {
        const char* steps;
        int result;
        const char* name;
    } cases[] = {
        {"settext \"Bob\"\nkey ENTER", IDOK, "Bob"},
        {"settext \"Bob\"\nkey ESCAPE", IDCANCEL, "nobody"},
        {"key TAB shift\nfind id 2\nexpect focused\nkey SPACE", IDCANCEL, "nobody"},
        {"key TAB shift\nkey TAB shift\nfind id 1\nexpect focused\nkey ENTER", IDOK, "nobody"},
        {"end ok", IDOK, "nobody"},
        {"end 7", 7, "nobody"},
    };
    for (const Case& c : cases) {
        StepAnswerer user(std::string("find id 411\n") + c.steps);
        ScopedUserAnswerer installed(user);
        NameDlg dialog;
        EXPECT_EQ(dialog.DoModal(), c.result) << c.steps;
        EXPECT_EQ(dialog.name, c.name) << c.steps;
        EXPECT_TRUE(user.Failures().empty()) << user.Failures().front();
    }
}

// A step file drops the colour list with F4 and with Alt+Down: while it is open, Down moves
// its item and Enter closes it rather than pressing OK; Alt+Up closes it as it was.
TEST_F(Dialogs, StepsOpenAndCloseADropDownListWithItsKeys)
{
    // F4 opens the list and Down moves Green to Blue; that Enter only closes the list. Alt+Down
    // then Alt+Up, and F4 twice, open and close it without changing Blue, so the last Enter
    // presses OK and colour is saved as 2.
    StepAnswerer user(R"(
        find id 411
        key tab
        find id 412
        expect focused
        key f4
        key down
        key enter
        expect selected "Blue"
        key down alt
        key up alt
        key f4
        key f4
        expect selected "Blue"
        key enter
    )");
    ScopedUserAnswerer installed(user);
    NameDlg dialog;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(user.Failures().empty()) << user.Failures().front();
    EXPECT_EQ(user.Remaining(), 0u);
    EXPECT_EQ(dialog.colour, 2);
}

TEST_F(Dialogs, TabWalksTheTabStopsInCreationOrderAndWraps)
{
    // Tab goes 411, 412, then three more presses reach 413, OK and Cancel (id 2), and one further
    // Tab wraps back to 411; the bare "end" makes DoModal return IDCANCEL.
    StepAnswerer user(R"(
        find id 411
        expect focused
        key TAB
        find id 412
        expect focused
        key TAB
        key TAB
        key TAB
        find id 2
        expect focused
        key TAB
        find id 411
        expect focused
        end
    )");
    ScopedUserAnswerer installed(user);
    NameDlg dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(user.Failures().empty()) << user.Failures().front();
}

TEST_F(Dialogs, TypingIntoAnEditReachedByTabReplacesItsText)
{
    // The count edit shows 3; Tab selects it whole, so typing 5 gives 5, not 35.
    StepAnswerer user(R"(
        find id 411
        expect focused
        key TAB
        key TAB
        find id 413
        expect focused
        type "5"
        key ENTER
        end
    )");
    ScopedUserAnswerer installed(user);
    NameDlg dialog;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.count, 5);
    EXPECT_TRUE(user.Failures().empty()) << user.Failures().front();
}

// "12x" fails the integer exchange on Enter; the one message box is answered and the focus goes
// back to the count edit; after fixing it, the over-long name is cut to 8 characters by the edit's
// limit, so the second Enter saves both.
TEST_F(Dialogs, AFailedExchangeKeepsTheDialogOpenAndTellsTheUser)
{
    StepAnswerer user(R"(
        find id 413
        settext "12x"
        key ENTER
        answer ok "Please enter an integer."
        expect focused
        settext "12"
        find id 411
        settext "far too long"
        expect "far too "
        key ENTER
    )");
    ScopedUserAnswerer installed(user);
    NameDlg dialog;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(user.Failures().empty()) << user.Failures().front();
    EXPECT_EQ(dialog.count, 12);
    EXPECT_EQ(dialog.name, "far too "); // the limit that DDV_MaxChars set held the typing
    // Exactly one box proves the second Enter passed the exchange without another complaint.
    ASSERT_EQ(user.Boxes().size(), 1u);
}

// With no answerer installed the modal loop cannot be played, so it cancels at once and writes to
// stderr a line naming the caption in brackets and the word "cancel".
TEST_F(Dialogs, WithNoAnswererTheModalLoopEndsAtOnceWithCancelAndSaysSo)
{
    NameDlg dialog;
    testing::internal::CaptureStderr();
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("[Name]"), std::string::npos) << said;
    EXPECT_NE(said.find("cancel"), std::string::npos) << said;
    EXPECT_EQ(dialog.name, "nobody");
}

// A message-box answerer only answers boxes: the dialog still cancels, while MessageBox gets its
// IDYES.
TEST_F(Dialogs, AMessageBoxAnswererLeavesDialogsToCancel)
{
    ScopedMessageBoxAnswerer boxes([](const MessageBoxRecord&) { return IDYES; });
    NameDlg dialog;
    testing::internal::CaptureStderr();
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(MessageBox(nullptr, "Sure?", "Ask", MB_YESNO), IDYES);
}

// 999 is registered by no test, so DoModal has no template to build and returns -1.
TEST_F(Dialogs, AnUnknownTemplateCannotBeRun)
{
    CDialog dialog(999);
    EXPECT_EQ(dialog.DoModal(), -1);
}

// Probe reads the owner's enabled state from inside the modal loop; after DoModal the owner is
// enabled again and the focus is back on the field that had it before.
TEST_F(Dialogs, TheOwnerIsDisabledWhileTheDialogRunsAndTheFocusComesBack)
{
    CWnd owner;
    CEdit field;
    ASSERT_TRUE(owner.Create(nullptr, "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, Rect(0, 0, 300, 300), nullptr, 0));
    ASSERT_TRUE(field.Create(WS_CHILD | WS_VISIBLE, Rect(0, 0, 50, 20), &owner, 5));
    field.SetFocus();
    bool ownerEnabled = true;
    struct Probe : UserAnswerer {
        CWnd* owner;
        bool* enabled;
        // Returning no value leaves every message box unanswered by this probe.
        std::optional<int> AnswerMessageBox(const MessageBoxRecord&) override { return std::nullopt; }
        bool PlayStep(HWND modal) override
        {
            *enabled = owner->IsWindowEnabled();
            EndDialog(modal, IDOK);
            return true;
        }
    } probe;
    probe.owner = &owner;
    probe.enabled = &ownerEnabled;
    ScopedUserAnswerer installed(probe);
    CDialog dialog(kNameDialog, &owner);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_FALSE(ownerEnabled);
    EXPECT_TRUE(owner.IsWindowEnabled());
    EXPECT_EQ(GetFocus(), field.m_hWnd);
}

namespace {
// A splash: it closes itself when its timer fires.
class SplashDlg : public CDialog {
public:
    SplashDlg() : CDialog(kNameDialog) {}
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        // Timer 1 fires after 2500 ms of the host's clock.
        SetTimer(1, 2500);
        return TRUE;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Only timer 1 is handled here; every other message goes to the base window procedure.
        if (message == WM_TIMER && wParam == 1) {
            // Killing the timer first stops it from firing again while the dialog closes.
            KillTimer(1);
            EndDialog(IDOK);
            return 0;
        }
        return CDialog::WindowProc(message, wParam, lParam);
    }
};
} // namespace

// The clock moves only by the script's waits: after 2499 the caption is still there, the final 1
// reaches 2500 and the timer ends the dialog with IDOK, so the tick count reads exactly 2500.
TEST_F(Dialogs, ATimerEndsTheDialogWhenTheAnswererWaits)
{
    StepAnswerer user("wait 2499\nexpect \"Name\"\nwait 1\n");
    ScopedUserAnswerer installed(user);
    SplashDlg splash;
    EXPECT_EQ(splash.DoModal(), IDOK);
    EXPECT_TRUE(user.Failures().empty()) << user.Failures().front();
    EXPECT_EQ(GetTickCount(), 2500u);
}

namespace {
// A dialog that answers its own background request, and what the request carried.
class PaintedDlg : public CDialog {
public:
    // answer decides whether WM_CTLCOLORDLG gets this dialog's own white brush; askedWith and
    // askedFor record the request's wParam and lParam.
    bool answer = false;
    WPARAM askedWith = 0;
    LPARAM askedFor = 0;
    CBrush white{0xFFFFFF};

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_CTLCOLORDLG) {
            askedWith = wParam;
            askedFor = lParam;
            if (answer)
                return reinterpret_cast<LRESULT>(static_cast<HBRUSH>(white));
        }
        return CDialog::WindowProc(message, wParam, lParam);
    }
};

constexpr UINT kBox = 350;

// A null face leaves fontFace unset, so the layout uses the system font's units; the one static
// control has id 7.
DialogTemplate Box(const char* face)
{
    DialogTemplate dialog;
    dialog.style = WS_POPUP;
    dialog.cx = 100;
    dialog.cy = 50;
    if (face)
        dialog.fontFace = face;
    dialog.items = {{"Static", "text", 7, WS_VISIBLE, 0, 10, 10, 20, 8}};
    return dialog;
}
} // namespace

TEST_F(Dialogs, ATemplateWithoutAFontIsLaidOutInTheSystemFontsUnits)
{
    // The null metric: the system font (16 high) gives 8 x 16 pixels a character, the
    // 8-point "MS Sans Serif" (11 high) 5 x 11.
    struct Case {
        const char* face;
        RECT dialog;
        RECT control;
        const char* controlFace;
    };
    const Case cases[] = {
        {nullptr, Rect(0, 0, 200, 100), Rect(20, 20, 40, 16), "System"},
        {"MS Sans Serif", Rect(0, 0, 125, 69), Rect(13, 14, 25, 11), "MS Sans Serif"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.face ? c.face : "no face");
        RegisterDialogTemplate(kBox, Box(c.face));
        PaintedDlg box;
        ASSERT_TRUE(box.Create(kBox));
        RECT rect;
        box.GetWindowRect(&rect);
        EXPECT_EQ(rect.right - rect.left, c.dialog.right);
        EXPECT_EQ(rect.bottom - rect.top, c.dialog.bottom);
        HWND control = ::GetDlgItem(box.m_hWnd, 7);
        ASSERT_TRUE(control);
        WindowState* state = Windows().Find(control);
        EXPECT_EQ(state->rect.left, c.control.left);
        EXPECT_EQ(state->rect.top, c.control.top);
        EXPECT_EQ(state->Width(), c.control.right - c.control.left);
        EXPECT_EQ(state->Height(), c.control.bottom - c.control.top);
        // Controls take the template's face, or "System" when the template names none.
        EXPECT_STREQ(FontDescription(reinterpret_cast<HFONT>(::SendMessage(control, WM_GETFONT, 0, 0))).lfFaceName,
                     c.controlFace);
        // Destroying the box before the next case lets kBox be registered again with the other
        // face.
        box.DestroyWindow();
    }
}

// GetDialogBackground asks the dialog with WM_CTLCOLORDLG, passing the device context and the
// dialog's own handle; an unanswered request gives the button-face colour, an answered one the
// returned brush.
TEST_F(Dialogs, ADialogsBackgroundIsTheBrushItAnswersForItselfElseTheFace)
{
    RegisterDialogTemplate(kBox, Box(nullptr));
    PaintedDlg box;
    ASSERT_TRUE(box.Create(kBox));
    CDC dc;
    EXPECT_EQ(BrushColour(GetDialogBackground(box.m_hWnd, dc.GetSafeHdc())), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(box.askedWith, reinterpret_cast<WPARAM>(dc.GetSafeHdc())) << "asked with the device context";
    EXPECT_EQ(box.askedFor, reinterpret_cast<LPARAM>(box.m_hWnd)) << "asked of the dialog itself, for itself";
    box.answer = true;
    EXPECT_EQ(BrushColour(GetDialogBackground(box.m_hWnd, dc.GetSafeHdc())), 0xFFFFFFu);
    box.DestroyWindow();
}

namespace {
// Where a dialog of 200 x 100 dialog units appears: its template's place and style, and its
// owner's window.
enum class Expected { OverOwner, OverScreen, OffsetFromOwner, OffsetFromScreen };

struct PlacementCase {
    const char* name;
    DWORD style;
    short x;
    short y;
    bool owned;
    RECT owner;
    bool ownerShown;
    Expected where;
};

class DialogPlacement : public Dialogs, public ::testing::WithParamInterface<PlacementCase> {};

// The corner a centred rectangle of this size gets over `around`, kept on the 1024 x 768 screen.
POINT CentredOver(const RECT& around, LONG width, LONG height)
{
    auto kept = [](LONG start, LONG length, LONG limit) { return std::max<LONG>(0, std::min<LONG>(start, limit - length)); };
    return POINT{kept((around.left + around.right - width) / 2, width, 1024),
                 kept((around.top + around.bottom - height) / 2, height, 768)};
}

// Runs the dialog with a user who notes its rectangle and ends it.
RECT PlacedRect(CDialog& dialog)
{
    struct Looker : UserAnswerer {
        RECT seen{};
        std::optional<int> AnswerMessageBox(const MessageBoxRecord&) override { return std::nullopt; }
        bool PlayStep(HWND modal) override
        {
            GetWindowRect(modal, &seen);
            EndDialog(modal, IDOK);
            return true;
        }
    } looker;
    ScopedUserAnswerer installed(looker);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    return looker.seen;
}
} // namespace

TEST_P(DialogPlacement, TheTemplatesPlaceIsTheOwnersAndAnUnplacedDialogIsCentred)
{
    const PlacementCase& c = GetParam();
    DialogTemplate shape = NameDialog();
    shape.style |= c.style;
    shape.x = c.x;
    shape.y = c.y;
    RegisterDialogTemplate(kNameDialog, shape);
    CWnd owner;
    ASSERT_TRUE(owner.Create(nullptr, "main", WS_OVERLAPPEDWINDOW | (c.ownerShown ? WS_VISIBLE : 0), c.owner, nullptr, 0));
    CDialog dialog(kNameDialog, c.owned ? &owner : nullptr);
    const RECT placed = PlacedRect(dialog);
    const LONG width = placed.right - placed.left;
    const LONG height = placed.bottom - placed.top;
    ASSERT_GT(width, 0);
    ASSERT_GT(height, 0);
    // The template names no font, so its units are the system font's.
    const RECT offset = DialogUnitsToPixels(static_cast<HFONT>(GetStockObject(SYSTEM_FONT)), c.x, c.y, 0, 0);
    POINT corner{};
    // A place of 0,0 over a shown owner, or DS_CENTER, centres over the owner; no owner or a
    // hidden owner centres over the screen; a non-zero place is an offset from the owner's corner,
    // or from the screen's with DS_ABSALIGN.
    switch (c.where) {
    case Expected::OverOwner: corner = CentredOver(c.owner, width, height); break;
    case Expected::OverScreen: corner = CentredOver(RECT{0, 0, 1024, 768}, width, height); break;
    case Expected::OffsetFromOwner: corner = POINT{c.owner.left + offset.left, c.owner.top + offset.top}; break;
    case Expected::OffsetFromScreen: corner = POINT{offset.left, offset.top}; break;
    }
    EXPECT_EQ(placed.left, corner.x);
    EXPECT_EQ(placed.top, corner.y);
    // Every case, including the owner near the screen's edge, must keep the dialog wholly on the
    // 1024 x 768 screen.
    EXPECT_LE(placed.right, 1024);
    EXPECT_LE(placed.bottom, 768);
}

// The last case's owner reaches near the bottom-right corner, so centring over it has to be
// clamped back onto the screen.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, DialogPlacement,
    ::testing::Values(
        PlacementCase{"AtTheOwnersOriginCentredOverIt", 0, 0, 0, true, Rect(100, 50, 600, 400), true, Expected::OverOwner},
        PlacementCase{"ElsewhereRelativeToTheOwner", 0, 10, 20, true, Rect(100, 50, 600, 400), true,
                      Expected::OffsetFromOwner},
        PlacementCase{"AbsoluteOnTheScreen", DS_ABSALIGN, 10, 20, true, Rect(100, 50, 600, 400), true,
                      Expected::OffsetFromScreen},
        PlacementCase{"CentredByItsStyle", DS_CENTER, 10, 20, true, Rect(100, 50, 600, 400), true, Expected::OverOwner},
        PlacementCase{"WithoutOwnerOverTheScreen", 0, 0, 0, false, Rect(100, 50, 600, 400), true, Expected::OverScreen},
        PlacementCase{"OverAHiddenOwnerOverTheScreen", 0, 0, 0, true, Rect(100, 50, 600, 400), false,
                      Expected::OverScreen},
        PlacementCase{"KeptOnTheScreenNearItsEdge", 0, 0, 0, true, Rect(800, 650, 200, 100), true, Expected::OverOwner}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.name); });

namespace {
// A dialog whose initialisation places it itself.
class SelfPlacedDlg : public CDialog {
public:
    SelfPlacedDlg(CWnd* owner) : CDialog(kNameDialog, owner) {}
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        // SWP_NOSIZE and SWP_NOZORDER make SetWindowPos ignore the 0 x 0 size and keep the
        // z-order, so only the corner moves.
        SetWindowPos(nullptr, 7, 9, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        return TRUE;
    }
};
} // namespace

// The host places the dialog before OnInitDialog, so the dialog's own move to 7,9 is the one that
// holds.
TEST_F(Dialogs, ADialogThatPlacesItselfWhenItStartsStaysThere)
{
    CWnd owner;
    ASSERT_TRUE(owner.Create(nullptr, "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, Rect(100, 50, 600, 400), nullptr, 0));
    SelfPlacedDlg dialog(&owner);
    const RECT placed = PlacedRect(dialog);
    EXPECT_EQ(placed.left, 7);
    EXPECT_EQ(placed.top, 9);
}
