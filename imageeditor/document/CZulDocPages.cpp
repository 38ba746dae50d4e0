// The document's help text, page links and view switching.

#include "imageeditor/document/CZulDoc.h"
#include "imageeditor/document/ZulHints.h"
#include "host/win/Menu.h"
#include "host/win/WindowApi.h"

void CZulDoc::SetHelpText(const std::string& text)
{
    // While the help is frozen the new text is dropped, but the views still get HintHelpText,
    // carrying the frozen text, so they keep showing it.
    if (!helpFrozen_)
        helpText_ = text;
    HintText help(helpText_);
    UpdateAllViews(nullptr, HintHelpText, &help);
}

void CZulDoc::ToggleFreezeHelp()
{
    // The menu check mark follows the new state. Without a main window or a menu only the flag
    // changes. SelectPage calls this to unfreeze.
    helpFrozen_ = !helpFrozen_;
    if (HWND main = GetMainWindow())
        if (HMENU menu = ::GetMenu(main)) {
            ::CheckMenuItem(menu, ID_FREEZE_HELP, MF_BYCOMMAND | (helpFrozen_ ? MF_CHECKED : MF_UNCHECKED));
            ::DrawMenuBar(main);
        }
}

void CZulDoc::GoToPage(const std::string& path)
{
    HintText page(path);
    UpdateAllViews(nullptr, HintGoToPage, &page);
}

// From the first view it moves to the second. From any other view, or when there is only one view,
// it moves back to the first.
void CZulDoc::ActivateNextPane(CView* view)
{
    const auto& views = GetViews();
    if (views.empty())
        return;
    CView* target = views[0];
    if (views.size() > 1 && view == views[0])
        target = views[1];
    // A view that has no window is not focused.
    if (target->GetSafeHwnd())
        target->SetFocus();
}

void CZulDoc::ActivatePrevPane(CView* view)
{
    const auto& views = GetViews();
    if (views.empty())
        return;
    CView* target = views[0];
    // From the first or the third view it moves to the second; from any other view it moves to the
    // first. With three views: views[0] and views[2] go to views[1], and views[1] goes to
    // views[0].
    if (views.size() > 1 && (view == views[0] || (views.size() > 2 && view == views[2])))
        target = views[1];
    if (target->GetSafeHwnd())
        target->SetFocus();
}

bool CZulDoc::ActivatePane(CView* view, UINT id)
{
    if (id == ID_NEXT_PANE)
        ActivateNextPane(view);
    else if (id == ID_PREV_PANE)
        ActivatePrevPane(view);
    else
        return false;
    return true;
}

void CZulDoc::CommitCurrentPage()
{
    if (!currentPage_)
        return;
    // IsModified stands on the left of || so it is always called. A page that is not modified
    // never clears a modified flag the document already holds.
    modified_ = pageDriver_->IsModified(*currentPage_, layout_) || modified_;
    pageDriver_->WriteValues(*currentPage_, layout_);
}

void CZulDoc::CloseCurrentPage()
{
    if (!currentPage_)
        return;
    // Unlike DropCurrentPage, this leaves currentPage_ pointing at the closed page, so callers
    // replace or ignore it right after.
    modified_ = pageDriver_->IsModified(*currentPage_, layout_) || modified_;
    pageDriver_->Close(*currentPage_, layout_);
}

void CZulDoc::DropCurrentPage()
{
    if (currentPage_)
        pageDriver_->DestroyControls(*currentPage_);
    // Cleared even when there was no page.
    currentPage_ = nullptr;
}

void CZulDoc::SelectPage(CView* sender, Phrase* page)
{
    // The old page is closed, and its modified state folded in, before the pointer moves to the
    // new page.
    CloseCurrentPage();
    currentPage_ = page;
    // Toggling rather than assigning keeps the Freeze Help check mark in step.
    if (helpFrozen_)
        ToggleFreezeHelp();
    // UpdateAllViews skips the sender, the view that made the selection.
    UpdateAllViews(sender, HintPageSelected);
}

void CZulDoc::CreatePageControls(CZulRowView* view)
{
    // Without a current page the view gets no controls.
    if (currentPage_)
        pageDriver_->CreateControls(*currentPage_, view, layout_, settingsFailed_);
}

void CZulDoc::FillTree(CTreeCtrl& tree)
{
    tree.SelectItem(nullptr);
    tree.DeleteAllItems();
    // Null entries in the page list are skipped. Each page goes in at the root, and the driver
    // places its sub-pages.
    for (Phrase* page : *pages_) {
        if (page)
            pageDriver_->InsertIntoTree(*page, tree, TVI_ROOT);
    }
    // Only the handle is kept, so later walks go through window messages and first check that the
    // window still exists.
    treeWindow_ = tree.GetSafeHwnd();
}

void CZulDoc::MarkSelectedBranch(int image, int selectedImage)
{
    // The tree is known by its window, which may be gone by now.
    if (!treeWindow_ || !IsWindow(treeWindow_))
        return;
    // TVGN_CARET gives the selected item and TVGN_PARENT its parent. The parent is null at the
    // root, which ends the loop.
    auto next = [this](UINT code, HTREEITEM item) {
        return reinterpret_cast<HTREEITEM>(
            ::SendMessage(treeWindow_, TVM_GETNEXTITEM, code, reinterpret_cast<LPARAM>(item)));
    };
    for (HTREEITEM item = next(TVGN_CARET, nullptr); item; item = next(TVGN_PARENT, item)) {
        // The mask limits the change to the bold state and the two images. Bold is only added
        // here, never removed.
        TVITEM fields;
        fields.mask = TVIF_STATE | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
        fields.hItem = item;
        fields.state = TVIS_BOLD;
        fields.stateMask = TVIS_BOLD;
        fields.iImage = image;
        fields.iSelectedImage = selectedImage;
        ::SendMessage(treeWindow_, TVM_SETITEM, 0, reinterpret_cast<LPARAM>(&fields));
    }
}

void CZulDoc::MarkPageModified()
{
    MarkSelectedBranch(2, 3);
}

void CZulDoc::MarkPageError()
{
    MarkSelectedBranch(4, 4);
}
