#pragma once
// The item-selection component as the settings commands use it: created by class id with
// the texts of one command, and read back after OK. Every failure status of a call raises a
// _com_error.

#include <string>
#include <vector>

#include "host/com/ComPtr.h"
#include "host/win/WinTypes.h"
#include "selectionbox/IMultiSelectionBox.h"

_COM_SMARTPTR_TYPEDEF(IMultiSelectionBox, IID_IMultiSelectionBox);

// A new component with its caption, heading, titles ("Pages:", "Items:", "Selected Items:")
// and OK-button text set, in the order the component expects them.
IMultiSelectionBoxPtr CreateSelectionBox(const char* caption, const char* heading, const char* okText);

// The chosen names with every name the component gave back cut to its buffer replaced by the
// one name of `offered` that it begins. Names that begin none or several offered names are
// left out and returned in `unmatched`. The result is sorted byte-wise ascending.
std::vector<std::string> MatchCutNames(const std::vector<std::string>& chosen, std::vector<std::string> offered,
                                       std::vector<std::string>& unmatched);

// The item texts of the selected rows (their page names are not kept), matched to the names
// offered (MatchCutNames), sorted byte-wise ascending. The count is asked again before every
// row. Names that could not be matched are reported in a message box owned by `owner`.
std::vector<std::string> ReadChosenNames(const IMultiSelectionBoxPtr& box, const std::vector<std::string>& offered,
                                         HWND owner);
