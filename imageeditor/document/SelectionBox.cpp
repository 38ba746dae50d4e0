#include "imageeditor/document/SelectionBox.h"

#include <algorithm>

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

std::vector<std::string> ReadChosenNames(const IMultiSelectionBoxPtr& box)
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
    std::sort(names.begin(), names.end());
    return names;
}
