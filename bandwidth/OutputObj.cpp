// Construction of a report and the steps of Generate.

#include "bandwidth/OutputObj.h"

#include "bandwidth/engine/DisplayPort.h"
#include "bandwidth/engine/KivDriver.h"
#include "bandwidth/engine/BwModeTables.h"

namespace {

// Rows of a mode table up to its end row; none for no table.
int RowsOf(const BW_MODE* table)
{
    // Rows before the end marker; PrepareTables adds one for the no-display line, so 3 modes give
    // a count of 4, no table 1.
    int rows = 0;
    if (table != nullptr)
        while (table[rows].HActive != BW_MODE_TABLE_END)
            ++rows;
    return rows;
}

// The flag of one of the engine's tables.
int FlagOfTable(const BW_MODE* table)
{
    // Compares addresses, so only the engine's own arrays are recognised; any other pointer, null
    // included, gives NO_MODE_TABLE.
    if (table == g_BwNonRbModes)
        return BW_MODES_NON_RB;
    if (table == g_BwRbModes)
        return BW_MODES_RB;
    if (table == g_BwHdmiModes)
        return BW_MODES_HDMI;
    if (table == g_BwDtvModes)
        return BW_MODES_DTV;
    return NO_MODE_TABLE;
}

int PlaneABitsPerPixel(const BW_CONTEXT& context)
{
    const BW_DISPLAY_PARAMETERS* display = context.pDisplayParameters;
    // No display or plane A gives 0, so bytesPerPixel_ is 0; otherwise 32 bits give 4 bytes and 24
    // give 3.
    if (display == nullptr || display->pModePlaneA == nullptr)
        return 0;
    return static_cast<int>(static_cast<std::int32_t>(display->pModePlaneA->iBpp));
}

} // namespace

// The context must exist; context_ is declared before platformId_ and bytesPerPixel_, so it is
// bound before they read through it.
OutputObj::OutputObj(const PlatformList& platformList, PlatformInfo& platform)
    : platformList_(platformList),
      platform_(platform),
      context_(*platform.GetContext()),
      platformId_(context_.pPlatformParameters->iPlatformId),
      bytesPerPixel_(PlaneABitsPerPixel(context_) / 8)
{
}

OutputObj::~OutputObj()
{
    FreePairs();
    display1_.name.clear();
    display2_.name.clear();
}

void OutputObj::SetDisplayName(const std::string& name, int which)
{
    if (name.empty())
        return;
    if (which == 1)
        display1_.name = name;
    else if (which == 2)
        display2_.name = name;
}

const BW_PLATFORM_PARAMETERS& OutputObj::Parameters() const
{
    return *context_.pPlatformParameters;
}

int OutputObj::Generate(int modeSet, const std::string& customModes, int display1Type,
                        int display2Type)
{
    KivDriver driver;
    modeSet_ = modeSet;
    customText_ = customModes;
    display1_.displayType = display1Type;
    display2_.displayType = display2Type;
    customCount_ = 0;

    AssignPipes(driver);
    FreePairs();
    PrepareTables(driver);

    // The engine writes every pair but (no display, no display) from the first node on;
    // that pair is the zeroed node in front, so the engine starts at the second node.
    BW_MODE_PAIR* engineHead = pairs_.Head()->pNext;
    const auto set = static_cast<std::uint32_t>(modeSet);
    // One flag set: fill only; none or several, e.g. 5: fill and evaluate at the bytes per pixel.
    if (CountBits(modeSet) == 1)
        driver.FillPairs(set, engineHead, 2, static_cast<std::uint32_t>(swapped_));
    else
        driver.FillAndEvaluatePairs(engineHead, set, &context_,
                                    static_cast<std::uint32_t>(bytesPerPixel_),
                                    static_cast<std::uint32_t>(swapped_));

    // The merge reads the filled list's first row and column, so it must follow the fill; depth
    // follows the merge so custom pairs get it too.
    MergeCustomModes();
    ApplyColorDepth();
    // Evaluation from the head judges the whole list again, including pairs with a custom side,
    // which the merge gives no verdict.
    driver.EvaluatePairs(pairs_.Head(), &context_);
    pairs_[0].iVerdict = 0;
    return 1;
}

void OutputObj::AssignPipes(KivDriver& driver)
{
    // Fixed-port platforms set only display 1's port and skip the engine's pipe assignment.
    if (HasFixedPorts(platformId_)) {
        SetDisplayPort(context_, display1_.displayType, 127);
        return;
    }
    BW_PORT_ASSIGNMENT first;
    BW_PORT_ASSIGNMENT second;
    first.iDisplayType = static_cast<std::uint32_t>(display1_.displayType);
    second.iDisplayType = static_cast<std::uint32_t>(display2_.displayType);
    SetDisplayPort(context_, display1_.displayType, 1);
    SetDisplayPort(context_, display2_.displayType, 2);
    InitPortAssignment(first);
    InitPortAssignment(second);
    // Plane A and B pipe flags change only when the assignment returns 0.
    if (driver.AssignPipes(&context_, &first, &second) == 0) {
        BW_DISPLAY_PARAMETERS& display = *context_.pDisplayParameters;
        display.bPipeForPlaneA = first.iPipe != 0 ? 1 : 0;
        display.bPipeForPlaneB = second.iPipe != 0 ? 1 : 0;
    }
}

void OutputObj::FreePairs()
{
    pairs_ = ReportPairList();
    display1_.count = 0;
    display2_.count = 0;
}

void OutputObj::PrepareTables(KivDriver& driver)
{
    swapped_ = 0;
    std::uint32_t tables = 0;
    const BW_MODE* table1 = nullptr;
    const BW_MODE* table2 = nullptr;
    driver.SelectModeTables(static_cast<std::uint32_t>(modeSet_), &tables, &table1, &table2);
    // One table serves both dimensions; two are swapped when display 2's flag is lower, e.g. types
    // 8 and 1 (4 and 1), and swapped_ records it. Other counts leave no tables: one no-display
    // pair.
    if (tables == 1) {
        table2 = table1;
    } else if (tables == 2) {
        if (TableOfDisplayType(display2_.displayType) <
            TableOfDisplayType(display1_.displayType)) {
            std::swap(table1, table2);
            swapped_ = 1;
        }
    } else {
        table1 = nullptr;
        table2 = nullptr;
    }
    display1_.table = table1;
    display2_.table = table2;
    display1_.tableFlag = FlagOfTable(table1);
    display2_.tableFlag = FlagOfTable(table2);
    // Plus one for the no-display line at index 0: 10 and 12 modes give 11 × 13 = 143 nodes.
    display1_.count = RowsOf(table1) + 1;
    display2_.count = RowsOf(table2) + 1;
    pairs_ = ReportPairList(static_cast<std::size_t>(display1_.count) *
                            static_cast<std::size_t>(display2_.count));
}

void OutputObj::ApplyColorDepth()
{
    const auto bpp = static_cast<std::uint32_t>(bytesPerPixel_);
    for (BW_MODE_PAIR* node = pairs_.Head(); node != nullptr; node = node->pNext) {
        // The no-display side, HActive 0, gets 0; every other mode the report's bytes per pixel.
        node->pDisplay1->iBpp = node->pDisplay1->HActive != 0 ? bpp : 0;
        node->pDisplay2->iBpp = node->pDisplay2->HActive != 0 ? bpp : 0;
    }
}

const BW_MODE_PAIR* OutputObj::SkipRow(const BW_MODE_PAIR* rowStart) const
{
    // Stops early at the list's end and then gives null.
    for (int c = 0; c < display2_.count && rowStart != nullptr; ++c)
        rowStart = rowStart->pNext;
    return rowStart;
}
