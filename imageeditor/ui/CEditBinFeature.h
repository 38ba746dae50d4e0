#pragma once
// EditNum $symbol , label , BIN: a number item that shows its field as 0b then binary digits.

#include "imageeditor/ui/CEditNumFeature.h"

class CEditBinFeature : public CEditNumFeature {
public:
    using CEditNumFeature::CEditNumFeature;

    void ReadValue(const FeatureContext& context) override;
};
