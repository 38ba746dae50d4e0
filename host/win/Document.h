#pragma once
// The framework's document: one open file, its views, its path and title and its modified
// flag, and the framework's own open, save and save-prompt steps, which a document class
// refines by overriding the virtual operations.
//
// Open reads the whole file, calls DeleteContents and then Serialize over a loading archive,
// and clears the modified flag. Save runs Serialize over a storing archive and writes its
// bytes to a temporary file beside the target, renamed into place once CanReplaceFile allows
// it. Both report their file errors in a message box and return FALSE. The document keeps the
// stamp of the file it read or wrote last, so that it can tell whether another program has
// changed that file since.
//
// The document's commands are the framework's Save (under its own path; without one, as
// Save As), Save As (the name asked in the save-file dialog, with the template's file type)
// and Close (the save prompt, then the document and its window go).

#include <optional>
#include <string>
#include <vector>

#include "base/FileStamp.h"
#include "host/win/Archive.h"
#include "host/win/CmdUI.h"
#include "host/win/WinTypes.h"

class CView;
class CMultiDocTemplate;

class CDocument {
public:
    CDocument() = default;
    virtual ~CDocument();
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;

    // Views, in the order they were added.
    void AddView(CView* view);
    void RemoveView(CView* view);
    const std::vector<CView*>& GetViews() const { return views_; }
    // OnUpdate of every view but the sender, in order.
    void UpdateAllViews(CView* sender, LPARAM hint = 0, CObject* hintObject = nullptr);

    const std::string& GetPathName() const { return pathName_; }
    // The file that the framework's open read or its save wrote last, as it was then; none
    // before either.
    const std::optional<FileStamp>& GetFileStamp() const { return fileStamp_; }
    // The path, and the title: the path's file name; with `addToRecentFiles` the path joins
    // the application's recent-file list.
    virtual void SetPathName(const char* path, BOOL addToRecentFiles = TRUE);
    const std::string& GetTitle() const { return title_; }
    // The title; the frames of the document's views bring their captions up to date.
    virtual void SetTitle(const char* title);

    // The framework's virtual operations.
    virtual void Serialize(CArchive& archive);
    virtual BOOL IsModified();
    virtual void SetModifiedFlag(BOOL modified = TRUE);
    virtual void DeleteContents();
    virtual BOOL OnNewDocument();
    virtual BOOL OnOpenDocument(const char* path);
    virtual BOOL OnSaveDocument(const char* path);
    // Asks "Save changes to %s?" when the document is modified; FALSE when the user cancels
    // or the save fails.
    virtual BOOL SaveModified();
    // The command routing of the document (Save, Save As, Close): TRUE when it handled the
    // command.
    virtual BOOL OnCmdMsg(UINT id);
    // Close: the save prompt, then OnCloseDocument.
    void OnFileClose();
    // Destroys the document's window and views, then the document itself (through its
    // template): nothing of the document may be used afterwards. Without a template only the
    // contents are deleted.
    virtual void OnCloseDocument();

    // The template that made the document, or null.
    CMultiDocTemplate* GetDocTemplate() const { return docTemplate_; }
    void SetDocTemplate(CMultiDocTemplate* docTemplate) { docTemplate_ = docTemplate; }
    // The update of a command routed to the document; TRUE when it answered for it.
    virtual BOOL OnCmdUpdate(CCmdUI*) { return FALSE; }

    // Saves under the path (with none: asks for a name first); with `replace` the document
    // takes the new path.
    BOOL DoSave(const char* path, BOOL replace = TRUE);
    // Saves under the document's own path.
    BOOL DoFileSave();

protected:
    // Asks the user for the name to save under: the save-file dialog titled "Save As", owned
    // by the main window, proposing the current name, with the template's file type (its
    // filter and default extension) and "All Files (*.*)", asking before replacing a file
    // and requiring an existing folder. FALSE when the user cancels.
    virtual BOOL DoPromptFileName(std::string& path);
    // Shows a file error of open or save.
    virtual void ReportSaveLoadException(const char* path, const char* detail, BOOL saving);
    // Asked by the framework's save once the new bytes are written, just before they replace
    // the file at `path` (model text): FALSE keeps that file as it is and ends the save with
    // FALSE, with no message of the framework's. The framework's own answer is TRUE.
    virtual BOOL CanReplaceFile(const std::string& path);

private:
    CMultiDocTemplate* docTemplate_ = nullptr;
    std::vector<CView*> views_;
    std::string pathName_;
    std::string title_;
    BOOL modified_ = FALSE;
    std::optional<FileStamp> fileStamp_;
};
