#pragma once
// EditNum $symbol , label , EBIN: a number item that shows its field as binary digits then b.

#include "imageeditor/ui/CEditNumFeature.h"

class CEditBinEndFeature : public CEditNumFeature {
public:
    using CEditNumFeature::CEditNumFeature;

    void ReadValue(const FeatureContext& context) override;
};
