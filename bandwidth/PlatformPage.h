#pragma once
// What the Single Mode and Multiple Mode pages share: the borrowed platform list, the
// drop-down lists filled from the chosen platform's choice lists (each shown with its label
// only when the platform has entries for it), the display-2 list that follows display 1,
// the clock filters, the isochronous check box, the part of the context that both fill
// alike, and the visibility tests through which a hidden list contributes nothing to the
// context.
//
// Command handlers: CBN_SELCHANGE of 1002 OnSelchangePlatform, of 1007 OnSelchangeDisplay1,
// of 1008 OnSelchangeGfxClock, of 1004 OnSelchangeMemoryFrequency; BN_CLICKED of 1010
// OnEnableIsoch. A platform that cannot be found by the selected key stops every handler.

#include "bandwidth/ClockFilters.h"
#include "bandwidth/engine/PlatformList.h"

#include "host/win/Button.h"
#include "host/win/ComboBox.h"
#include "host/win/PropertyPage.h"

class PlatformPage : public CPropertyPage {
public:
    explicit PlatformPage(UINT templateId);

    // Lends the platform list to the page.
    void SetPlatformList(PlatformList* platforms) { platforms_ = platforms; }

    virtual void OnSelchangePlatform() = 0;
    void OnSelchangeDisplay1();
    void OnSelchangeGfxClock();
    void OnSelchangeMemoryFrequency();
    void OnEnableIsoch();

protected:
    // Operating-system indexes (positions in the osSupport list) that the pages set themselves.
    static constexpr std::int32_t OsIndexFirst = 0;          // the one system of platforms 4 and 5
    static constexpr std::int32_t OsIndexDefault = 2;        // taken where a page does not read the list
    static constexpr std::int32_t OsIndexWithoutOverlay = 3; // video plays without the overlay plane

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // The platform of the selected key, or null.
    PlatformInfo* SelectedPlatform() const;
    // A platform whose data lists no colours has no colour depth to judge at: shows a box
    // that says so and returns true (Calculate then stops).
    bool RefuseWithoutColorDepth(const PlatformInfo& platform);
    // Fills 1002 with every platform (item data its key) and selects item 0.
    void FillPlatforms();
    // The lists that a platform change empties and the windows it hides first; then, for a
    // platform found, the lists filled from it in order (the colour list only when the page
    // has one). Returns the platform, or null.
    PlatformInfo* RefillFromPlatform(bool withColor);
    bool IsShown(int id) const;
    // The part of the context that both pages fill alike, once the page has set iOsIndex:
    // platforms that run one operating system get its index, the video flags follow the
    // operating system and the platform id, then the isochronous, clock and memory choices
    // of the lists that are shown.
    void FillPlatformChoices(BW_CONTEXT& context);
    CWnd* Control(int id) const { return GetDlgItem(id); }

    PlatformList* platforms_ = nullptr;
    CComboBox platform_;
    CComboBox os_;
    CComboBox memFreq_;
    CComboBox memChannel_;
    CComboBox gfxClock_;
    CComboBox displayClock_;
    CComboBox display1_;
    CComboBox display2_;
    CComboBox timeslots_;
    CComboBox color_;
    CButton isoch_;

private:
    ClockLists Clocks();
};
