#pragma once
// CZulButton: the button of a Link row. A click selects the page that its target path names;
// the button shortens its caption like a label does.

#include "host/win/Button.h"

#include <string>

class CZulButton : public CButton {
public:
    // Help text and target are the owning item's, which outlives this object.
    CZulButton(const std::string& helpText, const std::string& target) : helpText_(helpText), target_(target) {}

    const std::string& GetCaption() const { return caption_; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    void Relayout(int w);
    void Clicked();

    const std::string& helpText_;
    const std::string& target_;
    std::string caption_;
};
