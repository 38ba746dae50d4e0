#pragma once
// CZulComboBox: the drop-down list of a Combo row. It drops down 200 pixels high and marks
// its row changed when the user picks another entry than the last one; the first selection
// (the one the item makes when it fills the list) is only recorded.

#include "host/win/ComboBox.h"
#include "imageeditor/ui/CFeatureControl.h"

#include <string>

class CZulComboBox : public CComboBox, public CFeatureControl {
public:
    static constexpr int kDroppedHeight = 200;

    // The help text is the owning item's, which outlives this object.
    explicit CZulComboBox(const std::string& helpText) : helpText_(helpText) {}

    int GetLastSelection() const { return lastSelection_; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    void DropHeight();
    void SelectionChanged();

    const std::string& helpText_;
    int lastSelection_ = -1;
};
