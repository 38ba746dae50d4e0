#pragma once
// CMultiDocTemplate: the framework's recipe for a kind of document: how to make the document,
// how to make the frame that shows it (the frame makes the views), and the menu resource of
// that frame. It owns every document it opened together with its frame.
//
// Its string resource (of its resource id) describes the document type: fields separated by
// '\n': window title, document name, new-file name, filter name, filter extension, file type
// id, file type name.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/win/FrameWnd.h"
#include "host/win/WinTypes.h"

class CDocument;

class CMultiDocTemplate {
public:
    using DocumentMaker = std::function<std::unique_ptr<CDocument>()>;
    using FrameMaker = std::function<std::unique_ptr<CFrameWnd>()>;

    CMultiDocTemplate(UINT resourceId, DocumentMaker makeDocument, FrameMaker makeFrame);
    ~CMultiDocTemplate();
    CMultiDocTemplate(const CMultiDocTemplate&) = delete;
    CMultiDocTemplate& operator=(const CMultiDocTemplate&) = delete;

    UINT GetResourceId() const { return resourceId_; }

    enum DocStringIndex { windowTitle, docName, fileNewName, filterName, filterExt, regFileTypeId, regFileTypeName };
    // One field of the template's string; FALSE when the string or the field is missing.
    BOOL GetDocString(std::string& text, DocStringIndex index) const;

    // Opens a document: the one already open on the file the path names, under any
    // spelling (FileSystemName.h's NamesSameFile, looked at now), has its window shown and is
    // returned; otherwise a new document and its frame (a child of the application's
    // main window) are made, the document opens the path (a null path: an empty new
    // document, titled "Untitled"), the views get their initial update and the frame is shown
    // when `makeVisible`; an opened path joins the recent-file list. Null, with nothing left
    // behind, when any of it fails.
    CDocument* OpenDocumentFile(const char* path, BOOL makeVisible = TRUE);

    // The open documents, oldest first.
    std::vector<CDocument*> GetDocuments() const;
    // Destroys the document's frame and views, then the document; the main window then
    // activates the newest document window left (or none).
    void CloseDocument(CDocument* document);
    void CloseAllDocuments();

private:
    struct Open {
        std::unique_ptr<CDocument> document;
        std::unique_ptr<CFrameWnd> frame;
    };

    UINT resourceId_;
    DocumentMaker makeDocument_;
    FrameMaker makeFrame_;
    std::vector<Open> open_;
};
