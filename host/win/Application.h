#pragma once
// CWinApp: the program's one application object, built before the entry point. AfxWinMain
// (the entry point's body) runs InitInstance; when it returns TRUE, Run keeps the main
// window's loop until that window is gone. The exit status is ExitInstance's answer.
//
// A program whose main window needs a user says so on standard error and ends with
// NoUserStatus when nobody can answer it: no answerer (HOSTWIN_STEPS names none) and a
// display driver without a user (the null driver).

#include "host/win/Icon.h"
#include "host/win/Wnd.h"

#include <string>

class CWinApp {
public:
    // The exit status of a program whose main window has nobody to answer it.
    static constexpr int NoUserStatus = 2;

    explicit CWinApp(const char* appName = nullptr);
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    virtual BOOL InitInstance() { return TRUE; }
    // The main window's loop: plays the user until the main window is destroyed.
    virtual int Run();
    virtual int ExitInstance() { return 0; }

    // The program's icon resource of that id, or null.
    HICON LoadIcon(UINT id) const;
    // Three-dimensional control drawing (the model draws nothing; the request is kept).
    BOOL Enable3dControls();
    bool ThreeDControls() const { return threeD_; }

    CWnd* m_pMainWnd = nullptr;
    HINSTANCE m_hInstance = nullptr;
    std::string m_pszAppName;

private:
    bool threeD_ = false;
};

// The application object, or null when none exists.
CWinApp* AfxGetApp();

// Hosting of ActiveX controls in dialogs; the request is counted.
void AfxEnableControlContainer();
int AfxControlContainerRequests();

// Whether anybody can answer the program's windows: an answerer or a driver with a user.
bool UserCanAnswer();

// The body of the entry point: with needsUser and nobody to answer, says "<app> needs a user
// for its main window" and returns NoUserStatus; otherwise InitInstance, then Run when it
// answered TRUE, else ExitInstance. 1 when there is no application object.
int AfxWinMain(bool needsUser = true);
