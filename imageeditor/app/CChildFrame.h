#pragma once
// One document's window: split into the page tree (left), the page view (right) and the
// help pane (across the bottom, a fifth of the height). Its caption is the document's title
// text.

#include "host/win/FrameWnd.h"
#include "host/win/SplitterWnd.h"
#include "imageeditor/app/CHelpView.h"
#include "imageeditor/app/CSelectionsView.h"
#include "imageeditor/app/CZulView.h"

class CChildFrame : public CMDIChildWnd {
public:
    // The page tree's width.
    static constexpr int TreeWidth = 200;

    void OnUpdateFrameTitle(BOOL addToTitle) override;
    // Commands go to the pane that has the focus first, then to the document.
    BOOL OnCmdMsg(UINT id) override;
    // Updates take the commands' route: the pane with the focus, then the document.
    BOOL OnCmdUpdate(CCmdUI* cmdUI) override;

    CSplitterWnd& GetOuterSplitter() { return outer_; }
    CSplitterWnd& GetInnerSplitter() { return inner_; }
    CSelectionsView& GetTreeView() { return tree_; }
    CZulView& GetPageView() { return page_; }
    CHelpView& GetHelpView() { return help_; }

protected:
    // The splitters and the three views, in the order page tree, page view, help pane.
    BOOL OnCreateClient(CCreateContext* context) override;
    // The help pane keeps a fifth of the height.
    void OnSize(UINT type, int cx, int cy) override;

private:
    // The pane that holds the focus, or null.
    CView* FocusPane();

    CSplitterWnd outer_;
    CSplitterWnd inner_;
    CSelectionsView tree_;
    CZulView page_;
    CHelpView help_;
    bool panesMade_ = false;
};
