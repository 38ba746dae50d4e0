#pragma once
// The frame that shows a document, found as the user sees it: the frame around the
// document's first view.

#include "host/win/Document.h"
#include "host/win/FrameWnd.h"
#include "host/win/View.h"

// Null for a document without a view or a view outside any frame.
inline CFrameWnd* DocumentFrame(const CDocument* document)
{
    if (!document || document->GetViews().empty())
        return nullptr;
    for (CWnd* window = document->GetViews().front()->GetParent(); window; window = window->GetParent())
        if (auto* frame = dynamic_cast<CFrameWnd*>(window))
            return frame;
    return nullptr;
}
