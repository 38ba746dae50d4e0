#pragma once
// MultiText $symbol , label: a text item with a multi-line edit two rows high.

#include "imageeditor/ui/CTextFeature.h"

class CMultiTextFeature : public CTextFeature {
public:
    using CTextFeature::CTextFeature;

    void CreateControl(CZulRowView& view) override;
};
