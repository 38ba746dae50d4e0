#include "imageeditor/ui/CFeatureControl.h"

#include "imageeditor/ui/CZulStatic.h"
#include "imageeditor/ui/CZulRowView.h"
#include "imageeditor/ui/RowWindowRules.h"

void CFeatureControl::MarkRowChanged(const CWnd& control)
{
    // Each step is optional: a missing label or a parent that is not the page view skips it.
    if (label_) {
        label_->MarkRowModified(true);
        if (label_->m_hWnd)
            label_->Invalidate();
    }
    if (CZulRowView* view = RowWindowRules::ViewOf(&control))
        view->MarkPageModified();
}
