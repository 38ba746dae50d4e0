#pragma once
// EditNum $symbol , label , HEX: a number item that shows its field as 0x then upper-case hexadecimal digits.

#include "imageeditor/ui/CEditNumFeature.h"

class CEditHexFeature : public CEditNumFeature {
public:
    using CEditNumFeature::CEditNumFeature;

    void ReadValue(const FeatureContext& context) override;
};
