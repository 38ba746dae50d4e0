#pragma once
// The editor's page driver: the document's pages are CPage objects (the item constructors
// build them), and each walk is the page's own.

#include <functional>
#include <string>

#include "imageeditor/document/PageDriver.h"

class CPage;

class CPageDriver : public PageDriver {
public:
    // Where the pages report the items that could not write their settings (each page's
    // errors, also an empty text): the main window's status text.
    using StatusText = std::function<void(const std::string& text)>;

    explicit CPageDriver(StatusText status = {}) : status_(std::move(status)) {}

    HTREEITEM InsertIntoTree(Phrase& page, CTreeCtrl& tree, HTREEITEM parent) override;
    void CreateControls(Phrase& page, CZulRowView* view, ScriptLayout& layout,
                        bool& settingsFailed) override;
    void WriteValues(Phrase& page, ScriptLayout& layout) override;
    bool IsModified(Phrase& page, ScriptLayout& layout) override;
    void Close(Phrase& page, ScriptLayout& layout) override;
    void DestroyControls(Phrase& page) override;
    void LeaveErrorStates(Phrase& page) override;
    // The page's settings block; each page's item errors go to the status text.
    void WriteSettings(Phrase& page, bool all, ScriptLayout& layout, std::ostream& out,
                       const std::vector<std::string>* chosen) override;
    void AddToSelectionBox(Phrase& page, IMultiSelectionBox* box, std::vector<std::string>& offered) override;

private:
    // Every page of the document was made by the item constructors, so it is a CPage.
    static CPage& Page(Phrase& page);

    StatusText status_;
};
