/*
 * Keeps every document a template opens, each paired with the frame that shows it, in a list
 * ordered oldest first. OpenDocumentFile either brings forward a document already open on the same
 * file or builds a new pair: it makes the document and the frame, links them, loads the frame,
 * opens or creates the contents, and only then adds the pair to the list. CloseDocument takes a
 * pair out of the list before destroying it, frame first and then document, and hands activation
 * to the newest pair left. The destructor closes whatever is still open.
 */
#include "host/win/DocTemplate.h"

#include "host/win/Application.h"
#include "host/win/Document.h"
#include "host/win/FileSystemName.h"
#include "host/win/StringTable.h"

CMultiDocTemplate::CMultiDocTemplate(UINT resourceId, DocumentMaker makeDocument, FrameMaker makeFrame)
    : resourceId_(resourceId), makeDocument_(std::move(makeDocument)), makeFrame_(std::move(makeFrame))
{
}

CMultiDocTemplate::~CMultiDocTemplate()
{
    // Closes the documents newest first, so each frame and its views go before their document.
    CloseAllDocuments();
}

BOOL CMultiDocTemplate::GetDocString(std::string& text, DocStringIndex index) const
{
    // Every failure returns with `text` empty.
    text.clear();
    const std::string whole = AfxLoadString(resourceId_);
    if (whole.empty())
        return FALSE;
    std::size_t start = 0;
    // Skips `index` separators. For "A\nB\nC" and index 1, start lands on 2; the next '\n' is at
    // 3, so the field is "B".
    for (int field = 0; field < index; ++field) {
        start = whole.find('\n', start);
        if (start == std::string::npos)
            return FALSE;
        ++start;
    }
    // When the field is the last one, find gives npos, and substr then takes everything to the end
    // of the string.
    text = whole.substr(start, whole.find('\n', start) - start);
    return TRUE;
}

CDocument* CMultiDocTemplate::OpenDocumentFile(const char* path, BOOL makeVisible)
{
    if (path) {
        for (Open& open : open_) {
            // A path already open returns that document unchanged; nothing is reopened from disk.
            if (NamesSameFile(open.document->GetPathName(), path)) {
                open.frame->ShowWindow(SW_SHOW);
                if (auto* child = dynamic_cast<CMDIChildWnd*>(open.frame.get()))
                    if (CMDIFrameWnd* main = child->GetMDIFrame())
                        main->MDIActivate(child);
                return open.document.get();
            }
        }
    }
    Open open{makeDocument_(), makeFrame_()};
    // Either maker may give null; the other object is then freed when `open` goes out of scope.
    if (!open.document || !open.frame)
        return nullptr;
    // The template is set before LoadFrame so that the views the frame creates see a document that
    // already knows its template.
    open.document->SetDocTemplate(this);
    CCreateContext context{open.document.get(), this};
    CWnd* owner = AfxGetApp() ? AfxGetApp()->m_pMainWnd : nullptr;
    if (!open.frame->LoadFrame(resourceId_, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, owner, &context))
        return nullptr;
    const BOOL opened = path ? open.document->OnOpenDocument(path) : open.document->OnNewDocument();
    if (!opened) {
        // The frame, and with it its views, is destroyed before the document goes at the return.
        open.frame.reset();
        return nullptr;
    }
    if (path)
        open.document->SetPathName(path);
    else
        open.document->SetTitle("Untitled");
    open.frame->InitialUpdateFrame(open.document.get(), makeVisible);
    // The pair joins the list only after every step has succeeded, so a failed open leaves the
    // list as it was.
    open_.push_back(std::move(open));
    return open_.back().document.get();
}

std::vector<CDocument*> CMultiDocTemplate::GetDocuments() const
{
    std::vector<CDocument*> documents;
    for (const Open& open : open_)
        documents.push_back(open.document.get());
    return documents;
}

void CMultiDocTemplate::CloseDocument(CDocument* document)
{
    for (auto it = open_.begin(); it != open_.end(); ++it) {
        if (it->document.get() == document) {
            // The entry leaves the list before anything is destroyed, so a CloseDocument reached
            // while the frame is being torn down no longer finds it.
            Open closing = std::move(*it);
            open_.erase(it);
            auto* child = dynamic_cast<CMDIChildWnd*>(closing.frame.get());
            CMDIFrameWnd* main = child ? child->GetMDIFrame() : nullptr;
            // This is decided while `child` still points at a live frame; after the reset the
            // pointer would dangle.
            const bool wasActive = main && main->MDIGetActive() == child;
            closing.frame.reset();
            closing.document.reset();
            if (wasActive)
                main->MDIActivate(open_.empty() ? nullptr : open_.back().frame.get());
            return;
        }
    }
}

void CMultiDocTemplate::CloseAllDocuments()
{
    while (!open_.empty())
        CloseDocument(open_.back().document.get());
}
