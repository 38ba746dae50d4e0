#pragma once
// CTableEdit: the in-place cell editor of an editing grid, a hidden child edit that the grid
// moves over the current cell. Enter takes the text into the cell (a number editor beeps and
// hints when its grid refuses the text), Escape drops the edit, and leaving the editor checks
// it once the focus change has completed.

#include "host/win/Edit.h"

#include <cstdint>

class CCellEditGrid;

class CTableEdit : public CEdit {
public:
    enum Mode : std::uint8_t { Number = 0, Text = 1 };
    static constexpr const char* kNumberHint =
        "Please enter a number in hexadecimal (0x123) or (1234h), binary (0b101) or decimal format";

    explicit CTableEdit(Mode mode) : mode_(mode) {}
    Mode GetMode() const { return mode_; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CCellEditGrid* Grid() const;
    void Refused(CCellEditGrid& grid);
    void EnterPressed();
    void EscapePressed();
    void CheckData();

    Mode mode_;
};
