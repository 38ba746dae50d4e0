/*
 * Drives the Multiple Mode page of the sheet through scripted user steps. It checks what the page
 * shows, which reports and workbooks it writes to the working directory, and what it stores in the
 * platform context. Each test builds a Playbook whose steps run in order, then hands it to Run
 * with one of the fixture's platform lists (shipped_, filtered_ or systems_). Message boxes raised
 * along the way are collected in user.boxes, and launches are counted in launches_. While the
 * Custom Modes dialog is open, steps receive that dialog's handle, so Type and Click address its
 * controls; ClickOnPage reaches the page itself through InMulti.
 */
#include "PageFixture.h"

#include "bandwidth/MultiCustom.h"

#include <filesystem>

namespace {
// Types the text into the edit; an empty text empties it.
Playbook::Step Type(int id, const char* text)
{
    // A non-empty text is typed as a user would, so the edit's own limits apply, as the
    // five-character test below relies on. An empty text cannot be typed, so the edit is emptied
    // directly.
    return [id, text](HWND dialog) {
        HWND edit = ::GetDlgItem(dialog, id);
        if (*text)
            ASSERT_TRUE(UserTypeText(edit, text, true));
        else
            SetWindowText(edit, "");
    };
}
// Clicks the control with this id inside whatever window the step is given, which is the Custom
// Modes dialog while that dialog is open.
Playbook::Step Click(int id)
{
    return [id](HWND dialog) { ASSERT_TRUE(UserClick(::GetDlgItem(dialog, id))); };
}

class MultiModePage : public VymSheetTest {
protected:
    // Ignores the handle it receives and resolves the id on the page through InMulti, so it works
    // whichever window is active, including the click that opens Custom Modes.
    Playbook::Step ClickOnPage(int id)
    {
        return [this, id](HWND) { ASSERT_TRUE(UserClick(InMulti(id))); };
    }
    // Steps that add one custom mode in the open Custom Modes dialog.
    static void AddMode(Playbook& user, const char* h, const char* v, const char* ht, const char* vt, const char* rr,
                        const char* clock, const char* scan)
    {
        // Fills the six edits and then the scan type, and clicks Add last, so each call queues
        // exactly one Add attempt whose refusal, if any, shows as one box.
        user.Then(Type(IDC_CUSTOM_HACTIVE, h))
            .Then(Type(IDC_CUSTOM_VACTIVE, v))
            .Then(Type(IDC_CUSTOM_HTOTAL, ht))
            .Then(Type(IDC_CUSTOM_VTOTAL, vt))
            .Then(Type(IDC_CUSTOM_RR, rr))
            .Then(Type(IDC_CUSTOM_DOTCLOCK, clock))
            .Then([scan](HWND dialog) {
                // An empty scan clears the combo with CB_SETCURSEL -1, leaving Add with no scan
                // type; that is what produces the "Please select a Scan Type" box.
                if (*scan)
                    Pick(::GetDlgItem(dialog, IDC_CUSTOM_SCAN), scan);
                else
                    SendMessage(::GetDlgItem(dialog, IDC_CUSTOM_SCAN), CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
            })
            .Then(Click(IDC_CUSTOM_ADD));
    }
};

TEST_F(MultiModePage, TheFirstPageTakesOverTheSheetButtonsAndFillsItsListsFromTheShippedData)
{
    Playbook user;
    user.Then([this](HWND) {
            // The page takes over the sheet buttons: OK is hidden, Cancel reads Close, and the big
            // and small icons are the same non-null handle.
            EXPECT_FALSE(Shown(::GetDlgItem(*sheet_, IDOK)));
            EXPECT_EQ(TextOf(::GetDlgItem(*sheet_, IDCANCEL)), "Close");
            EXPECT_NE(sheet_->GetIcon(TRUE), nullptr);
            EXPECT_EQ(sheet_->GetIcon(FALSE), sheet_->GetIcon(TRUE));
            EXPECT_EQ(Items(InMulti(IDC_COLOR)), (std::vector<std::string>{"32", "16"}));
            EXPECT_EQ(Items(InMulti(IDC_GFX_CLOCK)), (std::vector<std::string>{"200 Mhz", "400 Mhz"}));
            EXPECT_EQ(Items(InMulti(IDC_DISPLAY_CLOCK)), (std::vector<std::string>{"400 MHz"}));
            EXPECT_EQ(Items(InMulti(IDC_DISPLAY2)), (std::vector<std::string>{"HDMI"}));
            // The isochronous controls start hidden for the shipped platform; the streamed id
            // tells which one failed.
            for (int id : {IDC_ISOCH, IDC_TIMESLOTS, IDC_TIMESLOTS_LABEL})
                EXPECT_FALSE(Shown(InMulti(id))) << id;
            // The platform list must not carry the WS_VSCROLL style bit.
            EXPECT_EQ(GetWindowLong(InMulti(IDC_PLATFORM), GWL_STYLE) & WS_VSCROLL, 0);
        })
        .Then(Close());
    EXPECT_EQ(Run(shipped_, user), IDCANCEL);
}

TEST_F(MultiModePage, CalculateTextWritesTheReportOfTheChosenDisplaysAndCanRunTwice)
{
    Playbook user;
    // Calculating twice must work both times: no box, two launches, and the second run simply
    // overwrites the same file.
    user.Then(ClickOnPage(IDC_CALCULATE_TEXT)).Then(ClickOnPage(IDC_CALCULATE_TEXT)).Then(Close());
    Run(shipped_, user);
    EXPECT_TRUE(user.boxes.empty());
    EXPECT_EQ(launches_, 2u);
    // The file name comes from the mode set of the chosen displays, here RB and HDMI(+RB), and the
    // file lands in the working directory.
    const std::string report = ReadFile("RB & HDMI(+RB).txt");
    ASSERT_FALSE(report.empty());
    // rfind with start position 0 can only match at the beginning, so this checks that the report
    // opens with that header line.
    EXPECT_EQ(report.rfind("QUARN SECRET\r\n", 0), 0u);
    EXPECT_NE(report.find("Display 1:\t\tDisplay 1 - Integrated LVDS\r\n"), std::string::npos);
    EXPECT_NE(report.find("Display 2:\t\tDisplay 2 - HDMI\r\n"), std::string::npos);
    EXPECT_NE(report.find("Operating System:\tWindows 7\r\n"), std::string::npos);
    EXPECT_NE(report.find("Color Depth:\t\t32\r\n"), std::string::npos);
    // The golden report of the shipped case is what the page writes.
    EXPECT_EQ(report, ReadFile(std::string(KIT_TEST_DATA) + "/RB & HDMI(+RB).txt"));
}

TEST_F(MultiModePage, TheChosenColourDepthGoesIntoTheReport)
{
    Playbook user;
    user.Then([this](HWND) { Pick(InMulti(IDC_COLOR), "16"); })
        .Then(ClickOnPage(IDC_CALCULATE_TEXT))
        .Then(Close());
    Run(shipped_, user);
    EXPECT_NE(ReadFile("RB & HDMI(+RB).txt").find("Color Depth:\t\t16\r\n"), std::string::npos);
    // The pick reaches the engine: the plane C mode in the first platform's context holds 16 after
    // the calculation.
    EXPECT_EQ(shipped_.GetPlatform(0)->GetContext()->pDisplayParameters->pModePlaneC->iBpp, 16u);
}

TEST_F(MultiModePage, APlatformWithoutDisplaysReportsOnlyTheCustomModes)
{
    Playbook user;
    user.Then(ClickOnPage(IDC_CUSTOM_MODES));
    // A dot clock of 85 with progressive scan gives the stored line shown below.
    AddMode(user, "1366", "768", "1792", "798", "60", "85", "p");
    user.Then(Click(IDOK)).Then(ClickOnPage(IDC_CALCULATE_TEXT)).Then(Close());
    Run(filtered_, user);
    // Each added mode is stored as one newline-ended line of the form HxVxHTxVT@RR:clock:scan.
    EXPECT_EQ(multi.CustomModes(), "1366x768x1792x798@60:85:p\n");
    const std::string report = ReadFile("output.txt");
    ASSERT_FALSE(report.empty());
    // Display 2 has no mode, so it reads 0x0x0, and display 1 is the custom mode's width, height
    // and refresh.
    EXPECT_NE(report.find("Display 1: 1366x768x60, Display 2: 0x0x0"), std::string::npos);
    // The two positions are equal only if the first "Display 1:" header line has an empty name
    // after the dash, since this platform lists no displays.
    EXPECT_EQ(report.find("Display 1:\t\t"), report.find("Display 1:\t\tDisplay 1 - \r\n"));
}

TEST_F(MultiModePage, APlatformWithoutReportsWritesNothingAndSaysNothing)
{
    Playbook user;
    user.Then([this](HWND) { Pick(InMulti(IDC_PLATFORM), "Three"); })
        .Then(ClickOnPage(IDC_CALCULATE_TEXT))
        .Then(Close());
    Run(filtered_, user);
    EXPECT_TRUE(user.boxes.empty());
    EXPECT_EQ(launches_, 0u);
    // An empty working directory after the run shows that no report and no workbook were written.
    EXPECT_TRUE(std::filesystem::is_empty(std::filesystem::current_path()));
}

TEST_F(MultiModePage, APlatformWithoutColourDepthsIsRefusedByBothCalculations)
{
    Playbook user;
    user.Then([this](HWND) { Pick(InMulti(IDC_PLATFORM), "Nine"); })
        .Then(ClickOnPage(IDC_CALCULATE_TEXT))
        .Then(ClickOnPage(IDC_CALCULATE_EXCEL))
        .Then(Close());
    Run(filtered_, user);
    // Each calculation refuses on its own, so there are two identical boxes and nothing is
    // launched or written.
    ASSERT_EQ(user.boxes.size(), 2u);
    for (const MessageBoxRecord& box : user.boxes) {
        EXPECT_EQ(box.text, "The platform Nine has no color depth: its data lists no colors, so nothing can be "
                            "calculated.");
        EXPECT_EQ(box.caption, "ERROR");
        EXPECT_EQ(box.style, MB_OK | MB_ICONEXCLAMATION);
    }
    EXPECT_EQ(launches_, 0u);
    EXPECT_TRUE(std::filesystem::is_empty(std::filesystem::current_path())) << "no report was written";
}

TEST_F(MultiModePage, ThePlatformIdAloneSetsTheOperatingSystemAndTheVideoFlags)
{
    struct Case {
        const char* platform;
        const char* os; // a system chosen in the list, which the calculation does not read
        OsAndVideo expected;
    };
    // Each case picks a platform, optionally an OS, calculates, and records the resulting OS index
    // and video flags. Six with and without "Other" must match, because the OS list is not read.
    const Case cases[] = {
        {"Four", "Vista", {0, 0, true, false}}, // platforms 4 and 5 run the first system
        {"Five", nullptr, {0, 0, true, false}},
        {"Six", nullptr, {2, 0, true, false}},  // a graphics clock list: system 2
        {"Six", "Other", {2, 0, true, false}},
        {"Eleven", nullptr, {2, 0, false, true}}, // from platform 11 on: the sprite, no overlay
        {"Ten", nullptr, {0, 0, true, false}},  // no graphics clock list: the system stays
    };
    std::vector<OsAndVideo> found;
    Playbook user;
    for (const Case& c : cases)
        user.Then([this, &c, &found](HWND) {
            Pick(InMulti(IDC_PLATFORM), c.platform);
            if (c.os)
                Pick(InMulti(IDC_OS), c.os);
            ASSERT_TRUE(UserClick(InMulti(IDC_CALCULATE_TEXT)));
            // The platform is looked up by name in systems_, because each case changes a different
            // platform's context.
            found.push_back(OsAndVideoOf(*PlatformNamed(systems_, c.platform)->GetContext()));
        });
    user.Then(Close());
    Run(systems_, user);
    EXPECT_TRUE(user.boxes.empty());
    ASSERT_EQ(found.size(), std::size(cases));
    for (std::size_t i = 0; i < found.size(); ++i)
        EXPECT_EQ(found[i], cases[i].expected) << cases[i].platform << " " << (cases[i].os ? cases[i].os : "-");
}

TEST_F(MultiModePage, TheIsochronousAndClockChoicesGoIntoTheContext)
{
    Playbook user;
    user.Then([this](HWND) {
            Pick(InMulti(IDC_TIMESLOTS), "18");
            // After this single click, the context holds isochronous support off and the
            // BW_COMPONENT_ISOCH bit clear, while the timeslot choice 18 is still stored.
            ASSERT_TRUE(UserClick(InMulti(IDC_ISOCH)));
            Pick(InMulti(IDC_MEM_FREQ), "533 MHz");
            Pick(InMulti(IDC_GFX_CLOCK), "250 MHz");
        })
        .Then(ClickOnPage(IDC_CALCULATE_TEXT))
        .Then(Close());
    Run(filtered_, user);
    const BW_CONTEXT& context = *filtered_.GetPlatform(0)->GetContext();
    EXPECT_EQ(context.pPlatformParameters->bIsochSupported, 0);
    EXPECT_EQ(context.iComponentControl & BW_COMPONENT_ISOCH, 0u);
    EXPECT_EQ(context.pPlatformParameters->iIsochTimeslots, 18);
    EXPECT_EQ(context.pPlatformParameters->iMemFrequency, 533);
    EXPECT_EQ(context.pPlatformParameters->iCoreClock, 250);
    // No pixel clock is chosen here; both pipes read 200 after the calculation.
    EXPECT_EQ(context.pPlatformParameters->iPixelClockPipeA, 200);
    EXPECT_EQ(context.pPlatformParameters->iPixelClockPipeB, 200);
}

TEST_F(MultiModePage, EscapeOnEitherCalculationPageClosesTheSheetAndWritesNoReport)
{
    // The Multiple Mode page's "Calculate (Text)" has the id of Cancel; Escape is the sheet's.
    struct Case {
        const char* page;
        int focus;
    } cases[] = {
        {"Multiple Mode", IDC_PLATFORM},
        {"Multiple Mode", IDC_CALCULATE_TEXT},
        {"Single Mode", IDC_PLATFORM},
        {"Single Mode", IDC_DISPLAY_SETTINGS},
    };
    for (const Case& c : cases) {
        // SCOPED_TRACE names the page and the focused id in every failure of this iteration; each
        // iteration uses a fresh Playbook and Run.
        SCOPED_TRACE(std::string(c.page) + ", focus on " + std::to_string(c.focus));
        Playbook user;
        user.Then(ShowPage(c.page)).Then([this, c](HWND modal) {
            CPropertyPage* page = sheet_->GetActivePage();
            ASSERT_NE(page, nullptr);
            ::SetFocus(::GetDlgItem(page->m_hWnd, c.focus));
            // Escape goes to whichever control has focus, including the page's Calculate button
            // that shares Cancel's id. The check is that the sheet closes and no calculation runs.
            ASSERT_TRUE(UserPressKey(VK_ESCAPE));
            const WindowState* state = Windows().Find(modal);
            ASSERT_NE(state, nullptr);
            // The sheet's recorded modal result must be IDCANCEL right after the key press.
            EXPECT_EQ(state->modalResult, std::optional<int>(IDCANCEL)) << "the key closed the sheet";
        });
        EXPECT_EQ(Run(shipped_, user), IDCANCEL);
        EXPECT_TRUE(user.boxes.empty());
        EXPECT_EQ(launches_, 0u);
        EXPECT_TRUE(std::filesystem::is_empty(std::filesystem::current_path())) << "no report was written";
    }
}

TEST_F(MultiModePage, CustomModesRefuseBadFieldsAndPersistBetweenDialogRuns)
{
    Playbook user;
    user.Then(ClickOnPage(IDC_CUSTOM_MODES));
    // A dot clock of 0 is refused. The box appears, focus returns to the dot clock edit and the
    // list stays empty.
    AddMode(user, "1366", "768", "1792", "798", "60", "0", "p");
    user.Then([](HWND dialog) {
        EXPECT_EQ(::GetFocus(), ::GetDlgItem(dialog, IDC_CUSTOM_DOTCLOCK));
        EXPECT_EQ(SendMessage(::GetDlgItem(dialog, IDC_CUSTOM_LIST), LB_GETCOUNT, 0, 0), 0);
    });
    // An empty HActive gives the second box and an unselected scan type gives the third; neither
    // adds a line.
    AddMode(user, "", "768", "1792", "798", "60", "85", "p");
    AddMode(user, "1366", "768", "1792", "798", "60", "85", "");
    AddMode(user, "1366", "768", "1792", "798", "60", "85", "p");
    // After a successful Add, the edits and the scan selection are cleared and focus goes back to
    // HActive, ready for the next mode.
    user.Then([](HWND dialog) {
        EXPECT_EQ(TextOf(::GetDlgItem(dialog, IDC_CUSTOM_HACTIVE)), "");
        EXPECT_EQ(SendMessage(::GetDlgItem(dialog, IDC_CUSTOM_SCAN), CB_GETCURSEL, 0, 0), CB_ERR);
        EXPECT_EQ(::GetFocus(), ::GetDlgItem(dialog, IDC_CUSTOM_HACTIVE));
    });
    AddMode(user, "800", "600", "1056", "628", "60", "40", "i");
    user.Then(Click(IDOK));
    // A second run shows the lines; Cancel discards a removal.
    user.Then(ClickOnPage(IDC_CUSTOM_MODES))
        .Then([](HWND dialog) {
            HWND list = ::GetDlgItem(dialog, IDC_CUSTOM_LIST);
            // Reopening the dialog shows both stored lines, so the modes persist between runs of
            // the dialog.
            EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 2);
            ASSERT_TRUE(UserPickItem(list, 0));
        })
        .Then(Click(IDC_CUSTOM_REMOVE))
        .Then(Click(IDCANCEL))
        .Then(Close());
    Run(shipped_, user);
    ASSERT_EQ(user.boxes.size(), 3u);
    // The zero dot clock gives "a Integer" and the empty field "an Integer", so the texts are
    // compared exactly.
    EXPECT_EQ(user.boxes[0].text, "Please enter a Integer > 0");
    EXPECT_EQ(user.boxes[1].text, "Please enter an Integer > 0");
    EXPECT_EQ(user.boxes[2].text, "Please select a Scan Type");
    EXPECT_EQ(user.boxes[0].style, static_cast<UINT>(MB_OK));
    // Cancel discarded the removal, so both modes remain in the order they were added.
    EXPECT_EQ(multi.CustomModes(), "1366x768x1792x798@60:85:p\n800x600x1056x628@60:40:i\n");
}

TEST_F(MultiModePage, RemoveSelectsTheLineAtTheSamePlaceOrTheNewLastAndDoesNothingWithoutASelection)
{
    MultiCustom dialog(nullptr);
    // Lines end in \r\n or \n and the blank line is dropped, so three modes load.
    dialog.modes = "1x1x1x1@1:1:p\r\n2x2x2x2@2:2:p\n\n3x3x3x3@3:3:i";
    Playbook user;
    user.Then([](HWND modal) {
            HWND list = ::GetDlgItem(modal, IDC_CUSTOM_LIST);
            ASSERT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 3);
            // Remove without a selection leaves all three lines.
            ASSERT_TRUE(UserClick(::GetDlgItem(modal, IDC_CUSTOM_REMOVE)));
            EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 3);
            ASSERT_TRUE(UserPickItem(list, 2));
            // Removing the last line (index 2) selects the new last line, index 1.
            ASSERT_TRUE(UserClick(::GetDlgItem(modal, IDC_CUSTOM_REMOVE)));
            EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 1);
            ASSERT_TRUE(UserPickItem(list, 0));
            ASSERT_TRUE(UserClick(::GetDlgItem(modal, IDC_CUSTOM_REMOVE)));
            EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 0);
            // Every edit takes at most 5 characters.
            ASSERT_TRUE(UserTypeText(::GetDlgItem(modal, IDC_CUSTOM_RR), "1234567", true));
            // The edit caps input at five characters, so "1234567" becomes "12345".
            EXPECT_EQ(TextOf(::GetDlgItem(modal, IDC_CUSTOM_RR)), "12345");
        })
        .Then(Click(IDOK));
    // Installs the playbook so its steps run while this stand-alone dialog is modal, with no sheet
    // involved.
    ScopedUserAnswerer installed(user);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // OK writes back the one remaining line, ended by \n.
    EXPECT_EQ(dialog.modes, "2x2x2x2@2:2:p\n");
}
} // namespace

namespace {
TEST_F(MultiModePage, CalculateExcelWritesTheWorkbookNamedAfterTheSheet)
{
    Playbook user;
    user.Then(ClickOnPage(IDC_CALCULATE_EXCEL)).Then(Close());
    Run(shipped_, user);
    EXPECT_TRUE(user.boxes.empty());
    EXPECT_EQ(launches_, 1u);
    // The workbook is named after the sheet name of the mode set plus .xlsx.
    EXPECT_TRUE(std::filesystem::exists("RB & HDMI(+RB) modes.xlsx"));
}
} // namespace
