#pragma once
// A test fixture for the view tests: the page tree without rows, over the pages of the
// recording item factory (imageeditor/script/tests/RecordingItemFactory.h), which keep their
// names and sub-pages; the items of a page show nothing, so that a test's page driver can put
// rows of its own on each page.

#include "imageeditor/document/PageDriver.h"
#include "imageeditor/script/tests/RecordingItemFactory.h"

class OutlinePageDriver : public PageDriver {
public:
    HTREEITEM InsertIntoTree(Phrase& page, CTreeCtrl& tree, HTREEITEM parent) override;
    // Shows the page's name as the view's title; there are no rows.
    void CreateControls(Phrase& page, CZulRowView* view, ScriptLayout& layout, bool& settingsFailed) override;
    void WriteValues(Phrase&, ScriptLayout&) override {}
    bool IsModified(Phrase&, ScriptLayout&) override { return false; }
    void Close(Phrase&, ScriptLayout&) override {}
    void DestroyControls(Phrase&) override {}
};
