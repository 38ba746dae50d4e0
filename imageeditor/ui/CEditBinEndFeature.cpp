/*
 * Shows a number item's field as binary digits followed by b.
 */
#include "imageeditor/ui/CEditBinEndFeature.h"

#include "scriptvalues/NumberText.h"

void CEditBinEndFeature::ReadValue(const FeatureContext& context) { ReadInStyle(context, ValueStyle_EBin); }
