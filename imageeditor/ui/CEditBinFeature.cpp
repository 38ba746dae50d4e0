/*
 * Shows a number item's field as 0b followed by binary digits.
 */
#include "imageeditor/ui/CEditBinFeature.h"

#include "scriptvalues/NumberText.h"

void CEditBinFeature::ReadValue(const FeatureContext& context) { ReadInStyle(context, ValueStyle_Bin); }
