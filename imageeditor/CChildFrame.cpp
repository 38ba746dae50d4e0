/*
 * Sets the child window's caption to the document's title text, then has the main frame update its
 * own title.
 */
#include "imageeditor/CChildFrame.h"

#include "imageeditor/document/CZulDoc.h"

void CChildFrame::OnUpdateFrameTitle(BOOL addToTitle)
{
    if (auto* document = dynamic_cast<CZulDoc*>(GetActiveDocument()))
        SetWindowText(document->GetTitleText().c_str());
    if (CMDIFrameWnd* frame = GetMDIFrame())
        frame->OnUpdateFrameTitle(addToTitle);
}
