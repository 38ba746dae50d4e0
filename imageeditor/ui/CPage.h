#pragma once
// One node of the page tree: a title, the page's items (the table item last) and its
// sub-pages. A page shows and stores nothing itself: every operation is a walk over its
// items in order, with a FeatureContext built from the document's tables.
//
// Files: CPage.cpp (construction and the walks of the page shown), CPageSettings.cpp (the
// settings-file block), CPageSelectionBox.cpp (the settings offered to the selection
// component), CPageTree.cpp (the page tree).

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "host/win/TreeCtrl.h"
#include "imageeditor/ui/CGUIFeatures.h"
#include "scriptvalues/Phrase.h"

class BiosEntryTable;
class IndirectEntryTable;
class ListEntryTable;
class Phrase_List;
class Phrase_String;
class CZulRowView;
struct IMultiSelectionBox;


class CPage : public Phrase {
public:
    // Moves the elements of the lists, in order, into the page: items, then the table item
    // after them, then the sub-pages. The lists stay with the caller, empty. Elements of the
    // wrong kind are deleted.
    CPage(const Phrase_String& name, Phrase_List* items, Phrase_List* tables, Phrase_List* subPages);
    // Destroys the sub-pages (each with its subtree), then the items.
    ~CPage() override;

    const std::string& GetName() const { return m_name; }
    const std::vector<std::unique_ptr<CGUIFeatures>>& GetItems() const { return m_items; }
    const std::vector<std::unique_ptr<CPage>>& GetSubPages() const { return m_subPages; }

    // Inserts the page under `parent`, last among its siblings (text the name, image 0,
    // selected image 1, the page as the item's data), then its sub-pages under it in order.
    HTREEITEM InsertIntoTree(CTreeCtrl& tree, HTREEITEM parent);

    // The page becomes the current one: its title goes to the view, then each item creates
    // its row and reads its field. An item that raises Except_Base shows its error line
    // instead (its value is not read after a failed creation), and *settingsFailed is set;
    // so does an item that is still in the error state from an earlier showing.
    void CreateControls(CZulRowView& view, BiosEntryTable& bios, ListEntryTable& lists,
                        IndirectEntryTable& indirect, bool* settingsFailed);
    // Every item writes its edit into the image; whatever an item raises is passed over.
    bool WriteValues(BiosEntryTable& bios, ListEntryTable& lists, IndirectEntryTable& indirect);
    // Whether any item holds an edit; an item that raises counts as unchanged.
    bool IsModified(BiosEntryTable& bios, ListEntryTable& lists, IndirectEntryTable& indirect);
    // WriteValues, then DestroyControls.
    bool Close(BiosEntryTable& bios, ListEntryTable& lists, IndirectEntryTable& indirect);
    // Destroys the items' windows; the values are not written.
    void DestroyControls();
    // Every item of this page and of its sub-pages that is in the error state leaves it, so
    // that the next showing of its page creates and reads it as a first showing does: an
    // item that can show its value now is shown normally, one that still cannot shows its
    // error line again and sets the settings-failed flag.
    void LeaveErrorStates();

    // Receives the error text of one page's settings block (the status bar's first pane).
    using StatusText = std::function<void(const std::string& text)>;
    // Writes this page's block of a settings file and then its sub-pages' blocks: an empty
    // line, "PAGE <name>", the items' lines. With `all` clear only the items whose setting
    // names are among `chosen` (sorted, exact byte comparison) write. Items that raise
    // Except_Base are left out; their descriptions, run together, go to `status`, also when
    // there are none.
    void WriteSettings(bool all, BiosEntryTable& bios, IndirectEntryTable& indirect, std::ostream& out,
                       const std::vector<std::string>* chosen, const StatusText& status);

    // Offers every named setting of this page and then of its sub-pages: (page name, setting
    // name, not selected), each name also appended to `offered`. A failure status raises
    // _com_error with the component's error record and ends the walk.
    void AddToSelectionBox(IMultiSelectionBox* box, std::vector<std::string>& offered);

private:
    FeatureContext MakeContext(BiosEntryTable& bios, ListEntryTable* lists, IndirectEntryTable& indirect) const;

    std::string m_name;
    std::vector<std::unique_ptr<CGUIFeatures>> m_items;
    std::vector<std::unique_ptr<CPage>> m_subPages;
};
