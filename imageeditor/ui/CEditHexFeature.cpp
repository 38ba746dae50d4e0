/*
 * Shows a number item's field as 0x followed by upper-case hexadecimal digits.
 */
#include "imageeditor/ui/CEditHexFeature.h"

#include "scriptvalues/NumberText.h"

void CEditHexFeature::ReadValue(const FeatureContext& context) { ReadInStyle(context, ValueStyle_Hex); }
