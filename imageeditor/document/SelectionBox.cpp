#include "imageeditor/document/SelectionBox.h"

#include <algorithm>

#include "host/win/MessageBox.h"

IMultiSelectionBoxPtr CreateSelectionBox(const char* caption, const char* heading, const char* okText)
{
    IMultiSelectionBoxPtr box(CLSID_MultiSelectionBox, nullptr, CLSCTX_INPROC_SERVER);
    box.Call(&IMultiSelectionBox::SetCaption, caption);
    box.Call(&IMultiSelectionBox::SetHeading, heading);
    box.Call(&IMultiSelectionBox::SetMainTitle, "Pages:");
    box.Call(&IMultiSelectionBox::SetMinorTitle, "Items:");
    box.Call(&IMultiSelectionBox::SetOKBtnText, okText);
    box.Call(&IMultiSelectionBox::SetSelTitle, "Selected Items:");
    return box;
}

std::vector<std::string> MatchCutNames(const std::vector<std::string>& chosen, std::vector<std::string> offered,
                                       std::vector<std::string>& unmatched)
{
    std::sort(offered.begin(), offered.end());
    offered.erase(std::unique(offered.begin(), offered.end()), offered.end());
    std::vector<std::string> names;
    for (const std::string& name : chosen) {
        if (name.size() < MultiSelectionBoxItemSize - 1) {
            names.push_back(name);
            continue;
        }
        // A name of the buffer's full length is the whole name or the start of a longer
        // one: the sorted names that begin with it (itself among them) follow one another.
        auto first = std::lower_bound(offered.begin(), offered.end(), name);
        auto last = first;
        while (last != offered.end() && last->compare(0, name.size(), name) == 0)
            ++last;
        if (last - first == 1)
            names.push_back(*first);
        else
            unmatched.push_back(name);
    }
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

std::vector<std::string> ReadChosenNames(const IMultiSelectionBoxPtr& box, const std::vector<std::string>& offered,
                                         HWND owner)
{
    std::vector<std::string> names;
    for (LONG i = 0;; ++i) {
        LONG count = 0;
        box.Call(&IMultiSelectionBox::GetItemCnt, &count);
        if (i >= count)
            break;
        // The component cuts both texts to fit these buffers with their NUL; the last byte
        // is set anyway so that a text without one never runs past the buffer.
        char item[MultiSelectionBoxItemSize] = {};
        char page[MultiSelectionBoxItemSize] = {};
        box.Call(&IMultiSelectionBox::GetItem, item, page, i);
        item[sizeof item - 1] = '\0';
        names.emplace_back(item);
    }
    std::vector<std::string> unmatched;
    names = MatchCutNames(names, offered, unmatched);
    if (!unmatched.empty()) {
        std::string text = "These selected items were cut to 255 characters by the selection box and match no single "
                           "item; they were left out:";
        for (const std::string& name : unmatched)
            text += "\n" + name;
        MessageBox(owner, text.c_str(), "Quarn Zul", MB_OK | MB_ICONWARNING);
    }
    return names;
}
