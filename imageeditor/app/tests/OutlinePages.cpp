#include "OutlinePages.h"

#include "imageeditor/ui/CZulRowView.h"

namespace {
// An item of the outline: parsed, shows nothing.
class OutlineItem : public Phrase {
};

std::unique_ptr<Phrase> Item()
{
    return std::make_unique<OutlineItem>();
}
} // namespace

std::unique_ptr<Phrase> OutlineItemFactory::NewPage(const Phrase_String& name, Phrase_List*, Phrase_List*,
                                                    Phrase_List* subPages)
{
    auto page = std::make_unique<OutlinePage>(name.Text());
    if (subPages)
        for (std::size_t i = 0; i < subPages->GetCount(); ++i)
            if (Phrase* sub = subPages->Release(i))
                page->SubPages().emplace_back(sub);
    return page;
}

std::unique_ptr<Phrase> OutlineItemFactory::NewStaticFeatures(const char*, int) { return Item(); }
std::unique_ptr<Phrase> OutlineItemFactory::NewComboFeature(const char*, const Phrase_String&, const char*,
                                                            const Phrase_String*)
{
    return Item();
}
std::unique_ptr<Phrase> OutlineItemFactory::NewEditHexFeature(const char*, const Phrase_String&, const Phrase_String*) { return Item(); }
std::unique_ptr<Phrase> OutlineItemFactory::NewEditHexEndFeature(const char*, const Phrase_String&, const Phrase_String*) { return Item(); }
std::unique_ptr<Phrase> OutlineItemFactory::NewEditDecFeature(const char*, const Phrase_String&, const Phrase_String*) { return Item(); }
std::unique_ptr<Phrase> OutlineItemFactory::NewEditBinFeature(const char*, const Phrase_String&, const Phrase_String*) { return Item(); }
std::unique_ptr<Phrase> OutlineItemFactory::NewEditBinEndFeature(const char*, const Phrase_String&, const Phrase_String*) { return Item(); }
std::unique_ptr<Phrase> OutlineItemFactory::NewEditTextFeature(const char*, const Phrase_String&, const Phrase_String*) { return Item(); }
std::unique_ptr<Phrase> OutlineItemFactory::NewMultiTextFeature(const char*, const Phrase_String&, const Phrase_String*) { return Item(); }
std::unique_ptr<Phrase> OutlineItemFactory::NewLinkFeature(const Phrase_String&, const char*, const Phrase_String*) { return Item(); }
std::unique_ptr<Phrase> OutlineItemFactory::NewStringTableFeature(const char*, std::unique_ptr<Phrase_List>,
                                                                  const Phrase_String*)
{
    return Item();
}
std::unique_ptr<Phrase> OutlineItemFactory::NewTableFeature(const char*, const Phrase_String&, const Phrase_List&,
                                                            const Phrase_String*)
{
    return Item();
}

HTREEITEM OutlinePageDriver::InsertIntoTree(Phrase& page, CTreeCtrl& tree, HTREEITEM parent)
{
    auto& outline = static_cast<OutlinePage&>(page);
    HTREEITEM item = tree.InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM,
                                     outline.GetName().c_str(), 0, 1, 0, 0, reinterpret_cast<LPARAM>(&page),
                                     parent, TVI_LAST);
    for (auto& sub : outline.SubPages())
        InsertIntoTree(*sub, tree, item);
    return item;
}

void OutlinePageDriver::CreateControls(Phrase& page, CZulRowView* view, ScriptLayout&, bool&)
{
    if (view)
        view->SetPageTitle(static_cast<OutlinePage&>(page).GetName());
}
