/*
 * Pairs each dialog id with the function that builds its template and registers only ids not found
 * yet, so repeated calls leave earlier registrations as they are.
 */
#include "bandwidth/VymDialogs.h"

#include "bandwidth/VymResource.h"

void RegisterVymDialogs()
{
    const struct {
        UINT id;
        DialogTemplate (*make)();
    } all[] = {
        {IDD_SINGLE_MODE, SingleModeTemplate},           {IDD_ABOUT, AboutTemplate},
        {IDD_CUSTOM_MODES, CustomModesTemplate},         {IDD_DISPLAY_SETTINGS, DisplaySettingsTemplate},
        {IDD_MULTIPLE_MODE, MultipleModeTemplate},
    };
    for (const auto& dialog : all)
        if (!FindDialogTemplate(dialog.id))
            RegisterDialogTemplate(dialog.id, dialog.make());
}
