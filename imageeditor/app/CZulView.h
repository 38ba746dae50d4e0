#pragma once
// The page view: hosts the rows of the current page. It hands out row rectangles and control
// ids to the page's items, lays the rows out again when its size changes, moves the focus
// with Tab and Shift+Tab (scrolling the control into view), gives shortened captions their
// full text as a tool tip and passes the rows' requests on to the document.

#include <string>

#include "host/win/ToolTip.h"
#include "host/win/Static.h"
#include "imageeditor/ui/CZulRowView.h"

class CZulDoc;

class CZulView : public CZulRowView {
public:
    enum : UINT {
        IDC_PAGE_TITLE = 102,
        ID_NEXT_ROW = 401,
        ID_PREV_ROW = 402,
        ID_EDIT_COPY = 57634,
        ID_EDIT_CUT = 57635,
        ID_EDIT_PASTE = 57637,
    };
    // The first control id after each page title.
    static constexpr int FirstRowControlId = 200;

    BOOL Create(const char* className, const char* windowName, DWORD style, const RECT& rect, CWnd* parent,
                UINT id, void* createParams = nullptr) override;

    CZulDoc* GetZulDocument() const;
    CStatic& GetTitle() { return title_; }

    // Row layout for the page's items.
    void SetPageTitle(const std::string& title) override;
    int NextControlId() override;
    void NextRowRect(RECT& rect) override;
    void GetRowExtent(RECT& rect) override;

    // Forwarders to the document.
    void SetHelpText(const std::string& text) override;
    void ToggleFreezeHelp() override;
    void GoToPage(const std::string& path) override;
    void MarkPageModified() override;
    void MarkPageError() override;

    // Hints 1 (build the current page's rows), 4 (empty title), 5 (take the focus).
    void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;
    void OnInitialUpdate() override;
    // Tab, Shift+Tab, Copy, Cut, Paste, F6 and Shift+F6.
    BOOL OnCmdMsg(UINT id) override;
    // Whether the command is enabled here: Copy, Cut and Paste are.
    // Cut, Copy and Paste are enabled in the page view.
    BOOL OnCmdUpdate(CCmdUI* cmdUI) override;

    // The tool tip of a control: its full text (up to 79 characters) when its shown text
    // ends with '.', asked of the control with "WM_GetToolMsg"; false for no tip (also when
    // the control gives no text).
    bool GetToolTipText(CWnd* control, std::string& text) const;
    bool AreToolTipsEnabled() const { return toolTips_; }
    // The mouse over a row control whose caption was shortened shows its whole text in the
    // view's tool tip; anywhere else, and when the mouse leaves a row, the tip hides.
    BOOL PreTranslateMessage(MSG* message) override;
    CToolTipCtrl& GetToolTip() { return tip_; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // Moves the focus to the next (previous) tab stop and scrolls it into view.
    void MoveFocus(bool previous);
    void ScrollIntoView(CWnd* control);
    // The view's size change: title, the rows' relayout request, the row extent.
    void LayOut(int width, int height);

    CStatic title_;
    int nextControlId_ = FirstRowControlId;
    int rowLeft_ = 5;
    int rowTop_ = 0;
    int rowRight_ = 0;
    int rowBottom_ = 20;
    bool toolTips_ = false;
    CToolTipCtrl tip_;
};
