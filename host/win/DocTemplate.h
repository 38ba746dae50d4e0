#pragma once
// CMultiDocTemplate: the framework's recipe for a kind of document: how to make the document,
// how to make the frame that shows it (the frame makes the views), and the menu resource of
// that frame. It owns every document it opened together with its frame.

#include <functional>
#include <memory>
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

    // Opens a document: the one already open under exactly this path has its window shown
    // and is returned; otherwise a new document and its frame (a child of the application's
    // main window) are made, the document opens the path (a null path: an empty new
    // document), the views get their initial update and the frame is shown when
    // `makeVisible`. Null, with nothing left behind, when any of it fails.
    CDocument* OpenDocumentFile(const char* path, BOOL makeVisible = TRUE);

    // The open documents, oldest first.
    std::vector<CDocument*> GetDocuments() const;
    // The frame that shows the document, or null.
    CFrameWnd* GetFrame(const CDocument* document) const;
    // Destroys the document's frame and views, then the document.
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
