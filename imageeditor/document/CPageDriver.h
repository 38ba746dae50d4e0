#pragma once
// The editor's page driver: the document's pages are CPage objects (the item constructors
// build them), and each walk is the page's own.

#include "imageeditor/document/PageDriver.h"

class CPage;

class CPageDriver : public PageDriver {
public:
    HTREEITEM InsertIntoTree(Phrase& page, CTreeCtrl& tree, HTREEITEM parent) override;
    void CreateControls(Phrase& page, CZulRowView* view, ScriptLayout& layout,
                        bool& settingsFailed) override;
    void WriteValues(Phrase& page, ScriptLayout& layout) override;
    bool IsModified(Phrase& page, ScriptLayout& layout) override;
    void Close(Phrase& page, ScriptLayout& layout) override;
    void DestroyControls(Phrase& page) override;
    // The page's settings block; the items' errors are not shown (the status bar is the
    // shell's).
    void WriteSettings(Phrase& page, bool all, ScriptLayout& layout, std::ostream& out,
                       const std::vector<std::string>* chosen) override;
    void AddToSelectionBox(Phrase& page, IMultiSelectionBox* box) override;

private:
    // Every page of the document was made by the item constructors, so it is a CPage.
    static CPage& Page(Phrase& page);
};
