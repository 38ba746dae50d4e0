#pragma once
// The common controls: InitCommonControls registers their window classes, the tree
// ("SysTreeView32") and the tab strip ("SysTabControl32"), so that dialogs and windows can
// be made of them by class name. Each control's own Create registers its class too.

void InitCommonControls();
