#include "host/win/Application.h"

#include "host/win/DisplayDriver.h"
#include "host/win/WindowApi.h"
#include "host/win/WindowSystem.h"

#include <cstdio>

namespace {
CWinApp*& CurrentApp()
{
    static CWinApp* app = nullptr;
    return app;
}

int& ControlContainerRequests()
{
    static int requests = 0;
    return requests;
}
} // namespace

CWinApp::CWinApp(const char* appName) : m_pszAppName(appName ? appName : "")
{
    m_hInstance = GetModuleHandle(nullptr);
    CurrentApp() = this;
}

CWinApp::~CWinApp()
{
    if (CurrentApp() == this)
        CurrentApp() = nullptr;
}

int CWinApp::Run()
{
    if (m_pMainWnd && ::IsWindow(m_pMainWnd->m_hWnd))
        Windows().RunModalLoop(m_pMainWnd->m_hWnd, 0);
    return ExitInstance();
}

HICON CWinApp::LoadIcon(UINT id) const { return ::LoadIcon(m_hInstance, MAKEINTRESOURCE(static_cast<WORD>(id))); }

BOOL CWinApp::Enable3dControls()
{
    threeD_ = true;
    return TRUE;
}

CWinApp* AfxGetApp() { return CurrentApp(); }

void AfxEnableControlContainer() { ++ControlContainerRequests(); }

int AfxControlContainerRequests() { return ControlContainerRequests(); }

bool UserCanAnswer() { return Windows().Answerer() != nullptr || Windows().Driver().HasUser(); }

int AfxWinMain(bool needsUser)
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return 1;
    if (needsUser && !UserCanAnswer()) {
        std::fprintf(stderr, "%s needs a user for its main window: none can answer it here (HOSTWIN_STEPS names "
                     "no step file)\n", app->m_pszAppName.empty() ? "The program" : app->m_pszAppName.c_str());
        return CWinApp::NoUserStatus;
    }
    if (!app->InitInstance())
        return app->ExitInstance();
    return app->Run();
}
