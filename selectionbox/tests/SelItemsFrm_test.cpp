// The selection dialog on its own: the form its resource builds, filling it, and every
// handler driven by the simulated user's clicks and picks.

#include "selectionbox/SelItemsFrm.h"

#include "host/win/Form.h"
#include "host/win/UserInput.h"
#include "host/win/WindowApi.h"
#include "host/win/WindowSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

// Copies a string list into a vector so that a whole list compares with EXPECT_EQ in one step and
// prints row by row when it fails. An empty list gives an empty vector.
Texts ItemsOf(const TStrings& items)
{
    Texts texts;
    for (int i = 0; i < items.Count(); ++i)
        texts.push_back(items[i]);
    return texts;
}

class SelectItemsFrmTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Windows().Reset();
        form = std::make_unique<TSelectItemsFrm>();
    }
    void TearDown() override
    {
        // The form is destroyed before the window model is reset, so its windows still exist in
        // the model while it is torn down. SetUp resets the model before building the form, so
        // handles and focus from an earlier test cannot leak in.
        form.reset();
        Windows().Reset();
    }

    // Shows the form (not modally) and activates it, as the modal display's start does.
    void Open()
    {
        ShowWindow(form->Handle(), SW_SHOW);
        Reactivate();
    }
    void Reactivate()
    {
        // WA_INACTIVE comes first because the test with an already active form shows that a second
        // WA_ACTIVE raises no event. The pair makes the activation handler run each time, which
        // returns the combo to its first main item and refills the left list.
        SendMessage(form->Handle(), WM_ACTIVATE, WA_INACTIVE, 0);
        SendMessage(form->Handle(), WM_ACTIVATE, WA_ACTIVE, 0);
    }
    // UserClick returns false for a disabled control, so this fails on a disabled button. An
    // ASSERT in a void helper returns only from the helper, and the control's name shows which
    // click failed.
    void Click(TControl* control) { ASSERT_TRUE(UserClick(control->Handle())) << control->Name(); }
    void Pick(TListControl* control, const std::string& text)
    {
        // Rows are looked up by text so that tests can name them. A missing text fails before any
        // input is sent. Unlike SetItemIndex, the simulated pick raises the change event, which is
        // what refills the left list from the combo.
        const int index = control->Items.IndexOf(text);
        ASSERT_GE(index, 0) << text;
        ASSERT_TRUE(UserPickItem(control->Handle(), index)) << text;
    }
    void DoubleClick(TListBox* list, const std::string& text)
    {
        // The row is picked first so that the double-click handler acts on that row as the current
        // one.
        Pick(list, text);
        ASSERT_TRUE(UserDoubleClick(list->Handle()));
    }
    Texts Minor() const { return ItemsOf(form->MinorList->Items); }
    Texts Selected() const { return ItemsOf(form->SelList->Items); }
    std::vector<bool> MoveButtons() const
    {
        // The order is >, >>, <, <<, the same order as the vectors of four flags that the tests
        // compare against.
        return {form->SelBtn->Enabled(), form->SelAllBtn->Enabled(), form->DeSelBtn->Enabled(),
                form->DeSelAllBtn->Enabled()};
    }
    // Display: Mode, Refresh, Depth; Panel: Width, Height; all not selected.
    void AddTwoPages()
    {
        for (const char* item : {"Mode", "Refresh", "Depth"})
            form->AddItem("Display", item, 0);
        for (const char* item : {"Width", "Height"})
            form->AddItem("Panel", item, 0);
    }

    std::unique_ptr<TSelectItemsFrm> form;
};

TEST_F(SelectItemsFrmTest, TheResourceBuildsTheHiddenFormWithItsControls)
{
    EXPECT_EQ(form->Caption(), "Select Items");
    EXPECT_FALSE(form->Visible());
    EXPECT_EQ(form->BorderStyle(), TForm::TFormBorderStyle::bsDialog);
    EXPECT_EQ(form->Left(), 353);
    EXPECT_EQ(form->Top(), 116);
    RECT client;
    GetClientRect(form->Handle(), &client);
    EXPECT_EQ(client.right, 401);
    EXPECT_EQ(client.bottom, 359);
    EXPECT_EQ(form->FontName(), "MS Sans Serif");
    EXPECT_EQ(form->FontHeight(), -11);

    struct Expected {
        TControl* control;
        int left, top, width, height;
        const char* caption;
        const char* hint;
    } expected[] = {
        {form->HeadingLabel, 8, 8, 385, 25, "", ""},
        {form->MainTitleLabel, 8, 48, 169, 17, "", ""},
        {form->SelTitleLabel, 224, 112, 169, 17, "", ""},
        {form->MinorTitleLabel, 8, 112, 169, 17, "", ""},
        {form->MainCombo, 8, 72, 169, 21, "", ""},
        {form->MinorList, 8, 136, 169, 185, "", ""},
        {form->SelList, 224, 136, 169, 185, "", ""},
        {form->SelBtn, 184, 152, 33, 33, ">", "Select Item"},
        {form->SelAllBtn, 184, 192, 33, 33, ">>", "Select All"},
        {form->DeSelBtn, 184, 232, 33, 33, "<", "Remove Item"},
        {form->DeSelAllBtn, 184, 272, 33, 33, "<<", "Remove All"},
        {form->OKBtn, 224, 328, 80, 25, "OK", ""},
        {form->CancelBtn, 312, 328, 80, 25, "Cancel", ""},
    };
    // The expected table, this count and the loop bound must change together. Components(i) must
    // also follow the resource's order, as the first check inside the loop demands.
    ASSERT_EQ(form->ComponentCount(), 13);
    for (int i = 0; i < 13; ++i) {
        const Expected& e = expected[i];
        EXPECT_EQ(&form->Components(i), e.control) << "resource order";
        RECT rect;
        GetWindowRect(e.control->Handle(), &rect);
        // GetWindowRect gives screen coordinates, so the top-left corner is moved into the form's
        // client area to compare with the resource's left and top.
        POINT corner{rect.left, rect.top};
        ScreenToClient(form->Handle(), &corner);
        EXPECT_EQ(corner.x, e.left) << e.control->Name();
        EXPECT_EQ(corner.y, e.top) << e.control->Name();
        EXPECT_EQ(rect.right - rect.left, e.width) << e.control->Name();
        EXPECT_EQ(rect.bottom - rect.top, e.height) << e.control->Name();
        EXPECT_EQ(e.control->Caption(), e.caption) << e.control->Name();
        EXPECT_EQ(e.control->Hint(), e.hint) << e.control->Name();
        // ShowHint is expected exactly where the hint text is non-empty, which in the table is the
        // four move buttons.
        EXPECT_EQ(e.control->ShowHint(), *e.hint != '\0') << e.control->Name();
    }
    EXPECT_EQ(form->OKBtn->ModalResult(), mrOk);
    EXPECT_EQ(form->CancelBtn->ModalResult(), mrCancel);
    EXPECT_EQ(form->HeadingLabel->Layout(), TLabel::TTextLayout::tlCenter);
    EXPECT_EQ(form->MainCombo->Style(), TComboBox::TComboBoxStyle::csDropDownList);
    EXPECT_EQ(form->MainCombo->ItemHeight(), 13);
    // The empty entry of the resource is gone; both lists start empty.
    EXPECT_EQ(form->MainCombo->Items.Count(), 0);
    EXPECT_EQ(form->MinorList->Items.Count(), 0);
    EXPECT_EQ(form->SelList->Items.Count(), 0);
    EXPECT_TRUE(form->MinorItemLists.empty());
    EXPECT_TRUE(form->SelParentIndexes.empty());

    // The Tab key follows the tab order of the resource.
    std::vector<HWND> order;
    HWND at = GetNextDlgTabItem(form->Handle(), nullptr, FALSE);
    // Stopping after nine steps keeps a tab order that wraps around from looping forever. Nine is
    // the count of expected tab stops, since the labels take none.
    for (int i = 0; i < 9 && at; ++i, at = GetNextDlgTabItem(form->Handle(), at, FALSE))
        order.push_back(at);
    const std::vector<HWND> expectedOrder = {
        form->MainCombo->Handle(), form->MinorList->Handle(), form->SelBtn->Handle(),
        form->SelAllBtn->Handle(), form->DeSelBtn->Handle(),  form->DeSelAllBtn->Handle(),
        form->SelList->Handle(),   form->OKBtn->Handle(),     form->CancelBtn->Handle()};
    EXPECT_EQ(order, expectedOrder);
}

TEST_F(SelectItemsFrmTest, WithNoItemsEveryMoveButtonIsDisabled)
{
    Open();
    EXPECT_EQ(form->MainCombo->Items.Count(), 0);
    EXPECT_EQ(MoveButtons(), (std::vector<bool>{false, false, false, false}));
    // A click on a disabled button is refused rather than delivered, so the handler never runs.
    EXPECT_FALSE(UserClick(form->SelBtn->Handle())); // a disabled button cannot be pressed
    Click(form->OKBtn);
    EXPECT_EQ(form->ModalResult(), mrOk);
    EXPECT_EQ(form->SelectedRowCount(), 0);
}

TEST_F(SelectItemsFrmTest, TheDialogOpensOnTheFirstMainItemAndOnlyAUserPickChangesIt)
{
    AddTwoPages();
    EXPECT_TRUE(Minor().empty()) << "adding does not fill the left list";
    Open();
    EXPECT_EQ(ItemsOf(form->MainCombo->Items), (Texts{"Display", "Panel"}));
    EXPECT_EQ(form->MainCombo->ItemIndex(), 0);
    EXPECT_EQ(Minor(), (Texts{"Mode", "Refresh", "Depth"}));
    EXPECT_EQ(form->MinorList->ItemIndex(), 0);
    EXPECT_EQ(MoveButtons(), (std::vector<bool>{true, true, false, false}));

    // Setting the index from code raises no change event, so the left list keeps Display's items
    // until a user pick of Panel.
    form->MainCombo->SetItemIndex(1); // in code: no change event
    EXPECT_EQ(Minor(), (Texts{"Mode", "Refresh", "Depth"}));
    Pick(form->MainCombo, "Panel");
    EXPECT_EQ(Minor(), (Texts{"Width", "Height"}));
    EXPECT_EQ(form->MinorList->ItemIndex(), 0);
}

TEST_F(SelectItemsFrmTest, AddItemKeepsOneUnselectedEntryAndMovesOnSelection)
{
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, std::int32_t>> adds; // minor items under main "A"
        Texts left;
        Texts right;
    } cases[] = {
        {"twice not selected", {{"x", 0}, {"x", 0}}, {"x"}, {}},
        {"selected from the start", {{"x", 1}}, {}, {"x"}},
        {"first 0, then 1", {{"x", 0}, {"y", 0}, {"x", 1}}, {"y"}, {"x"}},
        {"first 1, then 0", {{"x", 1}, {"x", 0}}, {"x"}, {"x"}},
        {"1 twice: the right list only is not searched", {{"x", 1}, {"x", 1}}, {}, {"x", "x"}},
        {"2 and -1 are not selected", {{"x", 2}, {"y", -1}}, {"x", "y"}, {}},
    };
    // Each case builds a new form, and the assignment destroys the previous one. The window model
    // is not reset between cases.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form = std::make_unique<TSelectItemsFrm>();
        for (const auto& [minor, selected] : c.adds)
            form->AddItem("A", minor, selected);
        Open();
        EXPECT_EQ(Minor(), c.left);
        EXPECT_EQ(Selected(), c.right);
        // Every add is under "A", the only main item, at index 0. So each selected row's parent
        // index is 0, and only one minor list exists. The case with 1 twice shows that a selected
        // item is added to the right list without looking for an existing copy.
        EXPECT_EQ(form->SelParentIndexes, std::vector<std::int32_t>(c.right.size(), 0));
        EXPECT_EQ(form->MinorItemLists.size(), 1u);
    }
}

TEST_F(SelectItemsFrmTest, MainItemsThatDifferInLetterCaseAreOneEntry)
{
    form->AddItem("Display", "Mode", 0);
    form->AddItem("DISPLAY", "Depth", 0);
    // Main items compare without regard to letter case and keep the first spelling. Minor items
    // compare exactly, so "mode" is a separate entry.
    form->AddItem("Display", "mode", 0); // minor items compare exactly
    Open();
    EXPECT_EQ(ItemsOf(form->MainCombo->Items), (Texts{"Display"}));
    EXPECT_EQ(Minor(), (Texts{"Mode", "Depth", "mode"}));
}

TEST_F(SelectItemsFrmTest, ARemovedItemGoesToTheEndOfItsMainItemsList)
{
    form->AddItem("Display", "Mode", 0);
    form->AddItem("Display", "Refresh", 1);
    form->AddItem("Display", "Depth", 0);
    Open();
    EXPECT_EQ(Selected(), (Texts{"Refresh"}));
    EXPECT_EQ(MoveButtons(), (std::vector<bool>{true, true, true, true}));
    Pick(form->SelList, "Refresh");
    Click(form->DeSelBtn);
    // The removed item is appended to its main item's list instead of returning to its old place
    // between Mode and Depth.
    EXPECT_EQ(Minor(), (Texts{"Mode", "Depth", "Refresh"}));
    EXPECT_TRUE(Selected().empty());
    EXPECT_EQ(form->SelList->ItemIndex(), -1) << "removing the only row leaves no row current";
    EXPECT_EQ(MoveButtons(), (std::vector<bool>{true, true, false, false}));
}

TEST_F(SelectItemsFrmTest, SelectAndRemoveButtonsMoveTheCurrentRow)
{
    AddTwoPages();
    Open();
    Pick(form->MinorList, "Refresh");
    Click(form->SelBtn);
    EXPECT_EQ(Minor(), (Texts{"Mode", "Depth"}));
    EXPECT_EQ(form->MinorItemLists[0], (Texts{"Mode", "Depth"}));
    EXPECT_EQ(Selected(), (Texts{"Refresh"}));
    EXPECT_EQ(form->SelList->ItemIndex(), 0);
    EXPECT_EQ(form->MinorList->ItemIndex(), 0);

    DoubleClick(form->MinorList, "Depth");
    Pick(form->MainCombo, "Panel");
    DoubleClick(form->MinorList, "Height");
    EXPECT_EQ(Selected(), (Texts{"Refresh", "Depth", "Height"}));
    // For each selected row, the index of its main item in the combo: Display is 0, Panel is 1.
    EXPECT_EQ(form->SelParentIndexes, (std::vector<std::int32_t>{0, 0, 1}));
    EXPECT_EQ(form->SelList->ItemIndex(), 2);

    // Removing a middle row makes the last row current, not the one after it.
    Pick(form->SelList, "Depth");
    // With three rows and row 1 removed, two remain and the current index stays 1. That index now
    // points at Height, which is the last row.
    Click(form->DeSelBtn);
    EXPECT_EQ(Selected(), (Texts{"Refresh", "Height"}));
    EXPECT_EQ(form->SelList->ItemIndex(), 1);
    EXPECT_EQ(Minor(), (Texts{"Width"})) << "Depth's main item is not the current one";
    // Depth's stored list gets Depth back, {Mode} becoming {Mode, Depth}, even though the left
    // list is showing Panel's items.
    EXPECT_EQ(form->MinorItemLists[0], (Texts{"Mode", "Depth"}));

    DoubleClick(form->SelList, "Height"); // its main item is current: the left list is refreshed
    EXPECT_EQ(Minor(), (Texts{"Width", "Height"}));
    EXPECT_EQ(Selected(), (Texts{"Refresh"}));

    // No current row: the buttons do nothing.
    form->MinorList->SetItemIndex(-1);
    Click(form->SelBtn);
    form->SelList->SetItemIndex(-1);
    Click(form->DeSelBtn);
    EXPECT_EQ(Minor(), (Texts{"Width", "Height"}));
    EXPECT_EQ(Selected(), (Texts{"Refresh"}));
}

TEST_F(SelectItemsFrmTest, SelectAllAndRemoveAllKeepTheOrder)
{
    AddTwoPages();
    Open();
    Pick(form->MinorList, "Refresh");
    Click(form->SelBtn);
    Pick(form->MainCombo, "Panel");
    Click(form->SelAllBtn);
    EXPECT_EQ(Selected(), (Texts{"Refresh", "Width", "Height"}));
    EXPECT_EQ(form->SelList->ItemIndex(), 2) << "the last selected row is current";
    EXPECT_TRUE(Minor().empty());
    EXPECT_TRUE(form->MinorItemLists[1].empty());
    EXPECT_EQ(MoveButtons(), (std::vector<bool>{false, false, true, true}));

    Click(form->DeSelAllBtn);
    EXPECT_TRUE(Selected().empty());
    EXPECT_TRUE(form->SelParentIndexes.empty());
    // Remove All returns the rows in order, each to the end of its own main item's list. Refresh
    // follows Mode and Depth under Display, while Width and Height refill Panel.
    EXPECT_EQ(form->MinorItemLists[0], (Texts{"Mode", "Depth", "Refresh"}));
    EXPECT_EQ(Minor(), (Texts{"Width", "Height"})) << "the current main item's list is shown refreshed";
    EXPECT_EQ(MoveButtons(), (std::vector<bool>{true, true, false, false}));
}

TEST_F(SelectItemsFrmTest, ReactivationReturnsToTheFirstMainItemAndKeepsTheSelection)
{
    AddTwoPages();
    Open();
    Pick(form->MainCombo, "Panel");
    Click(form->SelBtn);
    EXPECT_EQ(Selected(), (Texts{"Width"}));
    SendMessage(form->Handle(), WM_ACTIVATE, WA_ACTIVE, 0); // already active: no event
    EXPECT_EQ(form->MainCombo->ItemIndex(), 1);
    // A real deactivate and activate runs the handler again. It resets the combo to index 0 and
    // refills the left list, while the right list keeps Width.
    Reactivate();
    EXPECT_EQ(form->MainCombo->ItemIndex(), 0);
    EXPECT_EQ(Minor(), (Texts{"Mode", "Refresh", "Depth"}));
    EXPECT_EQ(Selected(), (Texts{"Width"}));
}

TEST_F(SelectItemsFrmTest, SelectedRowsAreReadWithTheirMainItem)
{
    AddTwoPages();
    // With a selected flag of 1, Depth goes straight into the right list under Panel, so it is row
    // 0 without the form ever being shown.
    form->AddItem("Panel", "Depth", 1);
    std::string text;
    std::string main;
    // Returns the row's text together with its main item's text, which is found through the row's
    // parent index.
    form->GetSelectedRow(0, text, main);
    EXPECT_EQ(text, "Depth");
    EXPECT_EQ(main, "Panel");
    for (int row : {1, -1}) {
        try {
            form->GetSelectedRow(row, text, main);
            FAIL() << "no index error for row " << row;
        } catch (const EListError& error) {
            // Both one past the end and -1 throw, and the message carries the index that was asked
            // for.
            EXPECT_EQ(error.Message(), "List index out of bounds (" + std::to_string(row) + ")");
        }
    }
    EXPECT_EQ(text, "Depth") << "a failed read changes nothing";
}

} // namespace
