#pragma once
// EditNum $symbol , label , DEC: a number item that shows its field as signed decimal.

#include "imageeditor/ui/CEditNumFeature.h"

class CEditDecFeature : public CEditNumFeature {
public:
    using CEditNumFeature::CEditNumFeature;

    void ReadValue(const FeatureContext& context) override;
};
