// The page's block of a settings file.

#include "imageeditor/ui/CPage.h"

#include <algorithm>
#include <ostream>

#include "scriptvalues/Except_Base.h"

namespace {

// Without a chosen list nothing counts as chosen; binary_search needs the list sorted by
// std::string's operator<.
bool IsChosen(const std::vector<std::string>* chosen, const std::string& name)
{
    return chosen && std::binary_search(chosen->begin(), chosen->end(), name);
}

} // namespace

void CPage::WriteSettings(bool all, BiosEntryTable& bios, IndirectEntryTable& indirect, std::ostream& out,
                          const std::vector<std::string>* chosen, const StatusText& status)
{
    std::string errors;
    // The header is flushed at once, before any item writes its line.
    out << "\n" << "PAGE " << m_name << "\n" << std::flush;
    const FeatureContext context = MakeContext(bios, nullptr, indirect);
    for (const auto& item : m_items) {
        if (!all) {
            const std::string name = item->GetSettingName();
            if (name.empty() || !IsChosen(chosen, name))
                continue;
        }
        try {
            item->WriteSettings(context, out);
            out.flush();
        } catch (const Except_Base& error) {
            // Descriptions are joined with no separator: "a" and "b" give "ab".
            errors += error.GetDescription();
        }
    }
    // Each page reports its own errors, an empty text when there are none, before its sub-pages
    // report theirs.
    if (status)
        status(errors);
    for (const auto& page : m_subPages)
        page->WriteSettings(all, bios, indirect, out, chosen, status);
}
