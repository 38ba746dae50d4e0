#pragma once
// CZulGridStringEdit: the grid of a StringTable item. Every taken text is checked against the
// table's capacity (the field's size in bytes, each string with its terminating zero byte):
// an overflowing text is still taken, coloured red and reported in the help pane, and
// leaving the grid then beeps and brings the focus back.

#include "imageeditor/ui/CGridEditStr.h"
#include "imageeditor/ui/GridFirstBytes.h"

#include <cstdint>
#include <string>

class CFont;

class CZulGridStringEdit : public CGridEditStr {
public:
    static constexpr COLORREF kOverflowColour = 0x0000FF; // red

    explicit CZulGridStringEdit(const std::string& helpText) : helpText_(helpText) {}

    // The capacity check; always answers true.
    bool Validate(const std::string& text) override;
    // The font goes to the grid and to its cell editor; the capacity warning is cleared.
    void SetFont(CFont* font, BOOL redraw = TRUE);

    void SetCapacity(std::int32_t bytes) { capacity_ = bytes; }
    std::int32_t GetCapacity() const { return capacity_; }
    bool Fits() const { return fits_; }
    const std::string& GetWarning() const { return warning_; }
    GridFirstBytes& FirstBytes() { return firstBytes_; }
    const std::string& GetHelpText() const { return helpText_; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // Bytes that the strings of rows 1 .. Rows - 1 take with their zero bytes; the edited row
    // counts with `candidate` when one is given.
    std::int64_t Total(const std::string* candidate) const;
    void CheckData();

    GridFirstBytes firstBytes_;
    std::string helpText_;
    std::string warning_;
    std::int32_t capacity_ = 0;
    bool fits_ = true;
};
