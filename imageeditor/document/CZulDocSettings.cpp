// The document's settings commands: Save All, Save Selected, Apply All and Apply Selected,
// and the reading of settings files into the image.

#include <cstdint>
#include <cstdio>
#include <sstream>
#include <memory>

#include "host/win/MessageBox.h"
#include "host/win/WinMessages.h"
#include "host/win/WindowApi.h"
#include "imageeditor/document/CMissingSymbols.h"
#include "imageeditor/document/CZulDoc.h"
#include "imageeditor/document/SettingsReader.h"
#include "imageeditor/document/ZulHints.h"
#include "imageeditor/document/ZulPaths.h"

namespace {

ULONG WindowArgument(HWND window)
{
    return ULONG(reinterpret_cast<std::uintptr_t>(window));
}

void ShowCannotOpen(HWND owner)
{
    // The framework's box: the application title is its caption.
    MessageBox(owner, "Unable to open settings file.", "Quarn Zul", MB_OK);
}

} // namespace

void CZulDoc::ReadSettings(std::istream& in, const IMultiSelectionBoxPtr* box, bool applyAll,
                           const std::vector<std::string>* chosen, std::vector<std::string>* offered)
{
    settingsFailed_ = false;
    SettingsReader reader(layout_.GetIndirectTable(), image_, GetMainWindow());
    if (applyAll)
        reader.ApplyAll(in);
    else if (chosen)
        reader.ApplyChosen(in, *chosen);
    else if (box) {
        reader.List(in, *box);
        if (offered)
            offered->insert(offered->end(), reader.Offered().begin(), reader.Offered().end());
    }
    if (reader.SizeMismatch())
        settingsFailed_ = true;
    if (!reader.Missing().empty()) {
        settingsFailed_ = true;
        HWND main = GetMainWindow();
        CMissingSymbols dialog(main ? CWnd::FromHandle(main) : nullptr, reader.Missing());
        dialog.DoModal();
    }
}

bool CZulDoc::AskForSettingsFile(const SettingsFileQuestion& question, std::string& path)
{
    if (!settingsFilePrompt_) {
        std::fprintf(stderr, "[%s] no user to answer it: the window ends with its cancel result\n",
                     question.title.c_str());
        return false;
    }
    return settingsFilePrompt_(question, path);
}

std::unique_ptr<SettingsFileWriter> CZulDoc::ChooseSettingsFileToSave(const char* title)
{
    if (RefuseWhileSettingsFailed())
        return nullptr;
    SettingsFileQuestion question;
    question.kind = SettingsFileQuestion::Kind::Save;
    question.title = title;
    question.defaultName = SetExtension(FindFileName(scriptPath_), "ssf");
    std::string path;
    if (!AskForSettingsFile(question, path))
        return nullptr;
    // A settings file is written whole: over the image, the script or the link file it would
    // lose them.
    if (const std::string refusal = RefuseOutputOverInput(path, GetInputs()); !refusal.empty()) {
        ShowSettingsFileNotWritten(refusal);
        return nullptr;
    }
    return std::make_unique<SettingsFileWriter>(path);
}

void CZulDoc::ShowSettingsFileNotWritten(const std::string& why) const
{
    const std::string text = "Could not write " + why;
    MessageBox(GetMainWindow(), text.c_str(), "ERROR", MB_OK | MB_ICONERROR);
}

void CZulDoc::CommitSettingsFile(SettingsFileWriter& file) const
{
    if (!file.Commit())
        ShowSettingsFileNotWritten(file.Error());
}

bool CZulDoc::ChooseSettingsFileToOpen(const char* title, std::string& path)
{
    SettingsFileQuestion question;
    question.kind = SettingsFileQuestion::Kind::Open;
    question.title = title;
    return AskForSettingsFile(question, path);
}

void CZulDoc::WriteSettingsOfAllPages(std::ostream& out, const std::vector<std::string>* chosen)
{
    for (Phrase* page : *pages_) {
        if (page)
            pageDriver_->WriteSettings(*page, chosen == nullptr, layout_, out, chosen);
    }
}

void CZulDoc::OnSaveAllSettings()
{
    if (RefuseWhileSettingsFailed())
        return;
    auto file = ChooseSettingsFileToSave("Save All Settings");
    if (!file)
        return;
    // The edits in the current page's rows go into the image first; the rows stay.
    if (currentPage_)
        pageDriver_->WriteValues(*currentPage_, layout_);
    WriteSettingsOfAllPages(file->Stream(), nullptr);
    CommitSettingsFile(*file);
}

void CZulDoc::OnSaveSelectedSettings()
{
    if (RefuseWhileSettingsFailed())
        return;
    // A component that cannot be created or fails a call ends the command; the document is
    // unchanged.
    try {
        IMultiSelectionBoxPtr box = CreateSelectionBox(
            "Save Selected Settings", "Select Items to Save Settings For", "Save");
        std::vector<std::string> offered;
        for (Phrase* page : *pages_) {
            if (page)
                pageDriver_->AddToSelectionBox(*page, box.GetInterfacePtr(), offered);
        }
        if (box.Call(&IMultiSelectionBox::ShowModal, WindowArgument(GetMainWindow())) == S_FALSE)
            return;
        auto file = ChooseSettingsFileToSave("Save Selected Settings");
        if (!file)
            return;
        const std::vector<std::string> chosen = ReadChosenNames(box, offered, GetMainWindow());
        // The image's values are written: edits still open in the current page's rows are not.
        WriteSettingsOfAllPages(file->Stream(), &chosen);
        CommitSettingsFile(*file);
    } catch (const _com_error&) {
    }
}

void CZulDoc::OnApplyAllSettings()
{
    std::string path;
    if (ChooseSettingsFileToOpen("Apply All Settings", path))
        ApplySettingsFile(path);
}

HTREEITEM CZulDoc::TreeItem(UINT code, HTREEITEM item) const
{
    if (!treeWindow_ || !IsWindow(treeWindow_))
        return nullptr;
    return reinterpret_cast<HTREEITEM>(
        ::SendMessage(treeWindow_, TVM_GETNEXTITEM, code, reinterpret_cast<LPARAM>(item)));
}

void CZulDoc::SelectTreeItem(HTREEITEM item)
{
    if (!treeWindow_ || !IsWindow(treeWindow_))
        return;
    ::SendMessage(treeWindow_, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
    if (!item)
        return;
    // The tree's view makes the page current when it hears of the selection; a tree whose
    // view does not is made to.
    TVITEM fields;
    fields.mask = TVIF_PARAM;
    fields.hItem = item;
    if (!::SendMessage(treeWindow_, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&fields)))
        return;
    Phrase* page = reinterpret_cast<Phrase*>(fields.lParam);
    if (page && page != currentPage_)
        SelectPage(nullptr, page);
}

void CZulDoc::SelectEveryTreeItem(HTREEITEM first)
{
    for (HTREEITEM item = first; item; item = TreeItem(TVGN_NEXT, item)) {
        SelectTreeItem(item);
        SelectEveryTreeItem(TreeItem(TVGN_CHILD, item));
    }
}

void CZulDoc::WalkTree()
{
    SelectTreeItem(nullptr);
    SelectEveryTreeItem(TreeItem(TVGN_ROOT, nullptr));
}

void CZulDoc::CollapseTree(HTREEITEM first)
{
    for (HTREEITEM item = first; item; item = TreeItem(TVGN_NEXT, item)) {
        if (::SendMessage(treeWindow_, TVM_EXPAND, TVE_COLLAPSE, reinterpret_cast<LPARAM>(item)))
            CollapseTree(TreeItem(TVGN_CHILD, item));
    }
}

void CZulDoc::ShowTreeItem(HTREEITEM item)
{
    SelectTreeItem(item);
    // Visible: every item above it expanded.
    for (HTREEITEM parent = TreeItem(TVGN_PARENT, item); item && parent;
         parent = TreeItem(TVGN_PARENT, parent))
        ::SendMessage(treeWindow_, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(parent));
}

std::vector<HWND> CZulDoc::PageViewWindows() const
{
    // The page views are the views other than the one that holds the tree.
    std::vector<HWND> windows;
    for (CView* view : GetViews()) {
        HWND window = view ? view->GetSafeHwnd() : nullptr;
        if (!window || !IsWindow(window))
            continue;
        bool holdsTree = false;
        for (HWND w = treeWindow_; w && !holdsTree; w = ::GetParent(w))
            holdsTree = (w == window);
        if (!holdsTree)
            windows.push_back(window);
    }
    return windows;
}

void CZulDoc::SetViewsRedraw(bool redraw)
{
    const auto pages = PageViewWindows();
    const bool tree = treeWindow_ && IsWindow(treeWindow_);
    if (redraw) {
        for (HWND window : pages)
            ::SendMessage(window, WM_SETREDRAW, TRUE, 0);
    }
    if (tree)
        ::SendMessage(treeWindow_, WM_SETREDRAW, redraw, 0);
    if (!redraw) {
        for (HWND window : pages)
            ::SendMessage(window, WM_SETREDRAW, FALSE, 0);
    }
    if (tree)
        ::SendMessage(treeWindow_, WM_SETREDRAW, redraw, 0);
}

void CZulDoc::EnablePageViews(bool enable)
{
    for (HWND window : PageViewWindows())
        ::EnableWindow(window, enable);
}

void CZulDoc::AfterApply()
{
    SetModifiedFlag(TRUE);
    modified_ = true;
    // The settings file may have mended what an item lacked (a size or a pointer field), so
    // every item that could not show its value is tried afresh as the pages are shown again:
    // the settings-failed flag then stands for the items that still cannot, besides the
    // settings that were not applied.
    for (Phrase* page : *pages_) {
        if (page)
            pageDriver_->LeaveErrorStates(*page);
    }
    UpdateAllViews(nullptr, HintPageSelected);
    WalkTree();
    CollapseTree(TreeItem(TVGN_ROOT, nullptr));
}

void CZulDoc::ApplySettingsFile(const std::string& path)
{
    SetViewsRedraw(false);
    const HTREEITEM remembered = TreeItem(TVGN_CARET, nullptr);
    WalkTree();
    if (currentPage_)
        CloseCurrentPage();
    if (const std::optional<std::string> text = ReadSettingsFileText(path)) {
        std::istringstream in(*text);
        ReadSettings(in, nullptr, true, nullptr);
    } else {
        ShowCannotOpen(GetMainWindow());
    }
    AfterApply();
    ShowTreeItem(remembered);
    SetViewsRedraw(true);
}

void CZulDoc::OnApplySelectedSettings()
{
    std::string path;
    if (!ChooseSettingsFileToOpen("Apply Selected Settings", path))
        return;
    SetViewsRedraw(false);
    EnablePageViews(false);
    const HTREEITEM remembered = TreeItem(TVGN_CARET, nullptr);
    const bool failedBefore = settingsFailed_;
    try {
        IMultiSelectionBoxPtr box = CreateSelectionBox(
            "Apply Selected Settings", "Select the Items to apply settings to", "Apply");
        const std::optional<std::string> listed = ReadSettingsFileText(path);
        if (!listed) {
            ShowCannotOpen(GetMainWindow());
            EnablePageViews(true);
            SetViewsRedraw(true);
            return;
        }
        std::vector<std::string> offered;
        {
            std::istringstream listing(*listed);
            ReadSettings(listing, std::addressof(box), false, nullptr, &offered);
        }
        if (box.Call(&IMultiSelectionBox::ShowModal, WindowArgument(GetMainWindow())) == S_FALSE) {
            SelectTreeItem(nullptr);
        } else {
            WalkTree();
            if (currentPage_)
                CloseCurrentPage();
            const std::vector<std::string> chosen = ReadChosenNames(box, offered, GetMainWindow());
            if (const std::optional<std::string> text = ReadSettingsFileText(path)) {
                std::istringstream in(*text);
                ReadSettings(in, std::addressof(box), false, &chosen);
            } else {
                ShowCannotOpen(GetMainWindow());
            }
            AfterApply();
        }
    } catch (const _com_error&) {
        // The component could not be made or failed a call: the command ends here and the
        // document keeps its state (the listing pass may have cleared the flag already).
        settingsFailed_ = failedBefore;
    }
    ShowTreeItem(remembered);
    EnablePageViews(true);
    SetViewsRedraw(true);
}
