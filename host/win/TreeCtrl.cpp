// The tree view class. Items live in one hash map keyed by a number that is never reused; a
// handle is that number, so a handle of a deleted item finds nothing. Each item knows its
// parent, its first and last child and its neighbours among its siblings, so that every step
// through the tree (parent, child, next, previous), an insertion and the unlinking of a
// deleted branch take constant time, and walks over the tree go without recursion.
#include "host/win/TreeCtrl.h"

#include "host/win/DisplayDriver.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "host/win/WindowApi.h"
#include "host/win/WindowSystem.h"

namespace {

// A private message reusing the id of WM_HOST_USERPICK. lParam carries the item handle, and the
// item is selected with TVC_BYMOUSE without expanding its ancestors.
constexpr UINT TVM_USERSELECT = WM_HOST_USERPICK; // the simulated user clicks an item (lParam)

// One node of the tree. The five links are ids in TreeData::items, so following a link needs a map
// lookup.
struct TreeItem {
    std::string text;
    int image = 0;
    int selectedImage = 0;
    UINT state = 0;
    LPARAM data = 0;
    // 0 stands for none; a parent of 0 is the root.
    std::uintptr_t parent = 0;
    std::uintptr_t firstChild = 0;
    std::uintptr_t lastChild = 0;
    std::uintptr_t previous = 0;
    std::uintptr_t next = 0;
    // Kept by Link and Unlink. Expand and the button hit test rely on it to skip items without
    // children.
    int childCount = 0;
};

// State of one tree window. firstRoot and lastRoot bound the list of top-level siblings, as
// firstChild and lastChild do for an item. selected is 0 when no item is selected. next hands out
// ids from 1 upward, so 0 never names an item.
struct TreeData : ControlData {
    std::unordered_map<std::uintptr_t, TreeItem> items;
    std::uintptr_t firstRoot = 0;
    std::uintptr_t lastRoot = 0;
    std::uintptr_t selected = 0;
    std::uintptr_t next = 1;
    // Only stored and handed back by the image-list messages; nothing here frees it.
    HIMAGELIST images = nullptr;

    // Returns nullptr for 0 and for the id of a deleted item, so any handle that comes from
    // outside passes through Find before At is used.
    TreeItem* Find(std::uintptr_t id)
    {
        if (!id)
            return nullptr;
        auto found = items.find(id);
        return found == items.end() ? nullptr : &found->second;
    }
    // The item of an id known to be in the tree.
    TreeItem& At(std::uintptr_t id) { return items.find(id)->second; }

    // Links the item in among the children of its parent, after `after` (0: first).
    void Link(std::uintptr_t id, std::uintptr_t after)
    {
        TreeItem& item = At(id);
        // These references point at the ends of the list, so the same code updates either a
        // parent's child list or the root list.
        std::uintptr_t& first = item.parent ? At(item.parent).firstChild : firstRoot;
        std::uintptr_t& last = item.parent ? At(item.parent).lastChild : lastRoot;
        item.previous = after;
        // When after is 0, the item goes in front of the current first sibling. Example: linking C
        // after A in the list A, B sets C.previous to A and C.next to B, then A.next and
        // B.previous to C; first and last stay as they were.
        item.next = after ? At(after).next : first;
        if (item.previous)
            At(item.previous).next = id;
        else
            first = id;
        if (item.next)
            At(item.next).previous = id;
        else
            last = id;
        if (item.parent)
            ++At(item.parent).childCount;
    }
    // Takes the item out of its siblings; its own children stay with it.
    void Unlink(std::uintptr_t id)
    {
        TreeItem& item = At(id);
        std::uintptr_t& first = item.parent ? At(item.parent).firstChild : firstRoot;
        std::uintptr_t& last = item.parent ? At(item.parent).lastChild : lastRoot;
        if (item.previous)
            At(item.previous).next = item.next;
        else
            first = item.next;
        if (item.next)
            At(item.next).previous = item.previous;
        else
            last = item.previous;
        if (item.parent)
            --At(item.parent).childCount;
        // Only the sibling links are cleared. The parent and child links are kept, so Erase can
        // still walk the branch.
        item.previous = item.next = 0;
    }
    // The item after `id` in pre-order among the items under `top` (0: the whole tree), or 0;
    // with `intoChildren` clear the walk passes over the children of `id`.
    std::uintptr_t NextInPreOrder(std::uintptr_t id, std::uintptr_t top, bool intoChildren = true)
    {
        // Descends to the first child when that is allowed. Otherwise it climbs from id toward top
        // and returns the first next sibling it finds. Example: for A with children A1 and A2 and
        // a sibling B, the item after A1 is A2; from A2 the climb reaches A and gives B. With top
        // set to A, the climb stops at A and gives 0.
        if (intoChildren && At(id).firstChild)
            return At(id).firstChild;
        for (std::uintptr_t at = id; at && at != top; at = At(at).parent)
            if (At(at).next)
                return At(at).next;
        return 0;
    }
};

// A handle is simply an id cast to a pointer type and back; nothing is allocated for each handle.
std::uintptr_t Id(HTREEITEM item) { return reinterpret_cast<std::uintptr_t>(item); }
HTREEITEM Item(std::uintptr_t id) { return reinterpret_cast<HTREEITEM>(id); }

// Sets hItem, state, the images, the data and cChildren whatever the mask says; mask and pszText
// are left untouched.
void FillItem(const TreeItem& item, std::uintptr_t id, TVITEM& out)
{
    out.hItem = Item(id);
    out.state = item.state;
    out.iImage = item.image;
    out.iSelectedImage = item.selectedImage;
    out.lParam = item.data;
    out.cChildren = item.childCount;
}

// Clears TVIS_SELECTED on the old item and sets it on the new one, tells the driver and repaints,
// then sends TVN_SELCHANGED with both items to the parent of a child window. Selecting the item
// already selected sends nothing. An id of 0 clears the selection and fills no itemNew.
void Select(HWND window, TreeData& data, std::uintptr_t id, UINT action)
{
    if (id == data.selected)
        return;
    NMTREEVIEW notify;
    notify.action = action;
    if (TreeItem* old = data.Find(data.selected)) {
        old->state &= ~TVIS_SELECTED;
        FillItem(*old, data.selected, notify.itemOld);
    }
    // The selection is updated before the notification is sent, so a parent that queries
    // TVGN_CARET sees the new item.
    data.selected = id;
    if (TreeItem* item = data.Find(id)) {
        item->state |= TVIS_SELECTED;
        FillItem(*item, id, notify.itemNew);
    }
    Windows().Driver().WindowChanged(window, WindowChange::Selection);
    Windows().Invalidate(window);
    WindowState* state = Windows().Find(window);
    if (!state || !(state->style & WS_CHILD))
        return;
    notify.hdr.hwndFrom = window;
    notify.hdr.idFrom = UINT_PTR(state->id);
    notify.hdr.code = TVN_SELCHANGED;
    Windows().Send(state->parent, WM_NOTIFY, WPARAM(state->id), reinterpret_cast<LPARAM>(&notify));
}

// The items shown, top down: the roots, and the children of each expanded item shown.
std::vector<std::uintptr_t> ShownItems(TreeData& data)
{
    // A pre-order walk from the first root that enters the children of expanded items only, so a
    // collapsed branch is passed over as a whole. The list is rebuilt on every call.
    std::vector<std::uintptr_t> shown;
    for (std::uintptr_t id = data.firstRoot; id;
         id = data.NextInPreOrder(id, 0, (data.At(id).state & TVIS_EXPANDED) != 0))
        shown.push_back(id);
    return shown;
}

// Roots have depth 0; a grandchild of a root has depth 2.
int Depth(TreeData& data, std::uintptr_t id)
{
    int depth = 0;
    for (std::uintptr_t at = data.At(id).parent; at; at = data.At(at).parent)
        ++depth;
    return depth;
}

// Sends TVN_ITEMEXPANDING or TVN_ITEMEXPANDED with the item as itemNew; only a child window sends
// these.
void NotifyExpand(HWND window, TreeData& data, std::uintptr_t id, UINT action, UINT code)
{
    WindowState* state = Windows().Find(window);
    if (!state || !(state->style & WS_CHILD))
        return;
    NMTREEVIEW notify;
    notify.action = action;
    FillItem(data.At(id), id, notify.itemNew);
    notify.hdr.hwndFrom = window;
    notify.hdr.idFrom = UINT_PTR(state->id);
    notify.hdr.code = code;
    Windows().Send(state->parent, WM_NOTIFY, WPARAM(state->id), reinterpret_cast<LPARAM>(&notify));
}

// Expands, collapses or toggles an item with children; FALSE when nothing changes.
bool Expand(HWND window, TreeData& data, std::uintptr_t id, UINT code)
{
    TreeItem* item = data.Find(id);
    // Items without children never expand, so a leaf never gains TVIS_EXPANDED here.
    if (!item || item->childCount == 0)
        return false;
    const bool expanded = (item->state & TVIS_EXPANDED) != 0;
    // When code holds every TVE_TOGGLE bit, the action is the opposite of the current state.
    // Otherwise the action is the code's TVE_TOGGLE bits, which must equal TVE_EXPAND or
    // TVE_COLLAPSE.
    const UINT action = (code & TVE_TOGGLE) == TVE_TOGGLE ? (expanded ? TVE_COLLAPSE : TVE_EXPAND) : (code & TVE_TOGGLE);
    if (action != TVE_EXPAND && action != TVE_COLLAPSE)
        return false;
    // Expanding an expanded item or collapsing a collapsed one changes nothing and sends no
    // notices.
    if ((action == TVE_EXPAND) == expanded)
        return false;
    NotifyExpand(window, data, id, action, TVN_ITEMEXPANDING);
    // The parent's handler of TVN_ITEMEXPANDING may have deleted the item, so it is looked up
    // again before use.
    item = data.Find(id);
    if (!item)
        return false;
    if (action == TVE_EXPAND) {
        item->state |= TVIS_EXPANDED;
    } else {
        item->state &= ~TVIS_EXPANDED;
        // A selection inside the branch moves up to the collapsed item.
        for (std::uintptr_t at = data.selected ? data.At(data.selected).parent : 0; at; at = data.At(at).parent)
            if (at == id) {
                Select(window, data, id, TVC_UNKNOWN);
                break;
            }
    }
    Windows().Invalidate(window);
    // The TVN_ITEMEXPANDED notice is sent only if the item survived Select's TVN_SELCHANGED.
    if (data.Find(id))
        NotifyExpand(window, data, id, action, TVN_ITEMEXPANDED);
    return true;
}

// Expands the collapsed items above the item, from the top down, so that it is shown (a
// selection made in code is always shown); each expansion is announced.
void ShowItem(HWND window, TreeData& data, std::uintptr_t id)
{
    std::vector<std::uintptr_t> above;
    for (std::uintptr_t at = id ? data.At(id).parent : 0; at; at = data.At(at).parent)
        above.push_back(at);
    // The ancestors were gathered from the item upward, so they are expanded from the root down.
    // Each one is checked again, because an expansion notice may delete items.
    for (auto at = above.rbegin(); at != above.rend(); ++at)
        if (data.Find(*at) && !(data.At(*at).state & TVIS_EXPANDED))
            Expand(window, data, *at, TVE_EXPAND);
}

// The shown item in the row at y, or 0.
std::uintptr_t ItemAt(TreeData& data, int y)
{
    if (y < 0)
        return 0;
    const std::vector<std::uintptr_t> shown = ShownItems(data);
    // Rows are RowHeight tall starting at y 0. If RowHeight were 16, y 40 would give row 2, which
    // is the third item shown.
    const std::size_t row = static_cast<std::size_t>(y / CTreeCtrl::RowHeight);
    return row < shown.size() ? shown[row] : 0;
}

void OnClick(HWND window, TreeData& data, int x, int y, bool twice)
{
    // A click takes the focus before anything else happens.
    if (GetFocus() != window)
        SetFocus(window);
    const std::uintptr_t id = ItemAt(data, y);
    if (!id)
        return;
    // The expand button lies one Indent wide at the item's depth times Indent. If Indent were 19,
    // the button at depth 2 would span x 38 to 56.
    const int button = Depth(data, id) * CTreeCtrl::Indent;
    const bool onButton = x >= button && x < button + CTreeCtrl::Indent && data.At(id).childCount > 0;
    // A double click anywhere on the row, or a click on the button of an item with children,
    // toggles the item; any other click selects it. Expand refuses leaves, so a double click on a
    // leaf changes nothing more.
    if (onButton || twice) {
        Expand(window, data, id, TVE_TOGGLE);
        return;
    }
    Select(window, data, id, TVC_BYMOUSE);
}

void OnKey(HWND window, TreeData& data, WPARAM key)
{
    // The keys move through the rows as they are currently shown.
    const std::vector<std::uintptr_t> shown = ShownItems(data);
    if (shown.empty())
        return;
    const auto at = std::find(shown.begin(), shown.end(), data.selected);
    const bool none = at == shown.end();
    // When no shown item is selected, Down and Up both go to the first row.
    const std::size_t index = none ? 0 : static_cast<std::size_t>(at - shown.begin());
    std::uintptr_t target = 0;
    switch (key) {
    // Down at the last row and Up at the first row land on the same item, and Select ignores an
    // unchanged item.
    case VK_DOWN: target = none ? shown.front() : shown[std::min(index + 1, shown.size() - 1)]; break;
    case VK_UP: target = none ? shown.front() : shown[index > 0 ? index - 1 : 0]; break;
    case VK_HOME: target = shown.front(); break;
    case VK_END: target = shown.back(); break;
    case VK_RIGHT:
        if (none)
            return;
        // Right on a collapsed item expands it, and a leaf refuses. On an expanded item, Right
        // moves to the first child.
        if (!(data.At(data.selected).state & TVIS_EXPANDED)) {
            Expand(window, data, data.selected, TVE_EXPAND);
            return;
        }
        target = data.At(data.selected).firstChild;
        break;
    case VK_LEFT:
        if (none)
            return;
        // Left collapses an expanded item. Otherwise, or when collapsing changes nothing, it moves
        // to the parent; a root's parent is 0, so then nothing is selected.
        if ((data.At(data.selected).state & TVIS_EXPANDED) && Expand(window, data, data.selected, TVE_COLLAPSE))
            return;
        target = data.At(data.selected).parent;
        break;
    case VK_ADD:
    case VK_SUBTRACT:
        if (!none)
            Expand(window, data, data.selected, key == VK_ADD ? TVE_EXPAND : TVE_COLLAPSE);
        return;
    default: return;
    }
    if (target)
        Select(window, data, target, TVC_BYKEYBOARD);
}

LRESULT ItemRect(TreeData& data, BOOL textOnly, RECT* rect, HWND window)
{
    if (!rect)
        return FALSE;
    // The item is read from the contents of *rect before *rect is overwritten with the answer.
    const std::uintptr_t id = Id(TreeItemOfRectQuestion(*rect));
    if (!data.Find(id))
        return FALSE;
    const std::vector<std::uintptr_t> shown = ShownItems(data);
    const auto at = std::find(shown.begin(), shown.end(), id);
    // An item inside a collapsed branch has no row, so the request fails.
    if (at == shown.end())
        return FALSE;
    RECT client{};
    GetClientRect(window, &client);
    const int top = static_cast<int>(at - shown.begin()) * CTreeCtrl::RowHeight;
    // With textOnly, the rectangle starts one Indent past the button column; otherwise it starts
    // at 0. Both end at the right edge of the client area.
    const int left = textOnly ? (Depth(data, id) + 1) * CTreeCtrl::Indent : 0;
    *rect = RECT{left, top, client.right, top + CTreeCtrl::RowHeight};
    return TRUE;
}

// Forgets the item and every item under it; the item must be unlinked from its siblings.
void Erase(TreeData& data, std::uintptr_t top)
{
    // The ids are collected first and erased afterwards, because NextInPreOrder reads the links of
    // items still waiting to be visited.
    std::vector<std::uintptr_t> branch;
    for (std::uintptr_t id = top; id; id = data.NextInPreOrder(id, top))
        branch.push_back(id);
    for (std::uintptr_t id : branch)
        data.items.erase(id);
}

LRESULT Insert(HWND window, TreeData& data, const TVINSERTSTRUCT* insert)
{
    if (!insert)
        return 0;
    // TVI_ROOT maps to parent 0. An unknown parent handle inserts nothing and returns a null
    // handle.
    std::uintptr_t parent = insert->hParent == TVI_ROOT ? 0 : Id(insert->hParent);
    if (parent && !data.Find(parent))
        return 0;
    // After the last sibling, unless the first place or a sibling to follow is asked for (an
    // item that is not a child of the parent counts as the last).
    std::uintptr_t after = parent ? data.At(parent).lastChild : data.lastRoot;
    // Example: inserting after B under a parent whose children are A, B, C places the new item
    // between B and C.
    if (insert->hInsertAfter == TVI_FIRST) {
        after = 0;
    } else if (insert->hInsertAfter && insert->hInsertAfter != TVI_LAST) {
        const TreeItem* sibling = data.Find(Id(insert->hInsertAfter));
        if (sibling && sibling->parent == parent)
            after = Id(insert->hInsertAfter);
    }
    const TVITEM& fields = insert->item;
    TreeItem item;
    item.parent = parent;
    if ((fields.mask & TVIF_TEXT) && fields.pszText)
        item.text = fields.pszText;
    if (fields.mask & TVIF_IMAGE)
        item.image = fields.iImage;
    if (fields.mask & TVIF_SELECTEDIMAGE)
        item.selectedImage = fields.iSelectedImage;
    // TVIS_SELECTED is stripped so that only Select marks the selection.
    if (fields.mask & TVIF_STATE)
        item.state = fields.state & fields.stateMask & ~TVIS_SELECTED;
    if (fields.mask & TVIF_PARAM)
        item.data = fields.lParam;
    // Ids count up from 1 and are never reused, so a stale handle cannot reach a new item.
    const std::uintptr_t id = data.next++;
    data.items.emplace(id, std::move(item));
    // The item is placed in the map before Link, because Link reaches it through At.
    data.Link(id, after);
    Windows().Driver().WindowChanged(window, WindowChange::Items);
    Windows().Invalidate(window);
    return reinterpret_cast<LRESULT>(Item(id));
}

LRESULT Delete(HWND window, TreeData& data, HTREEITEM handle)
{
    // Deleting TVI_ROOT or a null handle announces the cleared selection, then empties the whole
    // tree. next is not reset, so ids keep climbing.
    if (handle == TVI_ROOT || handle == nullptr) {
        Select(window, data, 0, TVC_UNKNOWN);
        data.items.clear();
        data.firstRoot = data.lastRoot = 0;
        Windows().Driver().WindowChanged(window, WindowChange::Items);
        Windows().Invalidate(window);
        return TRUE;
    }
    const std::uintptr_t id = Id(handle);
    TreeItem* item = data.Find(id);
    if (!item)
        return FALSE;
    // A selection inside the deleted branch goes away first.
    for (std::uintptr_t at = data.selected; at; at = data.At(at).parent) {
        if (at == id) {
            Select(window, data, 0, TVC_UNKNOWN);
            break;
        }
    }
    // Unlink must run before Erase, because Unlink reaches the parent and the siblings through At,
    // which needs the item still in the map.
    data.Unlink(id);
    Erase(data, id);
    Windows().Driver().WindowChanged(window, WindowChange::Items);
    Windows().Invalidate(window);
    return TRUE;
}

// TVGN_ROOT and TVGN_CARET ignore the item. The other codes need a live item and answer with one
// of its links, which is 0 when there is none. Unknown codes give 0.
LRESULT Next(TreeData& data, UINT code, std::uintptr_t id)
{
    auto result = [](std::uintptr_t found) { return reinterpret_cast<LRESULT>(Item(found)); };
    if (code == TVGN_ROOT)
        return result(data.firstRoot);
    if (code == TVGN_CARET)
        return result(data.selected);
    TreeItem* item = data.Find(id);
    if (!item)
        return 0;
    if (code == TVGN_PARENT)
        return result(item->parent);
    if (code == TVGN_CHILD)
        return result(item->firstChild);
    if (code == TVGN_NEXT)
        return result(item->next);
    if (code == TVGN_PREVIOUS)
        return result(item->previous);
    return 0;
}

LRESULT GetItem(TreeData& data, TVITEM* out)
{
    TreeItem* item = out ? data.Find(Id(out->hItem)) : nullptr;
    if (!item)
        return FALSE;
    const UINT mask = out->mask;
    const char* text = nullptr;
    const int textMax = out->cchTextMax;
    char* buffer = out->pszText;
    // Fills every field that FillItem sets, whatever the mask says. Text is copied only when the
    // mask has TVIF_TEXT and a buffer is given, cut to cchTextMax - 1 bytes plus the NUL.
    FillItem(*item, Id(out->hItem), *out);
    out->mask = mask;
    out->pszText = buffer;
    if ((mask & TVIF_TEXT) && buffer && textMax > 0) {
        text = item->text.c_str();
        const std::size_t n = std::min<std::size_t>(item->text.size(), std::size_t(textMax - 1));
        std::memcpy(buffer, text, n);
        buffer[n] = '\0';
    }
    return TRUE;
}

LRESULT SetItem(HWND window, TreeData& data, const TVITEM* in)
{
    TreeItem* item = in ? data.Find(Id(in->hItem)) : nullptr;
    if (!item)
        return FALSE;
    if ((in->mask & TVIF_TEXT) && in->pszText)
        item->text = in->pszText;
    if (in->mask & TVIF_IMAGE)
        item->image = in->iImage;
    if (in->mask & TVIF_SELECTEDIMAGE)
        item->selectedImage = in->iSelectedImage;
    if (in->mask & TVIF_PARAM)
        item->data = in->lParam;
    if (in->mask & TVIF_STATE) {
        const UINT mask = in->stateMask & ~TVIS_SELECTED; // the selection moves by TVM_SELECTITEM
        // Example: a stateMask of TVIS_EXPANDED with state 0 clears the flag silently, with no
        // expand notices and no move of the selection.
        item->state = (item->state & ~mask) | (in->state & mask);
    }
    Windows().Driver().WindowChanged(window, WindowChange::Items);
    Windows().Invalidate(window);
    return TRUE;
}

LRESULT TreeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    WindowState* state = Windows().Find(window);
    if (!state)
        return 0;
    TreeData& data = state->ControlDataAs<TreeData>();
    switch (message) {
    case TVM_INSERTITEM:
        return Insert(window, data, reinterpret_cast<const TVINSERTSTRUCT*>(lParam));
    case TVM_DELETEITEM:
        return Delete(window, data, reinterpret_cast<HTREEITEM>(lParam));
    case TVM_GETCOUNT:
        return LRESULT(data.items.size());
    case TVM_GETNEXTITEM:
        return Next(data, UINT(wParam), Id(reinterpret_cast<HTREEITEM>(lParam)));
    case TVM_SELECTITEM:
    case TVM_USERSELECT: {
        const std::uintptr_t id = Id(reinterpret_cast<HTREEITEM>(lParam));
        if (id && !data.Find(id))
            return FALSE;
        // TVM_SELECTITEM first expands the ancestors, and their notices may delete the item, so
        // the item is checked again before Select. The user's pick skips the expansion and reports
        // TVC_BYMOUSE. A handle of 0 clears the selection.
        if (message == TVM_SELECTITEM)
            ShowItem(window, data, id);
        if (id && !data.Find(id))
            return FALSE;
        Select(window, data, id, message == TVM_USERSELECT ? TVC_BYMOUSE : TVC_UNKNOWN);
        return TRUE;
    }
    case TVM_GETITEM:
        return GetItem(data, reinterpret_cast<TVITEM*>(lParam));
    case TVM_SETITEM:
        return SetItem(window, data, reinterpret_cast<const TVITEM*>(lParam));
    case TVM_EXPAND: {
        const std::uintptr_t id = Id(reinterpret_cast<HTREEITEM>(lParam));
        if (!data.Find(id))
            return FALSE;
        // Returns TRUE for any live item, even when Expand changed nothing.
        Expand(window, data, id, UINT(wParam));
        return TRUE;
    }
    case TVM_SETIMAGELIST: {
        // Only the normal image list is kept; any other kind answers 0.
        if (wParam != TVSIL_NORMAL)
            return 0;
        HIMAGELIST before = data.images;
        data.images = reinterpret_cast<HIMAGELIST>(lParam);
        Windows().Invalidate(window);
        return reinterpret_cast<LRESULT>(before);
    }
    case TVM_GETIMAGELIST:
        return wParam == TVSIL_NORMAL ? reinterpret_cast<LRESULT>(data.images) : 0;
    case TVM_GETITEMRECT:
        return ItemRect(data, BOOL(wParam), reinterpret_cast<RECT*>(lParam), window);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // The coordinates are the signed 16-bit halves of lParam, so points above or left of the
        // client area come out negative, and ItemAt ignores a negative y.
        OnClick(window, data, static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)),
                message == WM_LBUTTONDBLCLK);
        return 0;
    case WM_KEYDOWN:
        OnKey(window, data, wParam);
        return 0;
    case WM_GETDLGCODE:
        // Arrow keys and characters stay with the tree instead of moving the dialog's focus.
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    default:
        return DefWindowProc(window, message, wParam, lParam);
    }
}

} // namespace

void RegisterTreeClass()
{
    // The class is registered once; later calls find it and do nothing.
    if (!Windows().FindClass(CTreeCtrl::ClassName))
        Windows().RegisterClass(
            WindowClass{CTreeCtrl::ClassName, TreeProc, [] { return std::make_unique<CTreeCtrl>(); }});
}

BOOL CTreeCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    RegisterTreeClass();
    return CWnd::Create(ClassName, nullptr, style, rect, parent, id);
}

HTREEITEM CTreeCtrl::InsertItem(const TVINSERTSTRUCT& insert)
{
    return reinterpret_cast<HTREEITEM>(SendMessage(TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&insert)));
}

// Fills a TVINSERTSTRUCT from the arguments; mask decides which of the fields Insert reads.
HTREEITEM CTreeCtrl::InsertItem(UINT mask, const char* text, int image, int selectedImage,
                                UINT state, UINT stateMask, LPARAM data, HTREEITEM parent,
                                HTREEITEM after)
{
    TVINSERTSTRUCT insert;
    insert.hParent = parent;
    insert.hInsertAfter = after;
    insert.item.mask = mask;
    insert.item.pszText = const_cast<char*>(text);
    insert.item.iImage = image;
    insert.item.iSelectedImage = selectedImage;
    insert.item.state = state;
    insert.item.stateMask = stateMask;
    insert.item.lParam = data;
    return InsertItem(insert);
}

HTREEITEM CTreeCtrl::InsertItem(const char* text, HTREEITEM parent, HTREEITEM after)
{
    // Only TVIF_TEXT is set, so the zero image, state and data arguments are not read.
    return InsertItem(TVIF_TEXT, text, 0, 0, 0, 0, 0, parent, after);
}

std::string CTreeCtrl::GetItemText(HTREEITEM item) const
{
    // Texts over 1023 bytes come back cut, and an unknown item gives an empty string.
    char buffer[1024];
    TVITEM fields;
    fields.mask = TVIF_TEXT;
    fields.hItem = item;
    fields.pszText = buffer;
    fields.cchTextMax = int(sizeof buffer);
    return GetItem(fields) ? std::string(buffer) : std::string();
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM item) const
{
    TVITEM fields;
    fields.mask = TVIF_PARAM;
    fields.hItem = item;
    // Returns 0 both for an unknown item and for an item whose data is 0.
    return GetItem(fields) ? DWORD_PTR(fields.lParam) : 0;
}

BOOL CTreeCtrl::SetItemData(HTREEITEM item, DWORD_PTR data)
{
    TVITEM fields;
    fields.mask = TVIF_PARAM;
    fields.hItem = item;
    fields.lParam = LPARAM(data);
    return SetItem(fields);
}

void CTreeCtrl::UserSelect(HTREEITEM item)
{
    // Follows the tree's pick path: TVN_SELCHANGED goes out with TVC_BYMOUSE, and collapsed
    // ancestors stay collapsed.
    SendMessage(TVM_USERSELECT, 0, Handle(item));
}
