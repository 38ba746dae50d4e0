#pragma once
// A dialog's description: caption, style, place and size in dialog units, font, and its
// controls in creation (tab) order. Programs register theirs by id; CDialog builds its
// window from the one its id names. Dialog units become pixels through the dialog font's
// metric: x * average character width / 4, y * line height / 8.

#include "host/win/WinTypes.h"

#include <string>
#include <vector>

struct DialogItemTemplate {
    std::string className; // "Button", "Edit", "Static", "ComboBox", "ListBox", or a registered class
    std::string text;
    int id = 0;
    DWORD style = 0; // WS_CHILD is added
    DWORD exStyle = 0;
    short x = 0;
    short y = 0;
    short cx = 0;
    short cy = 0;
};

struct DialogTemplate {
    std::string caption;
    DWORD style = 0;
    DWORD exStyle = 0;
    short x = 0;
    short y = 0;
    short cx = 0;
    short cy = 0;
    // Empty: the default GUI font.
    std::string fontFace;
    int pointSize = 8;
    std::vector<DialogItemTemplate> items;
};

void RegisterDialogTemplate(UINT id, DialogTemplate dialog);
const DialogTemplate* FindDialogTemplate(UINT id);
void ClearDialogTemplates();
