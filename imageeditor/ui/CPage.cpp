#include "imageeditor/ui/CPage.h"

#include "imageeditor/image/BiosEntryTable.h"
#include "imageeditor/ui/CZulRowView.h"
#include "scriptvalues/Except_Base.h"
#include "scriptvalues/Phrase_List.h"
#include "scriptvalues/Phrase_String.h"

#include <new>

namespace {

// Moves every element of the list, in order, to the end of `to`; the list is left empty
// (each slot cleared before the list lets go of it). Elements of another kind are deleted.
template <class T>
void MoveElements(Phrase_List* list, std::vector<std::unique_ptr<T>>& to)
{
    if (!list)
        return;
    to.reserve(to.size() + list->GetCount());
    for (std::size_t i = 0; i < list->GetCount(); ++i) {
        std::unique_ptr<Phrase> element(list->Release(i));
        if (T* wanted = dynamic_cast<T*>(element.get())) {
            element.release();
            to.emplace_back(wanted);
        }
    }
    list->Clear();
}

} // namespace

CPage::CPage(const Phrase_String& name, Phrase_List* items, Phrase_List* tables, Phrase_List* subPages)
    : m_name(name.Text())
{
    MoveElements(items, m_items);
    MoveElements(tables, m_items);
    MoveElements(subPages, m_subPages);
}

CPage::~CPage()
{
    m_subPages.clear();
    m_items.clear();
}

FeatureContext CPage::MakeContext(BiosEntryTable& bios, ListEntryTable* lists, IndirectEntryTable& indirect) const
{
    FeatureContext context;
    context.biosTable = &bios;
    context.listTable = lists;
    context.indirectTable = &indirect;
    context.image = bios.GetImage();
    return context;
}

void CPage::CreateControls(CZulRowView& view, BiosEntryTable& bios, ListEntryTable& lists,
                           IndirectEntryTable& indirect, bool* settingsFailed)
{
    view.SetPageTitle(m_name);
    const FeatureContext context = MakeContext(bios, &lists, indirect);
    for (const auto& item : m_items) {
        try {
            item->CreateControl(view);
            item->ReadValue(context);
        } catch (const Except_Base& error) {
            item->ShowError(view, error.GetSource(), error.GetDescription(), error.GetName());
            if (settingsFailed)
                *settingsFailed = true;
        }
        // An item in the error state (it stays there until the script is parsed again or it
        // leaves it to be tried afresh) cannot show its value, however often its page is shown.
        if (item->IsErrorShown() && settingsFailed)
            *settingsFailed = true;
    }
}

bool CPage::WriteValues(BiosEntryTable& bios, ListEntryTable& lists, IndirectEntryTable& indirect)
{
    const FeatureContext context = MakeContext(bios, &lists, indirect);
    for (const auto& item : m_items) {
        try {
            item->WriteValue(context);
        } catch (const std::bad_alloc&) {
            throw; // a value left out for want of memory would be lost without a word
        } catch (...) {
            // A value that cannot be written stays out of the image; the others still go in.
        }
    }
    return true;
}

bool CPage::IsModified(BiosEntryTable& bios, ListEntryTable& lists, IndirectEntryTable& indirect)
{
    const FeatureContext context = MakeContext(bios, &lists, indirect);
    bool modified = false;
    for (const auto& item : m_items) {
        try {
            modified = item->IsModified(&context) || modified;
        } catch (const std::bad_alloc&) {
            throw;
        } catch (...) {
            // An item that cannot tell counts as unchanged.
        }
    }
    return modified;
}

bool CPage::Close(BiosEntryTable& bios, ListEntryTable& lists, IndirectEntryTable& indirect)
{
    const bool result = WriteValues(bios, lists, indirect);
    DestroyControls();
    return result;
}

void CPage::DestroyControls()
{
    for (const auto& item : m_items)
        item->DestroyControl();
}

void CPage::LeaveErrorStates()
{
    for (const auto& item : m_items)
        item->LeaveErrorState();
    for (const auto& page : m_subPages)
        page->LeaveErrorStates();
}
