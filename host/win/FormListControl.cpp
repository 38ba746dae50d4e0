/*
 * Gives combo boxes and list boxes one implementation: the kind fixed at construction picks the
 * combo-box or list-box message for each call. Items read from the description wait in
 * initialItems_ until HandleCreated attaches Items to the new window, and are then added in order.
 */
#include "host/win/FormListControl.h"

#include "host/win/FormDescription.h"
#include "host/win/FormException.h"
#include "host/win/WindowApi.h"

int TListControl::ItemIndex() const
{
    const bool combo = kind_ == TStrings::Kind::ComboBox;
    const LRESULT index = SendMessage(Handle(), combo ? CB_GETCURSEL : LB_GETCURSEL, 0, 0);
    // When nothing is selected the window answers with a negative value; any negative answer comes
    // back as -1.
    return index < 0 ? -1 : static_cast<int>(index);
}

void TListControl::SetItemIndex(int index)
{
    // An index outside the items leaves no item current, as the window does.
    const bool combo = kind_ == TStrings::Kind::ComboBox;
    SendMessage(Handle(), combo ? CB_SETCURSEL : LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

bool TListControl::ReadProperty(const std::string& name, const FormValue& value)
{
    if (name == "ItemHeight") {
        itemHeight_ = ReadInteger(name, value);
    } else if (name == "Sorted") {
        sorted_ = ReadBoolean(name, value);
    } else if (name == "Items.Strings") {
        if (value.kind != FormValue::Kind::List)
            throw EReadError::InvalidPropertyValue(Name() + ".Items.Strings", "a list expected");
        // A second Items.Strings replaces the earlier list rather than extending it.
        initialItems_.clear();
        for (const FormValue& item : value.items)
            initialItems_.push_back(ReadText(Name() + ".Items.Strings", item));
    } else {
        return TControl::ReadProperty(name, value);
    }
    return true;
}

void TListControl::HandleCreated()
{
    Items.Attach(Handle());
    for (const std::string& item : initialItems_)
        Items.Add(item);
    // Emptied after adding, so a later call does not add the same items again.
    initialItems_.clear();
}
