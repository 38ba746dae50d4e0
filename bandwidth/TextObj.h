#pragma once
// The text report: the evaluated matrix as a plain text file named after the mode set in
// the current folder (CR LF line ends, the platform data's bytes unchanged), made
// read-only, then opened for the user.

#include "bandwidth/OutputObj.h"

class TextObj : public OutputObj {
public:
    TextObj(const PlatformList& platformList, PlatformInfo& platform);

    // 1 when the file was written, 0 when it could not be (after a message box).
    int Generate(int modeSet, const std::string& customModes, int display1Type,
                 int display2Type) override;
    void Reset() override {}
    // The mode set's name with ".txt"; output.txt for a set without a name.
    std::string GetFileName() const { return GetOutputName(0); }

    // The report's text as it goes into the file, with LF line ends.
    std::string ReportText() const;
};
