/*
 * Keeps dialog templates in one process-wide map keyed by id. Registering an id again replaces its
 * template, and an unknown id is looked up as null.
 */
#include "host/win/DialogTemplate.h"

#include <map>

namespace {
std::map<UINT, DialogTemplate>& Templates()
{
    static std::map<UINT, DialogTemplate> templates;
    return templates;
}
} // namespace

void RegisterDialogTemplate(UINT id, DialogTemplate dialog) { Templates()[id] = std::move(dialog); }

const DialogTemplate* FindDialogTemplate(UINT id)
{
    auto it = Templates().find(id);
    return it == Templates().end() ? nullptr : &it->second;
}

void ClearDialogTemplates() { Templates().clear(); }
