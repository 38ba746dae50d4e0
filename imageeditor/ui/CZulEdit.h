#pragma once
// CZulEdit: the edit of a text row (EditText, MultiText) and the base of the number edit.
// It remembers the text that the item showed last; leaving the edit with another text marks
// the row changed.

#include "host/win/Edit.h"
#include "imageeditor/ui/CFeatureControl.h"

#include <string>

class CZulEdit : public CEdit, public CFeatureControl {
public:
    explicit CZulEdit(const std::string& helpText) : helpText_(helpText) {}

    // Shows a value read from the image. A shown text that replaces a different one marks
    // the row changed; the first value shown marks nothing.
    virtual void SetText(const std::string& text);
    const std::string& GetInitialText() const { return initialText_; }
    const std::string& GetHelpText() const { return helpText_; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    // The window text as the row reads it: at most 255 characters.
    std::string EnteredText() const;
    // WM_KILLFOCUS after default processing.
    virtual void FocusLeft();

private:
    std::string helpText_;
    std::string initialText_;
};
