// The Single Mode page's calculation: the context from the controls and the stored Display
// Settings, the pipes of the two displays, and the engine's verdict on the one pair.
#include "bandwidth/SingleMode.h"

#include "bandwidth/VerdictMessage.h"
#include "bandwidth/VymResource.h"
#include "bandwidth/ComboFill.h"
#include "bandwidth/engine/DisplayPort.h"
#include "bandwidth/engine/KivDriver.h"

#include "host/win/MessageBox.h"

namespace {
void SetMode(BW_MODE& mode, const DisplayTiming& timing)
{
    mode.HActive = static_cast<std::uint32_t>(timing.hActive);
    mode.VActive = static_cast<std::uint32_t>(timing.vActive);
    mode.HTotal = static_cast<std::uint32_t>(timing.hTotal);
    mode.VTotal = static_cast<std::uint32_t>(timing.vTotal);
    mode.RR = static_cast<std::uint32_t>(timing.refreshRate);
    mode.DotClock = static_cast<std::uint32_t>(timing.dotClock);
    // Colour depth in bits becomes bytes per pixel: 32 gives 4, 24 gives 3 and 16 gives 2. Any
    // nonzero scan type marks the mode interlaced.
    mode.iBpp = static_cast<std::uint32_t>(timing.colorDepth / 8);
    mode.bInterlaced = timing.scanType != 0 ? 1 : 0;
}

// The first eight fields of a mode (HActive to bInterlaced).
BW_MODE FirstEightFields(const BW_MODE& mode)
{
    // Every field is copied, and only iPortClass is set to 0.
    BW_MODE copy = mode;
    copy.iPortClass = 0;
    return copy;
}

// The page's reference to the driver of the calculation that runs: set for the guard's
// life, cleared on every way out (an exception too), so that it never outlives the driver.
class DriverInUse {
public:
    // The guard holds a reference to the page's pointer, so its destructor clears that pointer
    // even when the calculation returns early or throws.
    DriverInUse(BaseDriver*& reference, BaseDriver& driver) : reference_(reference) { reference_ = &driver; }
    ~DriverInUse() { reference_ = nullptr; }
    DriverInUse(const DriverInUse&) = delete;
    DriverInUse& operator=(const DriverInUse&) = delete;

private:
    BaseDriver*& reference_;
};
} // namespace

void SingleMode::FillContext(BW_CONTEXT& context)
{
    // The OS choice is read from its combo only while the graphics clock control is shown;
    // otherwise the default index is used.
    context.pPlatformParameters->iOsIndex = IsShown(IDC_GFX_CLOCK) ? os_.GetCurSel() : OsIndexDefault;
    FillPlatformChoices(context);
    context.sBwDisplayUsageModel = values_.configuration;
    // Plane A takes display 1's timing and plane B takes display 2's.
    SetMode(*context.pDisplayParameters->pModePlaneA, values_.display[0]);
    SetMode(*context.pDisplayParameters->pModePlaneB, values_.display[1]);
}

void SingleMode::AssignPipes(BW_CONTEXT& context, BaseDriver& driver)
{
    if (IsShown(IDC_DISPLAY1) && IsShown(IDC_DISPLAY2)) {
        BW_PORT_ASSIGNMENT first;
        BW_PORT_ASSIGNMENT second;
        first.iDisplayType = static_cast<std::uint32_t>(SelectedValue(display1_));
        second.iDisplayType = static_cast<std::uint32_t>(SelectedValue(display2_));
        // The ports are set from the chosen display types before the assignments are initialised
        // and handed to the driver.
        SetDisplayPort(context, static_cast<std::int32_t>(first.iDisplayType), 1);
        SetDisplayPort(context, static_cast<std::int32_t>(second.iDisplayType), 2);
        InitPortAssignment(first);
        InitPortAssignment(second);
        // The pipe flags change only when the driver's assignment succeeds (returns 0); otherwise
        // they keep their earlier values.
        if (driver.AssignPipes(&context, &first, &second) == 0) {
            context.pDisplayParameters->bPipeForPlaneA = first.iPipe != 0 ? 1 : 0;
            context.pDisplayParameters->bPipeForPlaneB = second.iPipe != 0 ? 1 : 0;
        }
    } else {
        SetDisplayPort(context, 0, 127);
    }
}

void SingleMode::OnOK()
{
    // Control values are pulled into the members before any check reads them.
    UpdateData(TRUE);
    if (const PlatformInfo* chosen = SelectedPlatform(); chosen && RefuseWithoutColorDepth(*chosen))
        return;
    if (bSettingsSet_ == 0) {
        MessageBox("Display Settings must be set before calculations may be made. Please click the Display "
                   "Settings button.",
                   "ERROR", MB_OK);
        return;
    }
    PlatformInfo* platform = SelectedPlatform();
    // Without a platform or an engine context the button does nothing and shows no message.
    if (!platform || !platform->GetContext())
        return;
    BW_CONTEXT& context = *platform->GetContext();
    FillContext(context);

    KivDriver driver;
    // driver_ points at this local driver only for the rest of this call.
    const DriverInUse inUse(driver_, driver);
    const auto undetermined = [this] { MessageBox(kUndeterminedText, "Unknown", MB_OK | MB_ICONEXCLAMATION); };
    if (driver.Initialize(&context) != 0) {
        undetermined();
        return;
    }
    AssignPipes(context, driver);

    // The pair is evaluated on copies, so whatever the engine writes into these modes does not
    // reach the context's plane modes.
    BW_MODE display1 = FirstEightFields(*context.pDisplayParameters->pModePlaneA);
    BW_MODE display2 = FirstEightFields(*context.pDisplayParameters->pModePlaneB);
    BW_MODE_PAIR pair;
    pair.pDisplay1 = &display1;
    pair.pDisplay2 = &display2;
    if (driver.EvaluatePairs(&pair, &context) != 0) {
        undetermined();
    } else if (std::optional<VerdictMessage> box = MessageForVerdict(pair.iVerdict, platform->GetId(0))) {
        MessageBox(box->text.c_str(), box->caption.c_str(), MB_OK | box->icon);
    }
}
