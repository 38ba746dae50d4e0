#pragma once
// The window classes that the model brings: plain windows ("AfxWnd"), "Static", "Edit",
// "ComboBox", "ListBox", "Button" and dialogs ("#32770"). Each control's file defines its
// class.

#include "host/win/WindowState.h"

WindowClass PlainWindowClass();
WindowClass StaticClass();
WindowClass EditClass();
WindowClass ComboBoxClass();
WindowClass ListBoxClass();
WindowClass ButtonClass();
WindowClass DialogClass();

// The class name of dialogs.
inline constexpr const char* kDialogClassName = "#32770";

// Whether a class name is `wanted` (class names do not count letter case).
bool CompareClass(const std::string& name, const char* wanted);
