/*
 * Drives the Single Mode page inside the sheet that VymSheetTest builds, with Playbook steps that
 * pick list items, click buttons and type into the Display Settings dialog. Each step runs when a
 * modal window waits, so steps queued after a click that opens the dialog receive that dialog's
 * handle, and the last step must close the sheet. The tests check the lists the page fills, the
 * boxes it shows and what its calculation leaves in the platform's context. They use the shipped,
 * clock-filtering and operating-system data sets; the last test calls MessageForVerdict directly,
 * with no window.
 */
#include "PageFixture.h"

#include "bandwidth/DisplaySettings.h"
#include "bandwidth/VerdictMessage.h"

#include "host/win/Edit.h"

namespace {
// The box shown when Calculate is clicked before the Display Settings dialog was confirmed with
// OK.
constexpr const char* kNeedsSettings =
    "Display Settings must be set before calculations may be made. Please click the Display Settings button.";

// Steps inside the Display Settings dialog: types the text into the edit.
Playbook::Step Type(int id, const char* text)
{
    // The step acts on the handle of whichever modal window is waiting, so it must be queued while
    // the Display Settings dialog is open.
    return [id, text](HWND dialog) { ASSERT_TRUE(UserTypeText(::GetDlgItem(dialog, id), text, true)); };
}
Playbook::Step Click(int id)
{
    // Like Type, this clicks inside the dialog that is waiting when the step runs, so IDOK and
    // IDCANCEL here belong to Display Settings, not to the page.
    return [id](HWND dialog) { ASSERT_TRUE(UserClick(::GetDlgItem(dialog, id))); };
}

class SingleModePage : public VymSheetTest {
protected:
    // Shows the Single Mode page, then runs the check on it.
    void OnSinglePage(PlatformList& platforms, Playbook::Step check)
    {
        // A new Playbook for each run. Its boxes are copied into boxes_ because the Playbook is
        // destroyed when this function returns.
        Playbook user;
        // Show the page, run the check and close, so that every step is played and Run's final
        // check that the user is done holds.
        user.Then(ShowPage("Single Mode")).Then(std::move(check)).Then(Close());
        Run(platforms, user);
        boxes_ = user.boxes;
    }
    // Steps that enter display 1 of the shipped case in the Display Settings dialog.
    void EnterShippedDisplay(Playbook& user)
    {
        // Clicking Display Settings opens the modal dialog, and the typed steps go into it. The
        // values form the shipped LVDS case: 1024 by 768 active, 1344 by 806 total, dot clock 65
        // and refresh 60. Click(IDOK) confirms the dialog, which counts as settings set.
        user.Then([this](HWND) { ASSERT_TRUE(UserClick(InSingle(IDC_DISPLAY_SETTINGS))); })
            .Then(Type(IDC_HACTIVE1, "1024"))
            .Then(Type(IDC_VACTIVE1, "768"))
            .Then(Type(IDC_HTOTAL1, "1344"))
            .Then(Type(IDC_VTOTAL1, "806"))
            .Then(Type(IDC_DOTCLOCK1, "65"))
            .Then(Type(IDC_REFRESH1, "60"))
            .Then(Click(IDOK));
    }
    // The boxes recorded during the last OnSinglePage run.
    std::vector<MessageBoxRecord> boxes_;
};

TEST_F(SingleModePage, ShippedDataFillsTheListsAndLeavesTheIsochronousControlsHidden)
{
    OnSinglePage(shipped_, [this](HWND) {
        EXPECT_EQ(Items(InSingle(IDC_OS)), (std::vector<std::string>{"Windows 7"}));
        EXPECT_EQ(Items(InSingle(IDC_MEM_CHANNEL)), (std::vector<std::string>{"Single Channel"}));
        EXPECT_EQ(Items(InSingle(IDC_MEM_FREQ)), (std::vector<std::string>{"800 MHz (DDR2/3)"}));
        EXPECT_EQ(Items(InSingle(IDC_GFX_CLOCK)), (std::vector<std::string>{"200 Mhz", "400 Mhz"}));
        EXPECT_EQ(Items(InSingle(IDC_DISPLAY_CLOCK)), (std::vector<std::string>{"400 MHz"}));
        EXPECT_EQ(Items(InSingle(IDC_DISPLAY1)), (std::vector<std::string>{"Integrated LVDS", "HDMI"}));
        // The second display list holds only the displays that pair with the first choice. With
        // Integrated LVDS first it shows HDMI; after HDMI is picked below, it becomes Integrated
        // LVDS.
        EXPECT_EQ(Items(InSingle(IDC_DISPLAY2)), (std::vector<std::string>{"HDMI"}));
        // With the shipped data, whose time-slot list is empty, the isochronous controls stay
        // hidden while the OS, clock and second-display controls are shown.
        for (int id : {IDC_ISOCH, IDC_TIMESLOTS, IDC_TIMESLOTS_LABEL})
            EXPECT_FALSE(Shown(InSingle(id))) << id;
        for (int id : {IDC_OS, IDC_OS_LABEL, IDC_GFX_CLOCK, IDC_DISPLAY_CLOCK, IDC_DISPLAY_CLOCK_LABEL, IDC_DISPLAY2})
            EXPECT_TRUE(Shown(InSingle(id))) << id;
        Pick(InSingle(IDC_DISPLAY1), "HDMI");
        EXPECT_EQ(Items(InSingle(IDC_DISPLAY2)), (std::vector<std::string>{"Integrated LVDS"}));
    });
}

TEST_F(SingleModePage, CalculateBeforeTheDisplaySettingsWereConfirmedAsksForThemAlsoAfterAPlatformChange)
{
    HWND page = nullptr;
    OnSinglePage(shipped_, [this, &page](HWND) {
        page = single.m_hWnd;
        // Calculate without settings gives the first box. Picking the same platform again does not
        // count as confirming settings, so the second Calculate gives the same box.
        ASSERT_TRUE(UserClick(InSingle(IDOK)));
        Pick(InSingle(IDC_PLATFORM), "Quarn\xAE VQ48 Express Chipset");
        ASSERT_TRUE(UserClick(InSingle(IDOK)));
    });
    ASSERT_EQ(boxes_.size(), 2u);
    for (const MessageBoxRecord& box : boxes_) {
        EXPECT_EQ(box.text, kNeedsSettings);
        EXPECT_EQ(box.caption, "ERROR");
        EXPECT_EQ(box.style, static_cast<UINT>(MB_OK));
        // Every box is owned by the page window captured in the step, not by the sheet.
        EXPECT_EQ(box.owner, page);
    }
}

TEST_F(SingleModePage, APlatformWithoutColourDepthsIsRefused)
{
    OnSinglePage(filtered_, [this](HWND) {
        // Nine has memory and clock lists but no colour list, so Calculate stops with an
        // exclamation box that names the platform.
        Pick(InSingle(IDC_PLATFORM), "Nine");
        ASSERT_TRUE(UserClick(InSingle(IDOK)));
    });
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text,
              "The platform Nine has no color depth: its data lists no colors, so nothing can be calculated.");
    EXPECT_EQ(boxes_[0].caption, "ERROR");
    EXPECT_EQ(boxes_[0].style, MB_OK | MB_ICONEXCLAMATION);
}

TEST_F(SingleModePage, TheShippedLvdsModeIsSupportedWithHardwareVideo)
{
    Playbook user;
    user.Then(ShowPage("Single Mode"));
    EnterShippedDisplay(user);
    // After the dialog's OK the page has its settings, so Calculate reaches the verdict and shows
    // exactly one box.
    user.Then([this](HWND) { ASSERT_TRUE(UserClick(InSingle(IDOK))); }).Then(Close());
    Run(shipped_, user);
    ASSERT_EQ(user.boxes.size(), 1u);
    EXPECT_EQ(user.boxes[0].text,
              "Supported(3)\nDetails: Bandwidth sufficient for display and HWMC or HWVLD based video only");
    EXPECT_EQ(user.boxes[0].caption, "Success");
    EXPECT_EQ(user.boxes[0].style, static_cast<UINT>(MB_OK | MB_ICONINFORMATION));

    EXPECT_EQ(single.SettingsSet(), 1);
    const BW_CONTEXT& context = *shipped_.GetPlatform(0)->GetContext();
    const BW_PLATFORM_PARAMETERS& p = *context.pPlatformParameters;
    const BW_MODE& a = *context.pDisplayParameters->pModePlaneA;
    EXPECT_EQ(a.HActive, 1024u);
    EXPECT_EQ(a.HTotal, 1344u);
    EXPECT_EQ(a.DotClock, 65u);
    // The 32-bit colour depth is stored as 4 and 16 bits as 2 (see the isochronous test), so the
    // mode holds bytes per pixel.
    EXPECT_EQ(a.iBpp, 4u);
    EXPECT_EQ(a.bInterlaced, 0u);
    // Single Mode fills only plane A, so plane B's width stays 0.
    EXPECT_EQ(context.pDisplayParameters->pModePlaneB->HActive, 0u);
    EXPECT_EQ(context.sBwDisplayUsageModel, CONFIG_SINGLE);
    // The hidden isochronous controls leave the data's values.
    EXPECT_EQ(p.bIsochSupported, 1);
    EXPECT_EQ(p.iIsochTimeslots, 10);
    // Core clock 200 and pipe A clock 400 come from the first graphics clock and its only display
    // clock. Memory 800 on a single channel comes from the one-entry lists.
    EXPECT_EQ(p.iCoreClock, 200);
    EXPECT_EQ(p.iPixelClockPipeA, 400);
    EXPECT_EQ(p.iMemFrequency, 800);
    EXPECT_EQ(p.iMemChannels, 1);
    EXPECT_EQ(p.iOsIndex, 0);
}

TEST_F(SingleModePage, DisplaySettingsRefuseWhatIsNoPositiveNumberAndKeepTheDialogOpen)
{
    Playbook user;
    user.Then(ShowPage("Single Mode"))
        .Then([this](HWND) { ASSERT_TRUE(UserClick(InSingle(IDC_DISPLAY_SETTINGS))); });
    // Each bad text (zero, trailing letters, empty) shows a box and leaves the dialog open with
    // focus back on the width field. Three tries give three boxes.
    for (const char* bad : {"0", "12a", ""}) {
        user.Then(Type(IDC_HACTIVE1, bad)).Then(Click(IDOK)).Then([bad](HWND dialog) {
            EXPECT_EQ(::GetFocus(), ::GetDlgItem(dialog, IDC_HACTIVE1)) << bad;
        });
    }
    // 12.5 is accepted and stored as 12, so this text does not count as bad.
    user.Then(Type(IDC_HACTIVE1, "12.5"))
        .Then(Type(IDC_VACTIVE1, "7"))
        .Then(Type(IDC_HTOTAL1, "8"))
        .Then(Type(IDC_VTOTAL1, "9"))
        .Then(Type(IDC_DOTCLOCK1, "10"))
        .Then(Type(IDC_REFRESH1, "11"))
        .Then(Click(IDOK))
        .Then(Close());
    Run(shipped_, user);
    ASSERT_EQ(user.boxes.size(), 3u);
    for (const MessageBoxRecord& box : user.boxes) {
        EXPECT_EQ(box.text, "Please enter a valid number (>0) in each field");
        EXPECT_EQ(box.caption, "ERROR");
        EXPECT_EQ(box.style, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
    }
    const DisplayValues& values = single.Values();
    EXPECT_EQ(values.display[0].hActive, 12);
    EXPECT_EQ(values.display[0].refreshRate, 11);
    // No colour was picked, so display 1 keeps the dialog's 32.
    EXPECT_EQ(values.display[0].colorDepth, 32);
    // Display 2 is disabled in Single Mode and stored as 0.
    EXPECT_EQ(values.display[1].hActive, 0);
    EXPECT_EQ(values.display[1].dotClock, 0);
    EXPECT_EQ(single.SettingsSet(), 1);
}

TEST_F(SingleModePage, CancelInDisplaySettingsChangesNothing)
{
    Playbook user;
    user.Then(ShowPage("Single Mode"))
        .Then([this](HWND) { ASSERT_TRUE(UserClick(InSingle(IDC_DISPLAY_SETTINGS))); })
        .Then(Type(IDC_HACTIVE1, "640"))
        .Then(Click(IDCANCEL))
        .Then(Close());
    Run(shipped_, user);
    // Cancel discards the typed 640: the settings flag stays 0 and the stored width stays 0.
    EXPECT_EQ(single.SettingsSet(), 0);
    EXPECT_EQ(single.Values().display[0].hActive, 0);
}

TEST_F(SingleModePage, CloneModeCopiesDisplayOneAndLeavesDotClockAndRefreshEditable)
{
    Playbook user;
    user.Then(ShowPage("Single Mode"))
        .Then([this](HWND) { ASSERT_TRUE(UserClick(InSingle(IDC_DISPLAY_SETTINGS))); })
        .Then(Type(IDC_HACTIVE1, "800"))
        .Then(Type(IDC_VACTIVE1, "600"))
        .Then(Type(IDC_HTOTAL1, "1056"))
        .Then(Type(IDC_VTOTAL1, "628"))
        .Then([](HWND dialog) {
            // Scan "i" and colour 16 are each the second entry in their lists, which is why
            // display 2's copies show selection index 1 below.
            Pick(::GetDlgItem(dialog, IDC_SCAN1), "i");
            Pick(::GetDlgItem(dialog, IDC_COLOR1), "16");
            EXPECT_FALSE(IsWindowEnabled(::GetDlgItem(dialog, IDC_HACTIVE2)));
            // Before Clone Mode, display 2's width is disabled and its dot clock shows 0.
            EXPECT_EQ(TextOf(::GetDlgItem(dialog, IDC_DOTCLOCK2)), "0");
            Pick(::GetDlgItem(dialog, IDC_CONFIGURATION), "Clone Mode");
            EXPECT_EQ(TextOf(::GetDlgItem(dialog, IDC_HACTIVE2)), "800");
            EXPECT_EQ(TextOf(::GetDlgItem(dialog, IDC_VTOTAL2)), "628");
            EXPECT_EQ(SendMessage(::GetDlgItem(dialog, IDC_SCAN2), CB_GETCURSEL, 0, 0), 1);
            EXPECT_EQ(SendMessage(::GetDlgItem(dialog, IDC_COLOR2), CB_GETCURSEL, 0, 0), 1);
            // In Clone Mode the copied size, scan and colour fields of display 2 are disabled,
            // while its dot clock and refresh stay editable.
            for (int id : {IDC_HACTIVE2, IDC_VACTIVE2, IDC_HTOTAL2, IDC_VTOTAL2, IDC_COLOR2, IDC_SCAN2})
                EXPECT_FALSE(IsWindowEnabled(::GetDlgItem(dialog, id))) << id;
            EXPECT_TRUE(IsWindowEnabled(::GetDlgItem(dialog, IDC_DOTCLOCK2)));
            EXPECT_TRUE(IsWindowEnabled(::GetDlgItem(dialog, IDC_REFRESH2)));
            // Display 2 follows when display 1's size changes.
            ASSERT_TRUE(UserTypeText(::GetDlgItem(dialog, IDC_HACTIVE1), "1024", true));
            ::SetFocus(::GetDlgItem(dialog, IDC_DOTCLOCK2));
            // Focus is moved away before the check, so the copy is read after display 1's width
            // field has lost focus.
            EXPECT_EQ(TextOf(::GetDlgItem(dialog, IDC_HACTIVE2)), "1024");
            // Switching back to Extended Desktop enables display 2's fields again.
            Pick(::GetDlgItem(dialog, IDC_CONFIGURATION), "Extended Desktop");
            EXPECT_TRUE(IsWindowEnabled(::GetDlgItem(dialog, IDC_HACTIVE2)));
        })
        .Then(Click(IDCANCEL))
        .Then(Close());
    Run(shipped_, user);
    // Neither mode switch nor the final Cancel shows any box.
    EXPECT_TRUE(user.boxes.empty());
}

TEST_F(SingleModePage, PlatformSevenFiltersTheClocksByMemoryAndGraphicsClock)
{
    OnSinglePage(filtered_, [this](HWND) {
        // Memory 400: only the clocks 133, 166 and 250; the gfxSpeed entry is gone.
        EXPECT_EQ(Items(InSingle(IDC_GFX_CLOCK)), (std::vector<std::string>{"133 MHz", "166 MHz", "250 MHz"}));
        // The display clock list follows the chosen graphics clock: 133 gives 133 and 200, 250
        // gives 200, and 400 gives 320, although the data lists all three under each.
        EXPECT_EQ(Items(InSingle(IDC_DISPLAY_CLOCK)), (std::vector<std::string>{"133", "200"}));
        Pick(InSingle(IDC_MEM_FREQ), "533 MHz");
        EXPECT_EQ(Items(InSingle(IDC_GFX_CLOCK)),
                  (std::vector<std::string>{"133 MHz", "166 MHz", "250 MHz", "400 MHz"}));
        Pick(InSingle(IDC_GFX_CLOCK), "250 MHz");
        EXPECT_EQ(Items(InSingle(IDC_DISPLAY_CLOCK)), (std::vector<std::string>{"200"}));
        Pick(InSingle(IDC_GFX_CLOCK), "400 MHz");
        EXPECT_EQ(Items(InSingle(IDC_DISPLAY_CLOCK)), (std::vector<std::string>{"320"}));
        // Memory 667 leaves only the 250 and 400 clocks.
        Pick(InSingle(IDC_MEM_FREQ), "667 MHz");
        EXPECT_EQ(Items(InSingle(IDC_GFX_CLOCK)), (std::vector<std::string>{"250 MHz", "400 MHz"}));
        // Platform 9: memory 533 allows 267, others do not.
        Pick(InSingle(IDC_PLATFORM), "Nine");
        EXPECT_EQ(Items(InSingle(IDC_GFX_CLOCK)), (std::vector<std::string>{"267 MHz", "320 MHz"}));
        // On Nine, memory 800 drops 267 and keeps only 320.
        Pick(InSingle(IDC_MEM_FREQ), "800 MHz");
        EXPECT_EQ(Items(InSingle(IDC_GFX_CLOCK)), (std::vector<std::string>{"320 MHz"}));
        // No display list: both display lists stay hidden.
        EXPECT_FALSE(Shown(InSingle(IDC_DISPLAY1)));
        EXPECT_FALSE(Shown(InSingle(IDC_DISPLAY2)));
    });
}

TEST_F(SingleModePage, TheIsochronousCheckBoxEnablesTheTimeslotsAndGoesIntoTheContext)
{
    Playbook user;
    user.Then(ShowPage("Single Mode")).Then([this](HWND) {
        // The filtered data has a time-slot list, so the isochronous box is shown, and it starts
        // checked.
        EXPECT_TRUE(Shown(InSingle(IDC_ISOCH)));
        EXPECT_EQ(SendMessage(InSingle(IDC_ISOCH), BM_GETCHECK, 0, 0), BST_CHECKED);
        Pick(InSingle(IDC_TIMESLOTS), "18");
        // Unchecking disables the time-slot list but keeps its chosen 18, which still reaches the
        // context below.
        ASSERT_TRUE(UserClick(InSingle(IDC_ISOCH)));
        EXPECT_FALSE(IsWindowEnabled(InSingle(IDC_TIMESLOTS)));
    });
    user.Then([this](HWND) { ASSERT_TRUE(UserClick(InSingle(IDC_DISPLAY_SETTINGS))); })
        .Then(Type(IDC_HACTIVE1, "640"))
        .Then(Type(IDC_VACTIVE1, "480"))
        .Then(Type(IDC_HTOTAL1, "800"))
        .Then(Type(IDC_VTOTAL1, "525"))
        .Then(Type(IDC_DOTCLOCK1, "25"))
        .Then(Type(IDC_REFRESH1, "60"))
        .Then(Click(IDOK))
        .Then([this](HWND) { ASSERT_TRUE(UserClick(InSingle(IDOK))); })
        .Then(Close());
    Run(filtered_, user);
    const BW_CONTEXT& context = *filtered_.GetPlatform(0)->GetContext();
    // Unchecked means the support flag is 0 and the isochronous bit is cleared in the component
    // control.
    EXPECT_EQ(context.pPlatformParameters->bIsochSupported, 0);
    EXPECT_EQ(context.iComponentControl & BW_COMPONENT_ISOCH, 0u);
    EXPECT_EQ(context.pPlatformParameters->iIsochTimeslots, 18);
    // The colour depth went back to the platform's first colour (16 bits).
    EXPECT_EQ(context.pDisplayParameters->pModePlaneA->iBpp, 2u);
    // Memory 400 and graphics and display clocks of 133 are the first entries of the filtered
    // lists for platform Seven.
    EXPECT_EQ(context.pPlatformParameters->iMemFrequency, 400);
    EXPECT_EQ(context.pPlatformParameters->iCoreClock, 133);
    EXPECT_EQ(context.pPlatformParameters->iPixelClockPipeA, 133);
    // The one box is the verdict; the settings themselves were valid.
    ASSERT_EQ(user.boxes.size(), 1u);
}

TEST_F(SingleModePage, TheOperatingSystemAndThePlatformIdSetTheVideoFlags)
{
    struct Case {
        const char* platform;
        const char* os; // null: the platform has no operating-system list
        OsAndVideo expected;
    };
    const Case cases[] = {
        {"Four", "Other", {0, 0, true, false}},  // platforms 4 and 5 run the first system
        {"Five", "7", {0, 0, true, false}},
        {"Six", "Vista", {1, 0, true, false}},   // the chosen system
        {"Six", "Other", {3, 1, false, false}},  // system 3: no overlay, both flags
        {"Eleven", "XP", {0, 0, false, true}},   // from platform 11 on: the sprite, no overlay
        {"Eleven", "Other", {3, 1, false, true}},
        {"Ten", nullptr, {2, 0, true, false}},   // no graphics clock list: system 2
    };
    std::vector<OsAndVideo> found;
    Playbook user;
    user.Then(ShowPage("Single Mode"));
    EnterShippedDisplay(user);
    // One step per case, all in one sheet run, so each case starts from the page state the
    // previous case left. Results are collected and compared after Run so that a mismatch names
    // its case.
    for (const Case& c : cases)
        user.Then([this, &c, &found](HWND) {
            Pick(InSingle(IDC_PLATFORM), c.platform);
            if (c.os)
                Pick(InSingle(IDC_OS), c.os);
            // The graphics clock list is shown exactly when the case has an operating-system list;
            // Ten has neither.
            EXPECT_EQ(Shown(InSingle(IDC_GFX_CLOCK)), c.os != nullptr) << c.platform;
            ASSERT_TRUE(UserClick(InSingle(IDOK)));
            // The context is read from systems_ right after Calculate, before the next case
            // changes it.
            found.push_back(OsAndVideoOf(*PlatformNamed(systems_, c.platform)->GetContext()));
        });
    user.Then(Close());
    Run(systems_, user);
    // A step that failed an assertion before push_back leaves fewer results, and this check
    // catches it.
    ASSERT_EQ(found.size(), std::size(cases));
    for (std::size_t i = 0; i < found.size(); ++i)
        EXPECT_EQ(found[i], cases[i].expected) << cases[i].platform << " " << (cases[i].os ? cases[i].os : "-");
}

TEST(VerdictMessages, EachVerdictHasItsBoxByPlatform)
{
    struct Case {
        int verdict;
        int platform;
        const char* text; // null: no box
        const char* caption;
    } cases[] = {
        {0, 15, "Not Supported(0)\n\n", "Error"},
        {3, 5, "Not Supported\n\n", "Error"},
        {4, 4, "Supported(1)\nDetails: Bandwidth sufficient for display planes but not for video", "Success"},
        {5, 15, "Supported(2)\nDetails: Bandwidth sufficient for display and SWMC based video", "Success"},
        {6, 6, "Supported(3)\nDetails: Bandwidth sufficient for display and HWMC or HWVLD based video only", "Success"},
        {9, 5, nullptr, nullptr},
        {7, 15, "Supported(4)\nDetails: Bandwidth sufficient for display and HWMC based video", "Success"},
        {7, 4, "Supported(3)\nDetails: Bandwidth sufficient for display and HWMC based video", "Success"},
        {10, 15, "Error determining if display is suppported", "Unknown"},
        {8, 15, nullptr, nullptr},
        {11, 15, nullptr, nullptr},
        {-1, 15, nullptr, nullptr},
    };
    // A null text means MessageForVerdict returns no box for that verdict on that platform.
    // Verdict 7 differs by platform: on 15 it gives Supported(4) and on 4 Supported(3).
    for (const Case& c : cases) {
        std::optional<VerdictMessage> box = MessageForVerdict(c.verdict, c.platform);
        if (!c.text) {
            EXPECT_FALSE(box) << c.verdict << " on " << c.platform;
            continue;
        }
        ASSERT_TRUE(box) << c.verdict << " on " << c.platform;
        EXPECT_EQ(box->text, c.text);
        EXPECT_EQ(box->caption, c.caption);
    }
    // Verdict 2 on platform 15 carries a stop icon, and verdict 10 carries an exclamation icon.
    EXPECT_EQ(MessageForVerdict(2, 15)->icon, static_cast<UINT>(MB_ICONSTOP));
    EXPECT_EQ(MessageForVerdict(10, 15)->icon, static_cast<UINT>(MB_ICONEXCLAMATION));
}
} // namespace
