#pragma once
// The calculator's dialog templates, one function (and file) each, and their registration
// with the window model under their ids (VymResource.h).

#include "host/win/DialogTemplate.h"

DialogTemplate SingleModeTemplate();
DialogTemplate AboutTemplate();
DialogTemplate CustomModesTemplate();
DialogTemplate DisplaySettingsTemplate();
DialogTemplate MultipleModeTemplate();

// Registers every template that is not registered yet; the pages and dialogs call it.
void RegisterVymDialogs();
