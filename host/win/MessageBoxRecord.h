#pragma once
// One message box as it was shown.

#include "host/win/WinTypes.h"

#include <string>

struct MessageBoxRecord {
    HWND owner = nullptr;
    std::string text;
    std::string caption;
    UINT style = 0;
    int answer = 0;
};
