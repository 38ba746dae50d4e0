#pragma once
// The abstract report over one platform: builds the matrix of every display-1 mode (plus
// "no display") against every display-2 mode (plus "no display") from the mode tables of
// the two display types, sorts the user's custom modes into both dimensions, applies the
// colour depth, has the engine judge every pair, and gives the texts both reports print.
// The text and spreadsheet reports derive from it; each calls OutputObj::Generate first.
//   OutputObj.cpp             construction, Generate and its steps
//   OutputObjCustomModes.cpp  custom-mode lines and their merge into the matrix
//   OutputObjTexts.cpp        results, legend, mode texts, names and header texts
//
// After Generate the pair list is display1.count rows by display2.count columns in
// row-major order; row 0 and column 0 are "no display" (a mode of all zeros).

#include "bandwidth/ReportDisplay.h"
#include "bandwidth/ReportPair.h"
#include "bandwidth/engine/BwContext.h"
#include "bandwidth/engine/PlatformIds.h"
#include "bandwidth/engine/PlatformInfo.h"
#include "bandwidth/engine/PlatformList.h"

#include <string>
#include <vector>

class KivDriver;

class OutputObj {
public:
    // The code ResultOfCode answers with the number of legend entries.
    static constexpr int LegendCountCode = -9999;

    OutputObj(const PlatformList& platformList, PlatformInfo& platform);
    virtual ~OutputObj();
    OutputObj(const OutputObj&) = delete;
    OutputObj& operator=(const OutputObj&) = delete;

    // Builds, merges and evaluates the matrix; returns 1. The engine must have been
    // initialised with the platform's context.
    virtual int Generate(int modeSet, const std::string& customModes, int display1Type,
                         int display2Type);
    // Nothing calls it; the reports implement it without effect.
    virtual void Reset() = 0;
    // The mode set's name with ".txt" (kind 0) or " modes" (kind 1).
    virtual std::string GetOutputName(int kind) const;

    // Stores a non-empty name for display 1 or 2; anything else does nothing.
    void SetDisplayName(const std::string& name, int which);
    int GetPlatformId() const { return platformId_; }

    // The text of the pair's display-1 (which 0) or display-2 (which 1) mode.
    std::string ModeText(const BW_MODE_PAIR& pair, int which) const;
    // 1 supported, 0 not supported, -1 for a platform id outside 4 to 15.
    int ClassifyResult(const BW_MODE_PAIR& pair) const;
    // The result of an engine verdict for the platform; LegendCountCode asks for the
    // number of legend entries; -2 for a platform id outside 4 to 15.
    int ResultOfCode(int code) const;
    // The legend text of a result.
    std::string ResultText(int value) const;

    // Header texts.
    std::string GetPlatformName() const;
    std::string GetOsName() const;
    std::string GetDataVersion() const;
    std::string GetMemoryFrequencyText() const;
    std::string GetMemoryChannelsText() const;
    std::string GetCoreClockText() const;
    std::string GetDisplayClockText() const;
    std::string GetColorDepthText() const;

    // What the last Generate built.
    const BW_MODE_PAIR* Head() const { return pairs_.Head(); }
    const ReportDisplay& Display1() const { return display1_; }
    const ReportDisplay& Display2() const { return display2_; }
    int Swapped() const { return swapped_; }
    int ModeSet() const { return modeSet_; }
    int CustomCount() const { return customCount_; }
    int BytesPerPixel() const { return bytesPerPixel_; }

    // The valid custom-mode lines of a text, in order (lines written "%sx%sx%sx%s@%s:%s:%s":
    // HActive, VActive, HTotal, VTotal, RR, DotClock, scan type); others are skipped.
    static std::vector<BW_MODE> ParseCustomModes(const std::string& text);

protected:
    // The first node of the row after the one that starts at node (rows of display2.count).
    const BW_MODE_PAIR* SkipRow(const BW_MODE_PAIR* rowStart) const;
    bool PlatformHasReports() const { return IsCalculatedPlatform(platformId_); }

private:
    void AssignPipes(KivDriver& driver);
    void FreePairs();
    void PrepareTables(KivDriver& driver);
    void MergeCustomModes();
    void ApplyColorDepth();
    const BW_PLATFORM_PARAMETERS& Parameters() const;

    ReportDisplay display1_;
    ReportDisplay display2_;
    int swapped_ = 0;
    ReportPairList pairs_;
    int modeSet_ = 0;
    const PlatformList& platformList_;
    PlatformInfo& platform_;
    BW_CONTEXT& context_;
    int platformId_;
    std::string customText_;
    int customCount_ = 0;
    int bytesPerPixel_;
};
