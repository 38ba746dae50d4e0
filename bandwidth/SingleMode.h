#pragma once
// The Single Mode page (template 130): one pair of display modes, entered in the Display
// Settings dialog, judged by the engine for the chosen platform; the verdict is shown in a
// message box. The Display Settings values and the "set" flag live as long as the page; a
// platform change resets only the configuration and the two colour depths.
//   SingleMode.cpp           lists, platform change, Display Settings
//   SingleModeCalculate.cpp  the context, the pipes and the calculation

#include "bandwidth/DisplayValues.h"
#include "bandwidth/PlatformPage.h"
#include "bandwidth/engine/BaseDriver.h"

class SingleMode : public PlatformPage {
public:
    SingleMode();

    BOOL OnInitDialog() override;
    void OnSelchangePlatform() override;
    void OnDisplaySettings();
    // Calculate (the page's default button 1).
    void OnOK() override;

    void FillContext(BW_CONTEXT& context);
    void AssignPipes(BW_CONTEXT& context, BaseDriver& driver);

    const DisplayValues& Values() const { return values_; }
    DisplayValues& Values() { return values_; }
    int SettingsSet() const { return bSettingsSet_; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    DisplayValues values_;
    int bSettingsSet_ = 0;
    // The driver of the calculation that runs, if any.
    BaseDriver* driver_ = nullptr;
};
