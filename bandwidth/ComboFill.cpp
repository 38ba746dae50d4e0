/*
 * Adds platform choice entries to combo boxes, keeping each value as item data, and reads the
 * selected value back.
 */
#include "bandwidth/ComboFill.h"

void AddEntry(CComboBox& list, const SELECTION_STRUCT& entry)
{
    const int index = list.AddString(entry.text.c_str());
    // Passing through uint32 here and in SelectedValue lets negative values round-trip, so an item
    // worth -1 reads back like no selection.
    if (index >= 0)
        list.SetItemData(index, static_cast<DWORD_PTR>(static_cast<std::uint32_t>(entry.value)));
}

void AddEntries(CComboBox& list, const std::vector<SELECTION_STRUCT>& entries)
{
    for (const SELECTION_STRUCT& entry : entries)
        AddEntry(list, entry);
}

void ShowList(CComboBox& list, CWnd* label)
{
    list.ShowWindow(SW_SHOW);
    if (label)
        label->ShowWindow(SW_SHOW);
    list.SetCurSel(0);
}

std::int32_t SelectedValue(const CComboBox& list)
{
    const int selection = list.GetCurSel();
    if (selection < 0)
        return -1;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(list.GetItemData(selection)));
}
