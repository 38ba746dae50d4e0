#pragma once
// CTreeView: a view that shows a tree control over its whole client area. The tree is the
// view's only child, so its notifications (TVN_SELCHANGED) reach the view; the focus given
// to the view goes on to the tree.

#include "host/win/TreeCtrl.h"
#include "host/win/View.h"

class CTreeView : public CView {
public:
    // The tree's own styles (TVS_*).
    explicit CTreeView(DWORD treeStyle = 0) : treeStyle_(treeStyle) {}

    BOOL Create(const char* className, const char* windowName, DWORD style, const RECT& rect, CWnd* parent,
                UINT id, void* createParams = nullptr) override;
    CTreeCtrl& GetTreeCtrl() { return tree_; }
    const CTreeCtrl& GetTreeCtrl() const { return tree_; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    DWORD treeStyle_;
    CTreeCtrl tree_;
};
