#pragma once
// CFeatureControl: the mix-in of the row controls that stand beside a label (edits, combo
// boxes). It links the control to its row's label, which the item owns; an item finds it on
// its control by a run-time type test.

class CWnd;
class CZulStatic;

class CFeatureControl {
public:
    CZulStatic* GetLabel() const { return label_; }
    void SetLabel(CZulStatic* label) { label_ = label; }

protected:
    // Marks the row changed: the label marked and redrawn, the page marked modified in the
    // page tree through the view that is the control's parent.
    void MarkRowChanged(const CWnd& control);

private:
    CZulStatic* label_ = nullptr;
};
