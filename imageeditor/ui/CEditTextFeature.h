#pragma once
// EditText $symbol , label: a text item with a single-line edit beside its label.

#include "imageeditor/ui/CTextFeature.h"

class CEditTextFeature : public CTextFeature {
public:
    using CTextFeature::CTextFeature;

    void CreateControl(CZulRowView& view) override;
};
