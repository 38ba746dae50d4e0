// The form library: reading form descriptions, building a form from one, the items of its
// lists, its events and its modal display.

#include "WindowTest.h"

#include "host/win/Form.h"
#include "host/win/FormButton.h"
#include "host/win/FormComboBox.h"
#include "host/win/FormDescription.h"
#include "host/win/FormLabel.h"
#include "host/win/FormListBox.h"
#include "host/win/MessageBox.h"
#include "host/win/StepAnswerer.h"
#include "host/win/UserInput.h"
#include "host/win/WinGdi.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

TEST(FormDescription, ReadsObjectsPropertiesAndValues)
{
    // The text mixes line ends (\r\n, then \n) and holds a comment line. Its Caption joins three
    // pieces: a doubled quote standing for one quote, the code #32 for a space, and a further
    // quoted text.
    const FormObject form = ReadFormDescription(
        "object TestFrm: TTestFrm\r\n"
        "  // a comment line\n"
        "  Caption = 'It''s'#32'here'\n"
        "  Left = -12\n"
        "  Font.Name = 'Arial'\n"
        "  OnActivate = FormActivate\n"
        "  object Box: TComboBox\n"
        "    Items.Strings = (\n"
        "      'one'\n"
        "      ''\n"
        "      'three')\n"
        "  end\n"
        "end\n");
    EXPECT_EQ(form.name, "TestFrm");
    EXPECT_EQ(form.className, "TTestFrm");
    // There are four properties: the nested object is a child rather than a property, and the
    // comment line adds nothing.
    ASSERT_EQ(form.properties.size(), 4u);
    EXPECT_EQ(form.properties[0].first, "Caption");
    EXPECT_EQ(form.properties[0].second.text, "It's here");
    EXPECT_EQ(form.properties[1].second.integer, -12);
    // A dotted name is kept whole as one property name.
    EXPECT_EQ(form.properties[2].first, "Font.Name");
    EXPECT_EQ(form.properties[3].second.kind, FormValue::Kind::Identifier);
    EXPECT_EQ(form.properties[3].second.text, "FormActivate");
    ASSERT_EQ(form.children.size(), 1u);
    // The child's Items.Strings value is a list, in which the empty text stays an item of its own.
    const FormValue& items = form.children[0].properties.at(0).second;
    ASSERT_EQ(items.kind, FormValue::Kind::List);
    ASSERT_EQ(items.items.size(), 3u);
    EXPECT_EQ(items.items[1].text, "");
    EXPECT_EQ(items.items[2].text, "three");
}

TEST(FormDescription, ABadDescriptionNamesItsLine)
{
    struct Case {
        std::string text;
        const char* said;
    } cases[] = {
        {"", "line 1: 'object' expected"},
        {"object A TForm\nend\n", "line 1: 'object <name>: <class>' expected"},
        {"object A: TForm\n  Left 3\nend\n", "line 2: '=' expected after Left"},
        {"object A: TForm\n  Caption = 'open\nend\n", "line 2: a text is not closed"},
        {"object A: TForm\n  Left = 99999999999\nend\n", "line 2: a number out of range"},
        {"object A: TForm\n  Caption = #300\nend\n", "line 2: a character code above 255"},
        {"object A: TForm\n  Left = 1 2\nend\n", "line 2: unexpected text at the end of the line"},
        {"object A: TForm\n  Items = ('a'\n", "line 3: ')' is missing"},
        {"object A: TForm\n  object B: TLabel\n  end\n", "line 4: 'end' of object A is missing"},
        {"object A: TForm\nend\nobject B: TForm\nend\n", "line 3: text after the form's 'end'"},
        {"object A: TForm\n  Left = $10\nend\n", "line 2: a value cannot start with '$'"},
        {"object A: TForm\n  Items = " + std::string(40, '(') + "\nend\n", "line 2: objects or lists nested too deeply"},
    };
    for (const Case& c : cases) {
        try {
            ReadFormDescription(c.text);
            // Reaching this line means the text was accepted, and every case must be refused.
            ADD_FAILURE() << "no error for: " << c.text;
        } catch (const EReadError& error) {
            EXPECT_NE(error.Message().find(c.said), std::string::npos) << error.Message();
        }
    }
}

// A form of the tests: one of each component kind, events that count.
class TTestFrm : public TForm {
public:
    // Rows has TabOrder 0 and Pages has 1, so the tab order differs from the order the objects are
    // listed. Done's ModalResult of 1 ends a modal display with mrOk.
    static constexpr const char* kDescription = R"(object TestFrm: TTestFrm
  Left = 10
  Top = 20
  BorderStyle = bsDialog
  Caption = 'Test'
  ClientHeight = 200
  ClientWidth = 300
  Color = clBtnFace
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  OnActivate = FormActivate
  object Title: TLabel
    Left = 8
    Top = 8
    Width = 100
    Height = 17
    AutoSize = False
    Layout = tlCenter
  end
  object Pages: TComboBox
    Left = 8
    Top = 30
    Width = 100
    Height = 21
    Style = csDropDownList
    TabOrder = 1
    OnChange = PagesChange
    Items.Strings = (
      'Alpha'
      'Beta')
  end
  object Rows: TListBox
    Left = 8
    Top = 60
    Width = 100
    Height = 100
    TabOrder = 0
    OnDblClick = RowsDblClick
  end
  object Go: TButton
    Left = 120
    Top = 30
    Width = 50
    Height = 25
    Caption = 'Go'
    Hint = 'Go on'
    ShowHint = True
    TabOrder = 2
    OnClick = GoClick
  end
  object Done: TButton
    Left = 120
    Top = 60
    Width = 50
    Height = 25
    Caption = 'Done'
    ModalResult = 1
    TabOrder = 3
  end
end
)";

    // description defaults to kDescription; tests pass altered copies to see them refused.
    explicit TTestFrm(std::string_view description = kDescription) : TForm(nullptr)
    {
        // The methods are published before ReadFormText, which looks up each event name the
        // description gives, such as FormActivate, and refuses names it cannot find.
        PublishMethod("FormActivate", [this](TObject*) { events.push_back("activate"); });
        // Records the combo box's current index as it is when the event arrives.
        PublishMethod("PagesChange", [this](TObject*) { events.push_back("change " + std::to_string(Pages->ItemIndex())); });
        PublishMethod("RowsDblClick", [this](TObject*) { events.push_back("dblclick " + std::to_string(Rows->ItemIndex())); });
        // Records whether Go itself sent the click, then runs the test's hook if one is set.
        PublishMethod("GoClick", [this](TObject* sender) {
            events.push_back(sender == Go ? "go" : "go from elsewhere");
            if (onGo)
                onGo();
        });
        ReadFormText("TTestFrm", description);
        // The fields are filled only after reading has created the components. Component throws
        // EReadError for a name whose component is of another class.
        Title = &Component<TLabel>("Title");
        Pages = &Component<TComboBox>("Pages");
        Rows = &Component<TListBox>("Rows");
        Go = &Component<TButton>("Go");
        Done = &Component<TButton>("Done");
    }

    // Gives tests the same typed lookup, including the EReadError on a class mismatch.
    template <class Control> Control& Find(std::string_view name) const { return Component<Control>(name); }

    TLabel* Title;
    TComboBox* Pages;
    TListBox* Rows;
    TButton* Go;
    TButton* Done;
    std::vector<std::string> events;
    // Optional hook, run by the Go click after the event is recorded.
    std::function<void()> onGo;
};

// Plays one function per step of a modal loop.
class CallbackAnswerer : public UserAnswerer {
public:
    explicit CallbackAnswerer(std::function<bool(HWND)> step) : step_(std::move(step)) {}
    // Every message box is answered with OK.
    std::optional<int> AnswerMessageBox(const MessageBoxRecord&) override { return IDOK; }
    // Keeps each box shown, so tests can check its text, caption and owner.
    void MessageBoxShown(const MessageBoxRecord& box) override { boxes.push_back(box); }
    // Called with the modal window's handle at each step. The callback's return value is passed
    // back as the step's result.
    bool PlayStep(HWND modal) override { return step_(modal); }
    std::vector<MessageBoxRecord> boxes;

private:
    std::function<bool(HWND)> step_;
};

using FormTest = WindowTest;

TEST_F(FormTest, TheDescriptionBuildsAHiddenFormWithItsComponents)
{
    TTestFrm form;
    // Building from the description does not show the form.
    EXPECT_FALSE(form.Visible());
    EXPECT_EQ(form.Caption(), "Test");
    RECT rect;
    GetWindowRect(form.Handle(), &rect);
    EXPECT_EQ(rect.left, 10);
    EXPECT_EQ(rect.top, 20);
    // The window rectangle measures the description's ClientWidth and ClientHeight: 300 x 200.
    EXPECT_EQ(rect.right - rect.left, 300);
    EXPECT_EQ(rect.bottom - rect.top, 200);
    EXPECT_EQ(form.Color(), GetSysColor(COLOR_BTNFACE));
    // BorderStyle bsDialog gives the window the modal-frame style.
    EXPECT_NE(GetWindowLong(form.Handle(), GWL_STYLE) & static_cast<LONG>(DS_MODALFRAME), 0);
    // Five components: the label, the combo box, the list box and two buttons.
    EXPECT_EQ(form.ComponentCount(), 5);
    EXPECT_EQ(form.FindComponent("Nothing"), nullptr);
    // Pages exists but is a combo box, so asking for a button throws rather than returning null.
    EXPECT_THROW(form.Find<TButton>("Pages"), EReadError);
    EXPECT_EQ(form.Pages->Items.Count(), 2);
    // The items are loaded, but none is chosen, so the index is -1.
    EXPECT_EQ(form.Pages->ItemIndex(), -1);
    // Layout tlCenter makes the label centre its text vertically through SS_CENTERIMAGE.
    EXPECT_NE(GetWindowLong(form.Title->Handle(), GWL_STYLE) & static_cast<LONG>(SS_CENTERIMAGE), 0);
    EXPECT_EQ(form.Go->Hint(), "Go on");
    EXPECT_TRUE(form.Go->ShowHint());
    // Setting ShowHint in the description turns ParentShowHint off.
    EXPECT_FALSE(form.Go->ParentShowHint());
    EXPECT_EQ(form.Done->ModalResult(), mrOk);
    EXPECT_EQ(GetParent(form.Go->Handle()), form.Handle());
    // Child windows follow the tab order: the list box comes before the combo box.
    EXPECT_EQ(GetNextDlgTabItem(form.Handle(), nullptr, FALSE), form.Rows->Handle());
    EXPECT_EQ(GetNextDlgTabItem(form.Handle(), form.Rows->Handle(), FALSE), form.Pages->Handle());
    // Reading the description raises none of the published events.
    EXPECT_TRUE(form.events.empty());
}

TEST_F(FormTest, ADescriptionThatDoesNotFitTheFormIsRefused)
{
    const std::string base = TTestFrm::kDescription;
    // Copies the description with the first occurrence of from replaced. Each from used below
    // occurs in it.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = base;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    struct Case {
        std::string text;
        const char* said;
    } cases[] = {
        {replaced("object TestFrm: TTestFrm", "object TestFrm: TOtherFrm"), "is of TOtherFrm, not TTestFrm"},
        {replaced("Layout = tlCenter", "Colour = 3"), "property Colour does not exist"},
        {replaced("OnChange = PagesChange", "OnChange = Missing"), "no method Missing"},
        {replaced(": TListBox", ": TGrid"), "Class TGrid not found"},
        {replaced("object Go: TButton", "object Rows: TButton"), "A component named Rows already exists"},
        {replaced("AutoSize = False", "AutoSize = True"), "automatic size is not supported"},
        {replaced("Caption = 'Go'", "Caption = Go"), "a text expected"},
        {replaced("BorderStyle = bsDialog", "BorderStyle = bsRound"), "Invalid property value of BorderStyle"},
    };
    // Each case changes one thing, and the message must contain the fragment that says what. The
    // cases cover a form class other than the one ReadFormText is given, an unknown property,
    // event method or component class, a duplicate name, an unsupported AutoSize, a caption given
    // as a name, and a BorderStyle outside its values.
    for (const Case& c : cases) {
        try {
            TTestFrm form(c.text);
            ADD_FAILURE() << "no error for: " << c.said;
        } catch (const EReadError& error) {
            EXPECT_NE(error.Message().find(c.said), std::string::npos) << error.Message();
        }
    }
}

// A value that does not fit its property names the property (a control's own ones after the
// control's name) and what was wrong with it.
TEST_F(FormTest, AValueThatDoesNotFitItsPropertyNamesIt)
{
    const std::string base = TTestFrm::kDescription;
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = base;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // The Visible case adds a line instead of changing one. The Items.Strings case replaces the
    // whole three-line list with a single text.
    const struct {
        std::string text;
        const char* said;
    } cases[] = {
        {replaced("Left = 10", "Left = '10'"), "Left: a number expected"},
        {replaced("BorderStyle = bsDialog", "BorderStyle = 'bsDialog'"), "BorderStyle: a name expected"},
        {replaced("Caption = 'Test'", "Caption = 7"), "Caption: a text expected"},
        {replaced("BorderStyle = bsDialog", "BorderStyle = bsRound"), "BorderStyle: bsRound"},
        {replaced("Color = clBtnFace", "Color = clRed"), "Color: clRed"},
        {replaced("Left = 10", "Left = 10\n  Visible = Maybe"), "Visible: True or False expected"},
        {replaced("Style = csDropDownList", "Style = csSimple"), "Pages.Style: csSimple"},
        {replaced("Layout = tlCenter", "Layout = tlMiddle"), "Title.Layout: tlMiddle"},
        {replaced("Items.Strings = (\n      'Alpha'\n      'Beta')", "Items.Strings = 'Alpha'"),
         "Pages.Items.Strings: a list expected"},
        {replaced("TabOrder = 1", "TabOrder = one"), "TabOrder: a number expected"},
        {replaced("ShowHint = True", "ShowHint = Yes"), "ShowHint: True or False expected"},
        {replaced("Hint = 'Go on'", "Hint = Go"), "Hint: a text expected"},
        {replaced("OnClick = GoClick", "OnClick = 'GoClick'"), "Go event: a name expected"},
    };
    // Unlike the previous test, the whole message must match, so nothing may follow the value or
    // the fault.
    for (const auto& c : cases) {
        try {
            TTestFrm form(c.text);
            ADD_FAILURE() << "no error for: " << c.said;
        } catch (const EReadError& error) {
            EXPECT_EQ(error.Message(), std::string("Invalid property value of ") + c.said);
        }
    }
}

TEST_F(FormTest, ItemsOutsideTheListRaiseAReadableIndexError)
{
    TTestFrm form;
    TStrings& items = form.Rows->Items;
    // Add returns the index of the new item.
    EXPECT_EQ(items.Add("first"), 0);
    EXPECT_EQ(items.Add("Second"), 1);
    EXPECT_EQ(items[1], "Second");
    EXPECT_EQ(items.IndexOf("SECOND"), 1) << "the control's search does not count letter case";
    EXPECT_EQ(items.IndexOf("third"), -1);
    // An index past the end and one below 0 both throw, for reading and for Delete alike, and the
    // message gives the index asked for.
    for (int index : {2, -1}) {
        try {
            (void)items[index];
            ADD_FAILURE() << index;
        } catch (const EListError& error) {
            EXPECT_EQ(error.Message(), "List index out of bounds (" + std::to_string(index) + ")");
        }
        EXPECT_THROW(items.Delete(index), EListError);
    }
    // Deleting item 0 leaves one item, so index 0 is valid next and 5 is not.
    items.Delete(0);
    EXPECT_EQ(items.Count(), 1);
    form.Rows->SetItemIndex(0);
    EXPECT_EQ(form.Rows->ItemIndex(), 0);
    // An index outside the items clears the choice to -1 rather than throwing.
    form.Rows->SetItemIndex(5);
    EXPECT_EQ(form.Rows->ItemIndex(), -1);
    items.Clear();
    EXPECT_EQ(items.Count(), 0);
}

TEST_F(FormTest, EventsComeFromTheUserOnly)
{
    TTestFrm form;
    // The form is shown before the simulated input acts on its controls.
    ShowWindow(form.Handle(), SW_SHOW);
    form.Pages->SetItemIndex(1);
    form.Rows->Items.Add("row");
    form.Rows->SetItemIndex(0);
    EXPECT_TRUE(form.events.empty()) << "setting the current item in code raises no event";
    // Picking item 0 in the combo box raises the change with index 0. The double click on the list
    // box then reports item 0, chosen in code above.
    ASSERT_TRUE(UserPickItem(form.Pages->Handle(), 0));
    ASSERT_TRUE(UserDoubleClick(form.Rows->Handle()));
    ASSERT_TRUE(UserClick(form.Go->Handle()));
    form.Go->SetEnabled(false);
    EXPECT_FALSE(form.Go->Enabled());
    // A disabled button takes no simulated click: UserClick fails and no third event is added.
    EXPECT_FALSE(UserClick(form.Go->Handle()));
    EXPECT_EQ(form.events, (std::vector<std::string>{"change 0", "dblclick 0", "go"}));
}

TEST_F(FormTest, TheModalDisplayEndsWithTheButtonsResultOrCancel)
{
    TTestFrm form;
    // The script finds the dialog by its caption and clicks Go, which raises its event but does
    // not close the form. It then clicks Done, whose ModalResult ends the display with mrOk.
    StepAnswerer user(R"(
        dialog "Test"
        find caption "Go"
        click
        find caption "Done"
        click
    )");
    {
        ScopedUserAnswerer answering(user);
        EXPECT_EQ(form.ShowModal(), mrOk);
    }
    // Every scripted step was met.
    EXPECT_TRUE(user.Failures().empty());
    EXPECT_EQ(form.events, (std::vector<std::string>{"activate", "go"}));
    EXPECT_EQ(form.ModalResult(), mrOk);
    // The form is hidden again when its modal display ends.
    EXPECT_FALSE(form.Visible());

    // Closing the window ends the display with mrCancel.
    CallbackAnswerer closing([](HWND modal) { return PostMessage(modal, WM_CLOSE, 0, 0) != FALSE; });
    {
        ScopedUserAnswerer answering(closing);
        EXPECT_EQ(form.ShowModal(), mrCancel);
    }
    // With no answerer installed, the display writes to stderr, under the form's caption, that no
    // user answers it, and ends with mrCancel.
    testing::internal::CaptureStderr();
    EXPECT_EQ(form.ShowModal(), mrCancel);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("[Test] no user to answer it"), std::string::npos);
    // Activation runs at the start of each display, the unanswered one included.
    EXPECT_EQ(form.events.back(), "activate");
}

TEST_F(FormTest, ActivationRunsOnEachReturnToTheForm)
{
    TTestFrm form;
    int step = 0;
    CallbackAnswerer user([&](HWND modal) {
        switch (step++) {
        // A WA_ACTIVE sent to a form that is already active raises no second activation.
        case 0: SendMessage(modal, WM_ACTIVATE, WA_ACTIVE, 0); return true; // already active
        case 1: SendMessage(modal, WM_ACTIVATE, WA_INACTIVE, 0); return true;
        case 2: SendMessage(modal, WM_ACTIVATE, WA_CLICKACTIVE, 0); return true;
        default: return false;
        }
    });
    // Stderr is captured and dropped, which keeps what the display writes out of the test output.
    testing::internal::CaptureStderr();
    {
        ScopedUserAnswerer answering(user);
        form.ShowModal();
    }
    testing::internal::GetCapturedStderr();
    // One activation comes from showing the form and one from the return by click; the
    // deactivation raises none.
    EXPECT_EQ(form.events, (std::vector<std::string>{"activate", "activate"}));
    // Once the display has ended, the form is not active.
    EXPECT_FALSE(form.Active());
}

TEST_F(FormTest, TheParentWindowOwnsTheFormWhileItRuns)
{
    TTestFrm form;
    CWnd main;
    ASSERT_TRUE(main.Create(nullptr, "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 500, 400}, nullptr, 0));
    CWnd child;
    ASSERT_TRUE(child.Create("Button", "child", WS_CHILD | WS_VISIBLE, RECT{0, 0, 10, 10}, &main, 5));
    HWND owner = nullptr;
    bool ownerEnabled = true;
    // Runs inside the modal loop. It reads the owner and whether the owner is disabled while the
    // form runs, and setting the modal result then ends the loop.
    CallbackAnswerer user([&](HWND modal) {
        owner = GetWindow(modal, GW_OWNER);
        ownerEnabled = IsWindowEnabled(main.m_hWnd) != FALSE;
        form.SetModalResult(mrOk);
        return true;
    });
    ScopedUserAnswerer answering(user);
    form.SetParentWindow(child.m_hWnd); // a child stands for its top-level window
    EXPECT_EQ(form.ShowModal(), mrOk);
    // The owner is the top-level window of the child given, not the child itself.
    EXPECT_EQ(owner, main.m_hWnd);
    EXPECT_FALSE(ownerEnabled);
    // The owner is enabled again once the display ends.
    EXPECT_TRUE(main.IsWindowEnabled());
    EXPECT_EQ(GetWindow(form.Handle(), GW_OWNER), nullptr) << "owned only while it runs";
    // With the parent gone, the form itself still exists and can be shown again.
    main.DestroyWindow();
    EXPECT_TRUE(IsWindow(form.Handle()));
    EXPECT_EQ(form.ShowModal(), mrOk);
    EXPECT_EQ(owner, nullptr) << "a parent that is gone is no owner";
}

TEST_F(FormTest, AnExceptionInAHandlerIsShownAndTheDisplayGoesOn)
{
    TTestFrm form;
    // The list box has no items, so reading item 7 throws EListError inside the Go click handler.
    form.onGo = [&] { (void)form.Rows->Items[7]; };
    int step = 0;
    CallbackAnswerer user([&](HWND) {
        if (step++ == 0)
            return UserClick(form.Go->Handle());
        // While it runs the form is visible, so a second modal display is refused.
        EXPECT_THROW(form.ShowModal(), EInvalidOperation) << "a visible form cannot be made modal";
        return UserClick(form.Done->Handle());
    });
    {
        ScopedUserAnswerer answering(user);
        EXPECT_EQ(form.ShowModal(), mrOk);
    }
    // The exception became exactly one message box, with its message as the text, the form's
    // caption as the caption and the form as the owner.
    ASSERT_EQ(user.boxes.size(), 1u);
    EXPECT_EQ(user.boxes[0].text, "List index out of bounds (7)");
    EXPECT_EQ(user.boxes[0].caption, "Test");
    EXPECT_EQ(user.boxes[0].owner, form.Handle());
}

TEST_F(FormTest, TabMovesThroughTheControlsInTabOrderSkippingDisabledOnes)
{
    TTestFrm form;
    // A disabled Go is left out of the tab cycle.
    form.Go->SetEnabled(false);
    // Tab goes from the list box (0) to the combo box (1), skips Go (2, disabled), reaches Done
    // (3) and wraps back to the list box. Shift+Tab then goes back from the list box to Done.
    StepAnswerer user(R"(
        dialog "Test"
        find class ListBox
        click
        key tab
        find class ComboBox
        expect focused
        key tab
        find caption "Done"
        expect focused
        key tab
        find class ListBox
        expect focused
        key tab shift
        find caption "Done"
        expect focused
        key escape
        key enter
        find caption "Done"
        click
    )");
    {
        ScopedUserAnswerer answering(user);
        // Neither Enter nor Escape ends the form: only the click on Done does.
        EXPECT_EQ(form.ShowModal(), mrOk);
    }
    EXPECT_TRUE(user.Failures().empty()) << user.Failures().front();
    // Every scripted step was used.
    EXPECT_EQ(user.Remaining(), 0u);
}

} // namespace
