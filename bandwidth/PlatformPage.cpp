/*
 * Keeps the platform choice and the lists derived from it in step. FillPlatforms stores each
 * platform's key as item data, and SelectedPlatform maps the current selection back to a
 * PlatformInfo; every handler starts from that lookup. RefillFromPlatform empties and hides the
 * dependent controls and then shows only those the platform has entries for. The display and clock
 * handlers rebuild the lists that depend on them. FillPlatformChoices reads only the controls
 * still visible, so a hidden list leaves its context field untouched; the page must set iOsIndex
 * before calling it.
 */
#include "bandwidth/PlatformPage.h"

#include "bandwidth/ComboFill.h"
#include "bandwidth/VymDialogs.h"
#include "bandwidth/VymResource.h"
#include "bandwidth/engine/PlatformIds.h"

#include "host/win/WindowApi.h"

#include <initializer_list>

// Registration happens at construction, before the sheet creates the page window from its
// template.
PlatformPage::PlatformPage(UINT templateId) : CPropertyPage(templateId) { RegisterVymDialogs(); }

void PlatformPage::DoDataExchange(CDataExchange* dx)
{
    CPropertyPage::DoDataExchange(dx);
    DDX_Control(dx, IDC_PLATFORM, platform_);
    DDX_Control(dx, IDC_OS, os_);
    DDX_Control(dx, IDC_MEM_FREQ, memFreq_);
    DDX_Control(dx, IDC_MEM_CHANNEL, memChannel_);
    DDX_Control(dx, IDC_GFX_CLOCK, gfxClock_);
    DDX_Control(dx, IDC_DISPLAY_CLOCK, displayClock_);
    DDX_Control(dx, IDC_DISPLAY1, display1_);
    DDX_Control(dx, IDC_DISPLAY2, display2_);
    DDX_Control(dx, IDC_TIMESLOTS, timeslots_);
    DDX_Control(dx, IDC_ISOCH, isoch_);
    // Only templates that contain the colour list subclass it; otherwise color_ has no window,
    // which is why RefillFromPlatform touches it only when withColor is set.
    if (::GetDlgItem(m_hWnd, IDC_COLOR))
        DDX_Control(dx, IDC_COLOR, color_);
}

BOOL PlatformPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The low word carries the control id and the high word the notification code.
    const int id = LOWORD(wParam);
    const WORD code = HIWORD(wParam);
    if (code == CBN_SELCHANGE) {
        switch (id) {
        case IDC_PLATFORM: OnSelchangePlatform(); return TRUE;
        case IDC_DISPLAY1: OnSelchangeDisplay1(); return TRUE;
        case IDC_GFX_CLOCK: OnSelchangeGfxClock(); return TRUE;
        case IDC_MEM_FREQ: OnSelchangeMemoryFrequency(); return TRUE;
        default: break;
        }
    }
    if (code == BN_CLICKED && id == IDC_ISOCH) {
        OnEnableIsoch();
        return TRUE;
    }
    // Every other command, including other notifications of these same controls, goes to the base
    // page.
    return CPropertyPage::OnCommand(wParam, lParam);
}

PlatformInfo* PlatformPage::SelectedPlatform() const
{
    // Gives null until a list is lent and the combo box window exists.
    if (!platforms_ || !platform_.m_hWnd)
        return nullptr;
    const int selection = platform_.GetCurSel();
    if (selection < 0)
        return nullptr;
    // The key goes back through int32, so one stored with its high bit set comes back negative:
    // 0xFFFFFFFF reads as -1.
    return platforms_->FindById(static_cast<std::int32_t>(platform_.GetItemData(selection)));
}

bool PlatformPage::RefuseWithoutColorDepth(const PlatformInfo& platform)
{
    // One colour entry is enough; only an empty colour list stops Calculate.
    if (!platform.GetUi().selections[PLATFORM_LIST_COLOR].empty())
        return false;
    const std::string text = "The platform " + platform.GetName() +
                             " has no color depth: its data lists no colors, so nothing can be calculated.";
    MessageBox(text.c_str(), "ERROR", MB_OK | MB_ICONEXCLAMATION);
    return true;
}

void PlatformPage::FillPlatforms()
{
    platform_.ResetContent();
    if (platforms_)
        for (std::size_t i = 0; i < platforms_->Count(); ++i) {
            PlatformInfo* platform = platforms_->GetPlatform(i);
            const int index = platform_.AddString(platform->GetName().c_str());
            // Going through uint32 keeps exactly the key's 32 bits in the item data, so the cast
            // in SelectedPlatform recovers it.
            platform_.SetItemData(index, static_cast<DWORD_PTR>(static_cast<std::uint32_t>(
                                             platform->GetKey(PlatformInfo::OwnKey, 0))));
        }
    // With no platforms there is nothing to select, GetCurSel stays negative and SelectedPlatform
    // answers null.
    platform_.SetCurSel(0);
}

bool PlatformPage::IsShown(int id) const
{
    CWnd* control = Control(id);
    // The test is the WS_VISIBLE style, so a control that RefillFromPlatform hid counts as absent
    // even if it still holds items.
    return control && (control->GetStyle() & WS_VISIBLE);
}

void PlatformPage::FillPlatformChoices(BW_CONTEXT& context)
{
    BW_PLATFORM_PARAMETERS& platform = *context.pPlatformParameters;
    BW_VIDEO_PARAMETERS& video = *context.pVideoParameters;

    // This overrides whatever index the page already set, for every platform id in
    // PlatformsOfFirstOs.
    for (std::int32_t id : PlatformsOfFirstOs)
        if (platform.iPlatformId == id)
            platform.iOsIndex = OsIndexFirst;

    video.bOsFlag1 = 0;
    video.bOsFlag2 = 0;
    // Overlay is the starting point. The overlay-free system clears it and sets both OS flags;
    // platforms at or above FirstPlatformWithSprite swap it for sprite. A sprite platform on that
    // system ends with sprite only and both flags 1.
    video.iVideoControl |= BW_VIDEO_OVERLAY;
    if (platform.iOsIndex == OsIndexWithoutOverlay) {
        video.iVideoControl &= ~BW_VIDEO_OVERLAY;
        video.bOsFlag1 = 1;
        video.bOsFlag2 = 1;
    }
    if (platform.iPlatformId >= FirstPlatformWithSprite) {
        video.iVideoControl &= ~BW_VIDEO_OVERLAY;
        video.iVideoControl |= BW_VIDEO_SPRITE;
    }

    if (IsShown(IDC_ISOCH)) {
        const int check = isoch_.GetCheck();
        // Only bit 0 of the check state sets the component flag, while bIsochSupported takes the
        // whole state. Time slots are read whether or not the box is checked.
        context.iComponentControl = (context.iComponentControl & ~BW_COMPONENT_ISOCH) |
                                    ((check & 1) ? BW_COMPONENT_ISOCH : 0);
        platform.bIsochSupported = check;
        platform.iIsochTimeslots = SelectedValue(timeslots_);
    }
    if (IsShown(IDC_GFX_CLOCK)) {
        platform.iCoreClock = SelectedValue(gfxClock_);
        // The display clock is read only under a shown graphics clock, and pipe B always copies
        // pipe A.
        if (IsShown(IDC_DISPLAY_CLOCK)) {
            platform.iPixelClockPipeA = SelectedValue(displayClock_);
            platform.iPixelClockPipeB = platform.iPixelClockPipeA;
        }
    }
    if (IsShown(IDC_MEM_FREQ))
        platform.iMemFrequency = SelectedValue(memFreq_);
    if (IsShown(IDC_MEM_CHANNEL))
        platform.iMemChannels = SelectedValue(memChannel_);
}

PlatformInfo* PlatformPage::RefillFromPlatform(bool withColor)
{
    // The colour list is emptied only when asked, since color_ may have no window.
    for (CComboBox* list : {&os_, &memFreq_, &gfxClock_, &timeslots_, &memChannel_, &display1_, &display2_})
        list->ResetContent();
    if (withColor)
        color_.ResetContent();
    // Every dependent control and label is hidden first; fill below shows a list and its label
    // again only when it gets entries.
    for (int id : {IDC_OS_LABEL, IDC_OS, IDC_GFX_CLOCK, IDC_GFX_CLOCK_LABEL, IDC_DISPLAY_CLOCK,
                   IDC_DISPLAY_CLOCK_LABEL, IDC_MEM_FREQ, IDC_MEM_FREQ_LABEL, IDC_MEM_CHANNEL, IDC_MEM_CHANNEL_LABEL,
                   IDC_ISOCH, IDC_TIMESLOTS, IDC_TIMESLOTS_LABEL, IDC_DISPLAY1, IDC_DISPLAY1_LABEL, IDC_DISPLAY2,
                   IDC_DISPLAY2_LABEL})
        if (CWnd* control = Control(id))
            control->ShowWindow(SW_HIDE);
    if (withColor)
        for (int id : {IDC_COLOR, IDC_COLOR_LABEL})
            if (CWnd* control = Control(id))
                control->ShowWindow(SW_HIDE);

    PlatformInfo* platform = SelectedPlatform();
    if (!platform)
        return nullptr;
    const PlatformUi& ui = platform->GetUi();
    const auto fill = [this](CComboBox& list, int label, const std::vector<SELECTION_STRUCT>& entries) {
        if (entries.empty())
            return false;
        AddEntries(list, entries);
        ShowList(list, Control(label));
        return true;
    };
    fill(os_, IDC_OS_LABEL, ui.selections[PLATFORM_LIST_OS]);
    fill(memChannel_, IDC_MEM_CHANNEL_LABEL, ui.selections[PLATFORM_LIST_MEM_CHANNEL]);
    fill(memFreq_, IDC_MEM_FREQ_LABEL, ui.selections[PLATFORM_LIST_MEM_FREQ]);
    fill(gfxClock_, IDC_GFX_CLOCK_LABEL, ui.selections[PLATFORM_LIST_GFX_SPEED]);
    // The isochronous box appears, checked, only for platforms with time-slot entries.
    if (fill(timeslots_, IDC_TIMESLOTS_LABEL, ui.selections[PLATFORM_LIST_ISOCH_SLOT])) {
        isoch_.SetCheck(BST_CHECKED);
        isoch_.ShowWindow(SW_SHOW);
    }
    if (withColor)
        fill(color_, IDC_COLOR_LABEL, ui.selections[PLATFORM_LIST_COLOR]);
    if (!ui.displays.empty()) {
        for (const DISPLAY_SELECTIONS& display : ui.displays)
            AddEntry(display1_, SELECTION_STRUCT{display.value, display.text});
        ShowList(display1_, Control(IDC_DISPLAY1_LABEL));
        // Fills display 2 for whatever display 1 holds as its selection after the additions.
        OnSelchangeDisplay1();
    }
    if (!ui.clocks.empty()) {
        // The head entries of clocks statements are appended after any graphics-speed entries, and
        // the display clocks are then filtered for the current choice.
        for (const DISPLAY_SELECTIONS& clocks : ui.clocks)
            AddEntry(gfxClock_, SELECTION_STRUCT{clocks.value, clocks.text});
        ShowList(gfxClock_, Control(IDC_GFX_CLOCK_LABEL));
        OnSelchangeGfxClock();
    }
    return platform;
}

void PlatformPage::OnSelchangeDisplay1()
{
    PlatformInfo* platform = SelectedPlatform();
    if (!platform)
        return;
    const std::int32_t chosen = SelectedValue(display1_);
    // Display 2 is rebuilt on every change. With no matching entry, or only empty sub-lists, it
    // stays empty; each matching entry appends its own sub-list.
    display2_.ResetContent();
    for (const DISPLAY_SELECTIONS& display : platform->GetUi().displays) {
        if (display.value != chosen || display.subList.empty())
            continue;
        AddEntries(display2_, display.subList);
        ShowList(display2_, Control(IDC_DISPLAY2_LABEL));
    }
}

ClockLists PlatformPage::Clocks()
{
    return ClockLists{memFreq_, gfxClock_, displayClock_, Control(IDC_GFX_CLOCK_LABEL), Control(IDC_DISPLAY_CLOCK_LABEL)};
}

void PlatformPage::OnSelchangeGfxClock()
{
    if (PlatformInfo* platform = SelectedPlatform()) {
        ClockLists lists = Clocks();
        // A graphics-clock change narrows the display clocks.
        FilterDisplayClocks(*platform, lists);
    }
}

void PlatformPage::OnSelchangeMemoryFrequency()
{
    if (PlatformInfo* platform = SelectedPlatform()) {
        ClockLists lists = Clocks();
        // A memory-frequency change narrows the graphics clocks.
        FilterGraphicsClocks(*platform, lists);
    }
}

void PlatformPage::OnEnableIsoch()
{
    // The time-slot list is enabled only while the box is checked.
    timeslots_.EnableWindow(isoch_.GetCheck() == BST_CHECKED ? TRUE : FALSE);
}
