#pragma once
// CTreeCtrl: the tree view control ("SysTreeView32"). Items carry a text, an image, a
// selected image, the bold and expanded states and one data value; an item is known by its
// handle, which stays invalid (never reused) once the item is deleted. One item at most is
// selected; every change of the selection, by code or by the user, sends TVN_SELCHANGED to
// the parent. Expanding or collapsing (TVM_EXPAND, or the user) sends TVN_ITEMEXPANDING and
// TVN_ITEMEXPANDED; collapsing the branch that holds the selection selects its top, and
// selecting an item in code (TVM_SELECTITEM) first expands the collapsed items above it, so
// that the selection is always shown.
//
// The user's input: the shown items (the roots, and the children of every expanded item
// shown) stand in rows RowHeight pixels high from the top, each indented Indent pixels a
// level, an item with children having its expand button in the first Indent pixels of its
// row (TVM_GETITEMRECT gives an item's row). A click on the button expands or collapses the
// item, a click elsewhere on the row selects it (TVC_BYMOUSE), a double click toggles it.
// Up and Down select the shown item above or below, Home and End the first and last;
// Right expands a collapsed item or goes to the first child of an expanded one, Left
// collapses an expanded item or goes to the parent (TVC_BYKEYBOARD); the number pad's + and -
// (VK_ADD, VK_SUBTRACT) expand and collapse the selected item. Items are inserted collapsed
// unless their state says otherwise.

#include <array>
#include <cstring>
#include <string>

#include "host/win/ImageList.h"
#include "host/win/WinMessages.h"
#include "host/win/Wnd.h"

struct TREEITEM__;
using HTREEITEM = TREEITEM__*;

// The rectangle that asks TVM_GETITEMRECT about `item`, and the item such a rectangle asks
// about: the handle's bytes lie over the rectangle's first fields.
inline RECT TreeItemRectQuestion(HTREEITEM item)
{
    static_assert(sizeof item <= sizeof(RECT));
    std::array<LONG, 4> fields{};
    std::memcpy(fields.data(), &item, sizeof item);
    return RECT{fields[0], fields[1], fields[2], fields[3]};
}

inline HTREEITEM TreeItemOfRectQuestion(const RECT& rect)
{
    const std::array<LONG, 4> fields{rect.left, rect.top, rect.right, rect.bottom};
    HTREEITEM item = nullptr;
    std::memcpy(&item, fields.data(), sizeof item);
    return item;
}

inline const HTREEITEM TVI_ROOT = reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(-0x10000));
inline const HTREEITEM TVI_FIRST = reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(-0x0FFFF));
inline const HTREEITEM TVI_LAST = reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(-0x0FFFE));

// Item fields (TVITEM::mask).
constexpr UINT TVIF_TEXT = 0x0001;
constexpr UINT TVIF_IMAGE = 0x0002;
constexpr UINT TVIF_PARAM = 0x0004;
constexpr UINT TVIF_STATE = 0x0008;
constexpr UINT TVIF_HANDLE = 0x0010;
constexpr UINT TVIF_SELECTEDIMAGE = 0x0020;
// Item states.
constexpr UINT TVIS_SELECTED = 0x0002;
constexpr UINT TVIS_BOLD = 0x0010;
constexpr UINT TVIS_EXPANDED = 0x0020;
// TVM_GETNEXTITEM and TVM_SELECTITEM.
constexpr UINT TVGN_ROOT = 0x0;
constexpr UINT TVGN_NEXT = 0x1;
constexpr UINT TVGN_PREVIOUS = 0x2;
constexpr UINT TVGN_PARENT = 0x3;
constexpr UINT TVGN_CHILD = 0x4;
constexpr UINT TVGN_CARET = 0x9;
// Messages.
constexpr UINT TVM_INSERTITEM = 0x1100;
constexpr UINT TVM_DELETEITEM = 0x1101;
constexpr UINT TVM_EXPAND = 0x1102;
// wParam FALSE: the whole row; lParam: a RECT whose first bytes hold the item's handle
// (TreeItemRectQuestion puts it there, TreeItemOfRectQuestion reads it back).
constexpr UINT TVM_GETITEMRECT = 0x1104;
// The pictures beside the items (wParam TVSIL_NORMAL, lParam the HIMAGELIST); the answer is
// the list set before.
constexpr UINT TVM_GETIMAGELIST = 0x1108;
constexpr UINT TVM_SETIMAGELIST = 0x1109;
constexpr WPARAM TVSIL_NORMAL = 0;
constexpr UINT TVM_GETCOUNT = 0x1105;
constexpr UINT TVM_GETNEXTITEM = 0x110A;
constexpr UINT TVM_SELECTITEM = 0x110B;
constexpr UINT TVM_GETITEM = 0x110C;
constexpr UINT TVM_SETITEM = 0x110D;
// Notifications and their actions.
constexpr UINT TVN_SELCHANGED = static_cast<UINT>(-402);
constexpr UINT TVC_UNKNOWN = 0x0;
constexpr UINT TVC_BYMOUSE = 0x1;
constexpr UINT TVC_BYKEYBOARD = 0x2;
constexpr UINT TVN_ITEMEXPANDING = static_cast<UINT>(-405);
constexpr UINT TVN_ITEMEXPANDED = static_cast<UINT>(-406);
// TVM_EXPAND.
constexpr UINT TVE_COLLAPSE = 0x1;
constexpr UINT TVE_EXPAND = 0x2;
constexpr UINT TVE_TOGGLE = 0x3;
// Styles.
constexpr DWORD TVS_HASBUTTONS = 0x0001;
constexpr DWORD TVS_HASLINES = 0x0002;
constexpr DWORD TVS_LINESATROOT = 0x0004;
constexpr DWORD TVS_SHOWSELALWAYS = 0x0020;

struct TVITEM {
    UINT mask = 0;
    HTREEITEM hItem = nullptr;
    UINT state = 0;
    UINT stateMask = 0;
    char* pszText = nullptr; // TVM_GETITEM copies at most cchTextMax - 1 characters and a NUL
    int cchTextMax = 0;
    int iImage = 0;
    int iSelectedImage = 0;
    int cChildren = 0;
    LPARAM lParam = 0;
};

struct TVINSERTSTRUCT {
    HTREEITEM hParent = nullptr;
    HTREEITEM hInsertAfter = nullptr;
    TVITEM item;
};

struct NMTREEVIEW {
    NMHDR hdr;
    UINT action = 0;
    TVITEM itemOld;
    TVITEM itemNew;
    POINT ptDrag;
};

// Registers the tree's window class "SysTreeView32" (once).
void RegisterTreeClass();

class CTreeCtrl : public CWnd {
public:
    static constexpr const char* ClassName = "SysTreeView32";
    static constexpr int RowHeight = 16;
    static constexpr int Indent = 19;

    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    using CWnd::Create;

    HTREEITEM InsertItem(const TVINSERTSTRUCT& insert);
    HTREEITEM InsertItem(UINT mask, const char* text, int image, int selectedImage, UINT state,
                         UINT stateMask, LPARAM data, HTREEITEM parent, HTREEITEM after);
    HTREEITEM InsertItem(const char* text, HTREEITEM parent = TVI_ROOT, HTREEITEM after = TVI_LAST);
    BOOL DeleteItem(HTREEITEM item) { return BOOL(SendMessage(TVM_DELETEITEM, 0, Handle(item))); }
    BOOL DeleteAllItems() { return DeleteItem(TVI_ROOT); }
    UINT GetCount() const { return UINT(SendMessage(TVM_GETCOUNT)); }

    HTREEITEM GetNextItem(HTREEITEM item, UINT code) const
    {
        return reinterpret_cast<HTREEITEM>(SendMessage(TVM_GETNEXTITEM, code, Handle(item)));
    }
    HTREEITEM GetRootItem() const { return GetNextItem(nullptr, TVGN_ROOT); }
    HTREEITEM GetChildItem(HTREEITEM item) const { return GetNextItem(item, TVGN_CHILD); }
    HTREEITEM GetNextSiblingItem(HTREEITEM item) const { return GetNextItem(item, TVGN_NEXT); }
    HTREEITEM GetPrevSiblingItem(HTREEITEM item) const { return GetNextItem(item, TVGN_PREVIOUS); }
    HTREEITEM GetParentItem(HTREEITEM item) const { return GetNextItem(item, TVGN_PARENT); }
    HTREEITEM GetSelectedItem() const { return GetNextItem(nullptr, TVGN_CARET); }
    // Selects the item (none clears the selection).
    BOOL SelectItem(HTREEITEM item) { return BOOL(SendMessage(TVM_SELECTITEM, TVGN_CARET, Handle(item))); }

    BOOL GetItem(TVITEM& item) const { return BOOL(SendMessage(TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&item))); }
    BOOL SetItem(TVITEM& item) { return BOOL(SendMessage(TVM_SETITEM, 0, reinterpret_cast<LPARAM>(&item))); }
    std::string GetItemText(HTREEITEM item) const;
    DWORD_PTR GetItemData(HTREEITEM item) const;
    BOOL SetItemData(HTREEITEM item, DWORD_PTR data);
    BOOL Expand(HTREEITEM item, UINT code) { return BOOL(SendMessage(TVM_EXPAND, code, Handle(item))); }
    // The list of the items' pictures (the tree does not own it); the one set before.
    HIMAGELIST SetImageList(CImageList* list, int which)
    {
        return reinterpret_cast<HIMAGELIST>(SendMessage(TVM_SETIMAGELIST, static_cast<WPARAM>(which),
                                                        reinterpret_cast<LPARAM>(list ? list->GetSafeHandle() : nullptr)));
    }
    HIMAGELIST GetImageList(int which) const
    {
        return reinterpret_cast<HIMAGELIST>(SendMessage(TVM_GETIMAGELIST, static_cast<WPARAM>(which)));
    }

    // The user clicks the item: it becomes the selection, announced with TVC_BYMOUSE.
    void UserSelect(HTREEITEM item);

private:
    static LPARAM Handle(HTREEITEM item) { return reinterpret_cast<LPARAM>(item); }
};
