/*
 * Shows a number item's field as hexadecimal digits followed by h.
 */
#include "imageeditor/ui/CEditHexEndFeature.h"

#include "scriptvalues/NumberText.h"

void CEditHexEndFeature::ReadValue(const FeatureContext& context) { ReadInStyle(context, ValueStyle_EHex); }
