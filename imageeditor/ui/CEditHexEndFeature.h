#pragma once
// EditNum $symbol , label , EHEX: a number item that shows its field as hexadecimal digits then h.

#include "imageeditor/ui/CEditNumFeature.h"

class CEditHexEndFeature : public CEditNumFeature {
public:
    using CEditNumFeature::CEditNumFeature;

    void ReadValue(const FeatureContext& context) override;
};
