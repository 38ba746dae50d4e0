#include "host/win/OutOfMemory.h"

#include "host/win/Application.h"
#include "host/win/MessageBox.h"

#include <cstdio>
#include <new>

void ReportOutOfMemory(const char* text, const char* caption)
{
    try {
        const CWinApp* app = AfxGetApp();
        if (!caption && app && !app->m_pszAppName.empty())
            caption = app->m_pszAppName.c_str();
        MessageBox(nullptr, text, caption, MB_OK | MB_ICONSTOP);
    } catch (const std::bad_alloc&) {
        // Unbuffered, so that the line needs no memory of its own.
        std::fputs(text, stderr);
        std::fputc('\n', stderr);
    }
}
