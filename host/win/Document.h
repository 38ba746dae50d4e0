#pragma once
// The framework's document: one open file, its views, its path and title and its modified
// flag, and the framework's own open, save and save-prompt steps, which a document class
// refines by overriding the virtual operations.
//
// Open reads the whole file, calls DeleteContents and then Serialize over a loading archive,
// and clears the modified flag. Save runs Serialize over a storing archive and writes its
// bytes to a temporary file beside the target, renamed into place. Both report their file
// errors in a message box and return FALSE.

#include <string>
#include <vector>

#include "host/win/Archive.h"
#include "host/win/WinTypes.h"

class CView;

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
    // The path, and the title: the path's file name.
    virtual void SetPathName(const char* path);
    const std::string& GetTitle() const { return title_; }
    virtual void SetTitle(const char* title) { title_ = title ? title : ""; }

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
    // The command routing of the document: TRUE when it handled the command.
    virtual BOOL OnCmdMsg(UINT id);

    // Saves under the path (with none: asks for a name first); with `replace` the document
    // takes the new path.
    BOOL DoSave(const char* path, BOOL replace = TRUE);
    // Saves under the document's own path.
    BOOL DoFileSave();

protected:
    // Asks the user for the name to save under. Nobody is there to answer under the null
    // driver: the question ends with its cancel result and says so on standard error.
    virtual BOOL DoPromptFileName(std::string& path);
    // Shows a file error of open or save.
    virtual void ReportSaveLoadException(const char* path, const char* detail, BOOL saving);

private:
    std::vector<CView*> views_;
    std::string pathName_;
    std::string title_;
    BOOL modified_ = FALSE;
};
