#pragma once
// The item-selection component as the settings commands use it: created by class id with
// the texts of one command, and read back after OK. Every failure status of a call raises a
// _com_error.

#include <string>
#include <vector>

#include "host/com/ComPtr.h"
#include "selectionbox/IMultiSelectionBox.h"

_COM_SMARTPTR_TYPEDEF(IMultiSelectionBox, IID_IMultiSelectionBox);

// A new component with its caption, heading, titles ("Pages:", "Items:", "Selected Items:")
// and OK-button text set, in the order the component expects them.
IMultiSelectionBoxPtr CreateSelectionBox(const char* caption, const char* heading, const char* okText);

// The item texts of the selected rows (their page names are not kept), sorted byte-wise
// ascending. The count is asked again before every row.
std::vector<std::string> ReadChosenNames(const IMultiSelectionBoxPtr& box);
