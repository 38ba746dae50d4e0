#pragma once
// The number items' common reading and writing: the field's value in the item's notation
// into the edit, and an edited number literal (in any notation) back into the field. A
// text that is not a number literal writes nothing.

#include "imageeditor/ui/CEditFeatures.h"

class CEditNumFeature : public CEditFeatures {
public:
    using CEditFeatures::CEditFeatures;

    void WriteValue(const FeatureContext& context) override;

protected:
    // Shows the field's value in a display style (ValueStyle); the edit then reports no edit.
    void ReadInStyle(const FeatureContext& context, int style);
};
