/*
 * Shows a number item's field as signed decimal digits.
 */
#include "imageeditor/ui/CEditDecFeature.h"

#include "scriptvalues/NumberText.h"

void CEditDecFeature::ReadValue(const FeatureContext& context) { ReadInStyle(context, ValueStyle_Dec); }
