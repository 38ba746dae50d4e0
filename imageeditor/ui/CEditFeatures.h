#pragma once
// The base of the number items: a label and a number edit on the right half of the row.
// The edit's own modified state (set by typing, cleared when a value is shown) tells
// whether the row holds an edit.

#include "imageeditor/ui/CLabeledFeature.h"

class CZulNumEdit;

class CEditFeatures : public CLabeledFeature {
public:
    // The number edit gets a copy of the help text.
    CEditFeatures(const std::string& symbol, const Phrase_String& label, const Phrase_String* help);

    void CreateControl(CZulRowView& view) override;
    bool IsModified(const FeatureContext* context) override;

protected:
    // The number edit, or none in the error state.
    CZulNumEdit* Edit() const;
};
