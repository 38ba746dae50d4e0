#pragma once
// The page tree: one item per page, the selected item's page shown in the page view. It is
// filled by the document, follows the document's hints (go to a page path, contents
// deleted, script parsed again) and selects pages by path ("\A\B" from the top, ".." the
// parent, "." the current page).

#include <string>

#include "host/win/TreeView.h"

class CZulDoc;

class CSelectionsView : public CTreeView {
public:
    // The icon resources of the tree's pictures, in image-list order: page, page selected,
    // modified page, modified page selected, page with an error.
    static constexpr UINT TreeIcons[] = {130, 131, 154, 155, 162};

    CSelectionsView();

    // The view, its tree and the tree's image list of the icons above.
    BOOL Create(const char* className, const char* windowName, DWORD style, const RECT& rect, CWnd* parent,
                UINT id, void* createParams = nullptr) override;
    const CImageList& GetImageList() const { return images_; }

    CZulDoc* GetZulDocument() const;

    // The document fills the tree; then the pictures are attached.
    void FillTree();
    // Selects a page by its path; nothing happens when no item results.
    void SelectByPath(const std::string& path);
    // The selected page's path from the top: "\" before each item's text; empty without one.
    std::string GetSelectedPath() const;

    void OnInitialUpdate() override;
    // Hints 3 (extra: the path), 4 (empty the tree), 5 (refill and reselect by path).
    void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;
    // F6 and Shift+F6.
    BOOL OnCmdMsg(UINT id) override;
    // Cut, Copy and Paste are disabled while the page tree is active.
    BOOL OnCmdUpdate(CCmdUI* cmdUI) override;

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    CImageList images_;
};
