/*
 * Holds one file's contents behind a list of views, a path and title, a modified flag and the
 * stamp of the file last read or written. Opening reads through RegularFile into a loading
 * archive. Saving serializes into a FileReplacement, asks CanReplaceFile, and only then commits.
 * Both paths show failures through ReportSaveLoadException and return FALSE. The Save, Save As and
 * Close commands arrive through OnCmdMsg and run through SaveModified, DoSave and
 * DoPromptFileName. Closing is handed to the template, which destroys the document, so after
 * OnCloseDocument nothing of `this` may be touched.
 */
#include "host/win/Document.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <new>

#include "host/win/Application.h"
#include "host/win/DocTemplate.h"
#include "base/RegularFile.h"
#include "host/win/FileDialog.h"
#include "host/win/FileSystemName.h"
#include "host/win/FileReplacement.h"
#include "host/win/FrameWnd.h"
#include "host/win/MessageBox.h"
#include "host/win/View.h"

CDocument::~CDocument()
{
    // Views can outlive their document, so their back pointers are cleared here rather than left
    // dangling.
    for (CView* view : views_)
        view->m_pDocument = nullptr;
}

void CDocument::AddView(CView* view)
{
    // A null view, or one this document already lists, changes nothing.
    if (!view || std::find(views_.begin(), views_.end(), view) != views_.end())
        return;
    // A view belongs to one document at a time, so it is first taken from any other document.
    if (view->m_pDocument)
        view->m_pDocument->RemoveView(view);
    views_.push_back(view);
    view->m_pDocument = this;
}

void CDocument::RemoveView(CView* view)
{
    auto it = std::find(views_.begin(), views_.end(), view);
    if (it == views_.end())
        return;
    views_.erase(it);
    // Only a view that was found loses its back pointer; any other view is left alone.
    view->m_pDocument = nullptr;
}

void CDocument::UpdateAllViews(CView* sender, LPARAM hint, CObject* hintObject)
{
    // A view may go away while it handles the hint; walk a copy and skip the gone ones.
    const std::vector<CView*> views = views_;
    for (CView* view : views) {
        if (view != sender && std::find(views_.begin(), views_.end(), view) != views_.end())
            view->OnUpdate(sender, hint, hintObject);
    }
}

void CDocument::SetPathName(const char* path, BOOL addToRecentFiles)
{
    pathName_ = path ? path : "";
    // The title is the file-name part of the path: "/home/x/notes.txt" gives "notes.txt", and an
    // empty path gives an empty title.
    SetTitle(std::filesystem::path(pathName_).filename().string().c_str());
    if (addToRecentFiles && !pathName_.empty())
        if (CWinApp* app = AfxGetApp())
            app->AddToRecentFileList(pathName_.c_str());
}

void CDocument::SetTitle(const char* title)
{
    title_ = title ? title : "";
    // Each frame that shows a view of the document once, in the order of the views.
    std::vector<CFrameWnd*> frames;
    for (CView* view : views_)
        for (CWnd* up = view->GetParent(); up; up = up->GetParent())
            if (auto* frame = dynamic_cast<CFrameWnd*>(up)) {
                // Two views in the same frame update that frame only once.
                if (std::find(frames.begin(), frames.end(), frame) == frames.end())
                    frames.push_back(frame);
                break;
            }
    // Captions are refreshed only after `title_` is set, because the frames read the new title.
    for (CFrameWnd* frame : frames)
        frame->OnUpdateFrameTitle(TRUE);
}

void CDocument::Serialize(CArchive&)
{
}

BOOL CDocument::IsModified()
{
    return modified_;
}

void CDocument::SetModifiedFlag(BOOL modified)
{
    modified_ = modified ? TRUE : FALSE;
}

void CDocument::DeleteContents()
{
}

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnOpenDocument(const char* path)
{
    // The path is model text; Serialize reads the open file as it likes (a regular file
    // only, opened without blocking).
    const std::string name = path ? path : "";
    RegularFile file;
    if (const RegularFileStatus status = file.Open(FileSystemName(name)); status != RegularFileStatus::Ok) {
        // A missing file gets no detail line, so the message only names the file.
        const std::string why = status == RegularFileStatus::Missing
                                    ? std::string()
                                    : DescribeRegularFileStatus(name, status, 0, file.ErrorNumber());
        ReportSaveLoadException(name.c_str(), why.c_str(), FALSE);
        return FALSE;
    }
    DeleteContents();
    // If Serialize throws, the flag is left set after the contents are cleared.
    SetModifiedFlag(TRUE); // dirty while loading
    try {
        CArchive archive(file);
        Serialize(archive);
    } catch (const std::bad_alloc&) {
        throw; // out of memory ends the command (OutOfMemory.h)
    } catch (const std::exception& e) {
        ReportSaveLoadException(name.c_str(), e.what(), FALSE);
        DeleteContents();
        return FALSE;
    }
    // The stamp changes only after a complete read, so a failed open keeps the old one.
    fileStamp_ = file.Stamp();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(const char* path)
{
    // Serialize writes into a temporary file beside the file (or beside a link's target),
    // which is renamed into place only when all went well.
    const std::string name = path ? path : "";
    FileReplacement file(FileSystemName(name));
    if (!file.Ok()) {
        ReportSaveLoadException(name.c_str(), ShownText(file.Error()).c_str(), TRUE);
        return FALSE;
    }
    try {
        CArchive archive(file);
        Serialize(archive);
    } catch (const std::bad_alloc&) {
        throw; // out of memory ends the command; the temporary file goes with `file`
    } catch (const std::exception& e) {
        ReportSaveLoadException(name.c_str(), e.what(), TRUE);
        return FALSE;
    }
    // This runs after Serialize has fully succeeded, so a FALSE here leaves the file at `name`
    // untouched without any message.
    if (!CanReplaceFile(name))
        return FALSE;
    if (!file.Commit()) {
        ReportSaveLoadException(name.c_str(), ShownText(file.Error()).c_str(), TRUE);
        return FALSE;
    }
    // The stamp and the cleared flag follow only a successful commit.
    fileStamp_ = file.Written();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::SaveModified()
{
    if (!IsModified())
        return TRUE;
    // For a title "notes.txt" the question is "Save changes to notes.txt?".
    const std::string text = "Save changes to " + (title_.empty() ? std::string("Untitled") : title_) + "?";
    CWinApp* app = AfxGetApp();
    const char* caption = app && !app->m_pszAppName.empty() ? app->m_pszAppName.c_str() : "Save";
    switch (MessageBox(nullptr, text.c_str(), caption, MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDCANCEL:
        return FALSE;
    case IDYES:
        return DoFileSave();
    default:
        // IDNO lands here: the changes are dropped and the caller goes ahead.
        return TRUE;
    }
}

BOOL CDocument::OnCmdMsg(UINT id)
{
    switch (id) {
    case ID_FILE_SAVE:
        // The command counts as handled even when the save fails or is cancelled.
        DoFileSave();
        return TRUE;
    case ID_FILE_SAVE_AS:
        DoSave(nullptr);
        return TRUE;
    case ID_FILE_CLOSE:
        OnFileClose();
        return TRUE;
    default:
        return FALSE;
    }
}

void CDocument::OnFileClose()
{
    if (!SaveModified())
        return;
    // This may destroy `this`, so nothing follows it.
    OnCloseDocument();
}

void CDocument::OnCloseDocument()
{
    if (docTemplate_) {
        // The template destroys the frame, its views and this document.
        docTemplate_->CloseDocument(this);
        // `this` no longer exists here; the return must come right away.
        return;
    }
    DeleteContents();
    SetModifiedFlag(FALSE);
}

BOOL CDocument::DoSave(const char* path, BOOL replace)
{
    std::string target = path ? path : "";
    if (target.empty()) {
        target = pathName_;
        // The current path is offered as the proposed name; a cancel ends the save with FALSE and
        // nothing written.
        if (!DoPromptFileName(target))
            return FALSE;
    }
    if (!OnSaveDocument(target.c_str()))
        return FALSE;
    // With `replace` FALSE a copy is written and the document keeps its old path and title.
    if (replace)
        SetPathName(target.c_str());
    return TRUE;
}

BOOL CDocument::DoFileSave()
{
    // An empty path turns Save into Save As.
    return DoSave(pathName_.empty() ? nullptr : pathName_.c_str());
}

BOOL CDocument::DoPromptFileName(std::string& path)
{
    std::string filter;
    std::string extension;
    if (docTemplate_) {
        std::string name;
        // Both fields must be present and non-empty. Name "Text (*.txt)" with extension ".txt"
        // gives "Text (*.txt)|*.txt|".
        if (docTemplate_->GetDocString(name, CMultiDocTemplate::filterName) && !name.empty() &&
            docTemplate_->GetDocString(extension, CMultiDocTemplate::filterExt) && !extension.empty())
            filter = name + "|*" + extension + "|";
    }
    filter += "All Files (*.*)|*.*||";
    // The filter keeps the dot, but the dialog's default extension does not: ".txt" becomes "txt".
    if (!extension.empty() && extension.front() == '.')
        extension.erase(0, 1);
    CWinApp* app = AfxGetApp();
    CFileDialog dialog(FALSE, extension.empty() ? nullptr : extension.c_str(), path.empty() ? nullptr : path.c_str(),
                       OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST, filter.c_str(),
                       app ? app->m_pMainWnd : nullptr);
    dialog.SetTitle("Save As");
    if (dialog.DoModal() != IDOK)
        return FALSE;
    path = dialog.GetPathName();
    return TRUE;
}

BOOL CDocument::CanReplaceFile(const std::string&)
{
    return TRUE;
}

void CDocument::ReportSaveLoadException(const char* path, const char* detail, BOOL saving)
{
    // With path "a.txt" and detail "disk full" while saving, the text reads "Unable to save the
    // file a.txt.\ndisk full".
    std::string text = std::string(saving ? "Unable to save the file " : "Unable to open the file ") +
                       (path ? path : "") + ".";
    if (detail && *detail)
        text += std::string("\n") + detail;
    MessageBox(nullptr, text.c_str(), "Error", MB_OK | MB_ICONEXCLAMATION);
}
