#pragma once
// CZulNumEdit: the edit of a number row (EditNum, in any of the five notations). When the
// focus leaves it, it checks its text once the focus change has completed: the text it
// showed passes, another text that is not a number literal is refused (beep, hint, focus
// back), and another literal marks the row changed.

#include "imageeditor/ui/CZulEdit.h"

class CZulNumEdit : public CZulEdit {
public:
    static constexpr const char* kNumberHint =
        "Please enter a number in hexadecimal (0x123) or (1234h), binary (0b101) or decimal format";

    explicit CZulNumEdit(const std::string& helpText) : CZulEdit(helpText) {}

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void FocusLeft() override;

private:
    void CheckData();
};
