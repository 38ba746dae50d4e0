#pragma once
// Filling the pages' drop-down lists from the platform's choice lists: every item's text is
// the entry's text and its data the entry's value.

#include "bandwidth/engine/SelectionStruct.h"

#include "host/win/ComboBox.h"

#include <cstdint>
#include <vector>

void AddEntry(CComboBox& list, const SELECTION_STRUCT& entry);
void AddEntries(CComboBox& list, const std::vector<SELECTION_STRUCT>& entries);
// Shows the list and its label (when it has one) and selects item 0.
void ShowList(CComboBox& list, CWnd* label);
// The value (item data) of the selected item; -1 without a selection.
std::int32_t SelectedValue(const CComboBox& list);
