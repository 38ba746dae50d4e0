/*
 * Handles the page's own events. The Display Settings button opens the dialog on a copy of the
 * stored values. A platform change refills the lists and resets the configuration and both colour
 * depths, then cascades to the memory-frequency change.
 */
#include "bandwidth/SingleMode.h"

#include "bandwidth/DisplaySettings.h"
#include "bandwidth/VymResource.h"

SingleMode::SingleMode() : PlatformPage(IDD_SINGLE_MODE) {}

BOOL SingleMode::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_DISPLAY_SETTINGS) {
        OnDisplaySettings();
        return TRUE;
    }
    return PlatformPage::OnCommand(wParam, lParam);
}

BOOL SingleMode::OnInitDialog()
{
    PlatformPage::OnInitDialog();
    FillPlatforms();
    OnSelchangePlatform();
    return TRUE;
}

void SingleMode::OnSelchangePlatform()
{
    PlatformInfo* platform = RefillFromPlatform(false);
    if (!platform)
        return;
    values_.configuration = CONFIG_SINGLE;
    // A platform without colours leaves nothing to choose: both depths become 0.
    const auto& colors = platform->GetUi().selections[PLATFORM_LIST_COLOR];
    const std::int32_t first = colors.empty() ? 0 : colors.front().value;
    for (DisplayTiming& timing : values_.display)
        timing.colorDepth = first;
    OnSelchangeMemoryFrequency();
}

void SingleMode::OnDisplaySettings()
{
    PlatformInfo* platform = SelectedPlatform();
    if (!platform)
        return;
    DisplaySettings dialog(this, *platform);
    dialog.values = values_;
    // Cancel leaves both the values and the set flag as they were. OK stores the dialog's values
    // and sets the flag, which OnOK requires.
    if (dialog.DoModal() != IDOK)
        return;
    values_ = dialog.values;
    bSettingsSet_ = 1;
}
