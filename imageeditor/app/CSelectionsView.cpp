/*
 * Keeps the page tree in step with the document. The document fills the items, and each item's
 * lParam is handed back to it as the Phrase of the page to show when the selection changes. Pages
 * are found by backslash paths, matched item text against path component one level at a time. This
 * lets a re-parse rebuild the tree and then reselect the page that was selected before. Cut, Copy
 * and Paste are claimed and disabled here; other commands go to the document's ActivatePane.
 */
#include "imageeditor/app/CSelectionsView.h"

#include <vector>

#include "host/win/Application.h"
#include "imageeditor/app/CZulView.h"
#include "imageeditor/document/CZulDoc.h"
#include "imageeditor/document/ZulHints.h"

namespace {
// The longest path component compared.
constexpr std::size_t MaxComponent = 255;

std::string ItemText(const CTreeCtrl& tree, HTREEITEM item)
{
    // The buffer holds MaxComponent characters plus a terminator, so an item's text is compared at
    // no more than the 255 characters Components keeps.
    char text[MaxComponent + 1] = {};
    TVITEM query;
    query.mask = TVIF_TEXT | TVIF_HANDLE;
    query.hItem = item;
    query.pszText = text;
    query.cchTextMax = static_cast<int>(sizeof text);
    tree.SendMessage(TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&query));
    return text;
}

// The path's components, each cut to 255 characters; empty ones are skipped.
std::vector<std::string> Components(const std::string& path)
{
    std::vector<std::string> components;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('\\', start);
        if (end == std::string::npos)
            end = path.size();
        if (end > start)
            components.push_back(path.substr(start, std::min(end - start, MaxComponent)));
        start = end + 1;
    }
    return components;
}
} // namespace

CSelectionsView::CSelectionsView() : CTreeView(TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS)
{
}

BOOL CSelectionsView::Create(const char* className, const char* windowName, DWORD style, const RECT& rect,
                             CWnd* parent, UINT id, void* createParams)
{
    if (!CTreeView::Create(className, windowName, style, rect, parent, id, createParams))
        return FALSE;
    // 16 x 16 pictures of 16 colours; an icon the program lacks (162) adds none.
    images_.Create(16, 16, ILC_COLOR4 | ILC_MASK, 5, 0);
    for (UINT icon : TreeIcons)
        images_.Add(AfxGetApp() ? AfxGetApp()->LoadIcon(icon) : ::LoadIcon(nullptr, MAKEINTRESOURCE(static_cast<WORD>(icon))));
    return TRUE;
}

CZulDoc* CSelectionsView::GetZulDocument() const
{
    return dynamic_cast<CZulDoc*>(GetDocument());
}

void CSelectionsView::FillTree()
{
    if (CZulDoc* document = GetZulDocument())
        document->FillTree(GetTreeCtrl());
    // The image list is attached again after every fill, including refills after a re-parse.
    GetTreeCtrl().SetImageList(&images_, TVSIL_NORMAL);
}

void CSelectionsView::SelectByPath(const std::string& path)
{
    CTreeCtrl& tree = GetTreeCtrl();
    // Null stands for the root.
    HTREEITEM current = nullptr;
    std::string rest = path;
    // A leading backslash starts at the root. Otherwise the path is relative to the caret item,
    // and a null caret also means the root.
    if (!rest.empty() && rest[0] == '\\')
        rest.erase(0, 1);
    else
        current = tree.GetNextItem(nullptr, TVGN_CARET);
    for (const std::string& component : Components(rest)) {
        if (component == ".")
            continue;
        if (component == "..") {
            // A ".." at a top-level item gives null, so it leads back to the root, and at the root
            // it stays there.
            if (current)
                current = tree.GetNextItem(current, TVGN_PARENT);
            continue;
        }
        // From the root the search runs over the top-level items; from an item, over its children
        // in order.
        HTREEITEM child = current ? tree.GetNextItem(current, TVGN_CHILD) : tree.GetNextItem(nullptr, TVGN_ROOT);
        for (; child; child = tree.GetNextItem(child, TVGN_NEXT))
            if (ItemText(tree, child) == component)
                break;
        // A component with no match is skipped and the walk stays on the same item. So \A\X\B
        // selects A's child B when A has no child X.
        if (child)
            current = child;
    }
    // A walk that ends at the root selects the first top-level item instead; an empty tree selects
    // nothing.
    if (!current)
        current = tree.GetNextItem(nullptr, TVGN_ROOT);
    if (current)
        tree.SelectItem(current);
}

std::string CSelectionsView::GetSelectedPath() const
{
    const CTreeCtrl& tree = GetTreeCtrl();
    std::string path;
    for (HTREEITEM item = tree.GetNextItem(nullptr, TVGN_CARET); item; item = tree.GetNextItem(item, TVGN_PARENT))
        path.insert(0, ItemText(tree, item)).insert(0, 1, '\\');
    return path;
}

void CSelectionsView::OnInitialUpdate()
{
    FillTree();
    CTreeCtrl& tree = GetTreeCtrl();
    if (HTREEITEM first = tree.GetNextItem(nullptr, TVGN_ROOT))
        tree.SelectItem(first);
}

void CSelectionsView::OnUpdate(CView*, LPARAM hint, CObject* hintObject)
{
    CTreeCtrl& tree = GetTreeCtrl();
    switch (hint) {
    case HintGoToPage:
        if (auto* text = dynamic_cast<HintText*>(hintObject))
            SelectByPath(text->GetText());
        break;
    case HintContentsDeleted:
        tree.SelectItem(nullptr);
        tree.DeleteAllItems();
        break;
    case HintScriptReparsed: {
        // The path is read before the refill replaces the items it names. An empty path, meaning
        // no selection, becomes "\", which selects the first top-level item.
        const std::string path = GetSelectedPath();
        tree.SelectItem(nullptr);
        FillTree();
        SelectByPath(path.empty() ? "\\" : path);
        break;
    }
    default:
        break;
    }
}

BOOL CSelectionsView::OnCmdUpdate(CCmdUI* cmdUI)
{
    const UINT id = cmdUI->m_nID;
    if (id != CZulView::ID_EDIT_COPY && id != CZulView::ID_EDIT_CUT && id != CZulView::ID_EDIT_PASTE)
        return FALSE;
    // Returning TRUE keeps the frame from offering these updates to the document, so they stay
    // disabled while the tree has the focus.
    cmdUI->Enable(FALSE);
    return TRUE;
}

BOOL CSelectionsView::OnCmdMsg(UINT id)
{
    CZulDoc* document = GetZulDocument();
    return document && document->ActivatePane(this, id) ? TRUE : FALSE;
}

BOOL CSelectionsView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    // Only selection changes from this view's own tree are handled here; the new item's lParam
    // goes to the document as the page's Phrase.
    if (header && header->code == TVN_SELCHANGED && header->hwndFrom == GetTreeCtrl().m_hWnd) {
        const auto* change = reinterpret_cast<const NMTREEVIEW*>(lParam);
        if (CZulDoc* document = GetZulDocument())
            document->SelectPage(this, reinterpret_cast<Phrase*>(change->itemNew.lParam));
        *result = 0;
        return TRUE;
    }
    return CTreeView::OnNotify(wParam, lParam, result);
}
