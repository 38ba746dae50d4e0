// Titles and links, and the error line that replaces a control whose value cannot be shown.

#include "ItemTest.h"

#include <sstream>

#include "host/win/UserInput.h"
#include "imageeditor/ui/CEditHexFeature.h"
#include "imageeditor/ui/CExceptionStatic.h"
#include "imageeditor/ui/CLinkFeature.h"
#include "imageeditor/ui/CStaticFeatures.h"
#include "imageeditor/ui/CZulButton.h"
#include "imageeditor/ui/CZulTitleStatic.h"

namespace {

using TitleAndLinkTest = ItemTest;

TEST_F(TitleAndLinkTest, TitlesAndLinksHaveNoSettings)
{
    CStaticFeatures title("Panel", 1);
    const Phrase_String caption("Go");
    CLinkFeature link(caption, "Main\\Sub", nullptr);
    // Both items are checked through the CGUIFeatures base. After they create a control and read,
    // neither writes a settings line, names a setting or reports a change.
    for (CGUIFeatures* item : {static_cast<CGUIFeatures*>(&title), static_cast<CGUIFeatures*>(&link)}) {
        item->CreateControl(view);
        item->ReadValue(context);
        std::ostringstream out;
        item->WriteSettings(context, out);
        EXPECT_EQ(out.str(), "");
        EXPECT_EQ(item->GetSettingName(), "");
        EXPECT_FALSE(item->IsModified(&context));
    }
    // The title item's control is a CZulTitleStatic, drawn bold.
    auto* titleWindow = dynamic_cast<CZulTitleStatic*>(title.GetControl());
    ASSERT_NE(titleWindow, nullptr);
    EXPECT_TRUE(titleWindow->IsBold());
}

TEST_F(TitleAndLinkTest, TheLinkButtonLeadsToItsTarget)
{
    const Phrase_String caption("Go");
    const Phrase_String help("Goes there");
    CLinkFeature link(caption, "Main\\Sub", &help);
    link.CreateControl(view);
    CWnd* button = link.GetControl();
    EXPECT_EQ(button->GetWindowText(), "Go");
    // The button fills a 20-pixel row from 35 to 55, the same place the error line takes in the
    // tests below.
    const RECT place = PlaceOf(*button);
    EXPECT_EQ(place.top, 35);
    EXPECT_EQ(place.bottom, 55);
    // The simulated click must reach the button, and the view then records exactly one page
    // change, to the link's target path.
    ASSERT_TRUE(UserClick(button->m_hWnd));
    ASSERT_EQ(view.pages.size(), 1u);
    EXPECT_EQ(view.pages[0], "Main\\Sub");
}

class ErrorLineTest : public ItemTest {
protected:
    // An item whose value cannot be read, shown as the page shows it.
    void ShowFailing(const char* symbol)
    {
        const Phrase_String label("Broken");
        // The item is held in a member so each test can inspect it after ShowFailing returns.
        item = std::make_unique<CEditHexFeature>(symbol, label, nullptr);
        item->CreateControl(view);
        // ReadValue must throw for this symbol. The catch hands the error's source, description
        // and kind name to ShowError, and reaching FAIL means the symbol was found.
        try {
            item->ReadValue(context);
            FAIL() << symbol << " was read";
        } catch (const Except_Base& e) {
            item->ShowError(view, e.GetSource(), e.GetDescription(), e.GetName());
        }
    }

    std::unique_ptr<CEditHexFeature> item;
};

TEST_F(ErrorLineTest, AMissingSymbolShowsItsErrorInPlaceOfTheControl)
{
    ShowFailing("$missing");
    auto* line = dynamic_cast<CExceptionStatic*>(item->GetControl());
    ASSERT_NE(line, nullptr);
    // The line's caption leaves out the kind name, which the help text carries after "Error:".
    EXPECT_EQ(line->GetCaption(), "Error:  $missing : Unable to find symbol.");
    EXPECT_EQ(item->GetHelpText(), "Error:Missing Symbol  $missing : Unable to find symbol.");
    // The error line takes control ID 201 and the row from 35 to 55, the view counts one page
    // error, and the item reports its error as shown.
    EXPECT_EQ(line->GetDlgCtrlID(), 201);
    const RECT place = PlaceOf(*line);
    EXPECT_EQ(place.top, 35);
    EXPECT_EQ(place.bottom, 55);
    EXPECT_EQ(view.pageErrors, 1);
    EXPECT_TRUE(item->IsErrorShown());
    // The label stays with its text.
    EXPECT_EQ(item->GetLabel().GetCaption(), "Broken");
}

TEST_F(ErrorLineTest, AnItemInErrorWritesNothingAndIsNeverModified)
{
    ShowFailing("$tail");
    // With its error shown, the item reports no change and WriteValue returns without throwing.
    EXPECT_FALSE(item->IsModified(&context));
    EXPECT_NO_THROW(item->WriteValue(context));
}

TEST_F(ErrorLineTest, ShownAgainTheItemShowsItsErrorLineAgain)
{
    ShowFailing("$missing");
    // After the control is destroyed and created again, ReadValue is called outside a try, so
    // reading an item whose error is shown must not throw. It must also bring back a live error
    // line with the same caption.
    item->DestroyControl();
    view.SetPageTitle("Page");
    item->CreateControl(view);
    item->ReadValue(context);
    auto* line = dynamic_cast<CExceptionStatic*>(item->GetControl());
    ASSERT_NE(line, nullptr);
    ASSERT_TRUE(line->GetSafeHwnd());
    EXPECT_EQ(line->GetCaption(), "Error:  $missing : Unable to find symbol.");
}

} // namespace
