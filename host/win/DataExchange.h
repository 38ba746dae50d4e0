#pragma once
// Dialog data exchange: DoDataExchange moves values between a dialog's members and its
// controls, towards the controls (save false, at initialisation) or back (save true, on OK).
// A value that does not pass tells the user, puts the focus on its control and fails the
// exchange (UpdateData answers FALSE and the dialog stays open).

#include "host/win/WinTypes.h"

#include <string>

class CWnd;

// Thrown by CDataExchange::Fail; UpdateData catches it.
struct CUserException {};

class CDataExchange {
public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate) : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;

    // The control with the id; a dialog without it is a programming error (std::logic_error).
    HWND PrepareCtrl(int id);
    HWND PrepareEditCtrl(int id);
    [[noreturn]] void Fail();
    HWND LastControl() const { return lastControl_; }

private:
    HWND lastControl_ = nullptr;
    bool lastIsEdit_ = false;
};

void DDX_Text(CDataExchange* dx, int id, std::string& value);
void DDX_Text(CDataExchange* dx, int id, int& value);
// Makes `control` the object of the dialog's control (once).
void DDX_Control(CDataExchange* dx, int id, CWnd& control);
// Limits the edit that was exchanged last to `count` characters; on saving, a longer value
// fails.
void DDV_MaxChars(CDataExchange* dx, const std::string& value, int count);
