#pragma once
// What the document asks of its pages: the walks of a page over its items (create the rows,
// write the values back, ask for changes, close, destroy the rows) and its place in the page
// tree. The document holds its pages as script values (the parser built them); the driver
// knows their class. The editor's driver works on CPage; tests use a recording one.

#include <ostream>
#include <string>
#include <vector>

#include "host/win/TreeCtrl.h"
#include "imageeditor/image/ScriptLayout.h"
#include "scriptvalues/Phrase.h"

class CZulRowView;
struct IMultiSelectionBox;

class PageDriver {
public:
    virtual ~PageDriver() = default;

    // Inserts the page, with its sub-pages, last under the parent; returns its tree item. Each
    // tree item's data is its page.
    virtual HTREEITEM InsertIntoTree(Phrase& page, CTreeCtrl& tree, HTREEITEM parent) = 0;
    // Creates the page's rows in the view and reads the values into them; sets
    // `settingsFailed` when an item cannot show its value.
    virtual void CreateControls(Phrase& page, CZulRowView* view, ScriptLayout& layout,
                                bool& settingsFailed) = 0;
    // Writes the rows' values into the image; the rows stay.
    virtual void WriteValues(Phrase& page, ScriptLayout& layout) = 0;
    // True when any item of the page was edited.
    virtual bool IsModified(Phrase& page, ScriptLayout& layout) = 0;
    // Writes the values, then destroys the rows.
    virtual void Close(Phrase& page, ScriptLayout& layout) = 0;
    // Destroys the rows without writing their values.
    virtual void DestroyControls(Phrase& page) = 0;
    // The items of the page and of its sub-pages that could not show their values leave
    // their error state, so that the next CreateControls of their page tries them afresh.
    virtual void LeaveErrorStates(Phrase& /*page*/) {}

    // Writes the page's block of a settings file (an empty line, "PAGE <name>", the items'
    // lines), then its sub-pages' blocks. With `all` clear only the settings whose names are
    // among `chosen` (sorted) are written. Pages without settings write nothing.
    virtual void WriteSettings(Phrase& /*page*/, bool /*all*/, ScriptLayout& /*layout*/,
                               std::ostream& /*out*/, const std::vector<std::string>* /*chosen*/)
    {
    }
    // Offers every named setting of the page and of its sub-pages to the selection component
    // as (page name, setting name, not selected) and appends each name to `offered`; a
    // failure status raises _com_error.
    virtual void AddToSelectionBox(Phrase& /*page*/, IMultiSelectionBox* /*box*/,
                                   std::vector<std::string>& /*offered*/)
    {
    }
};
