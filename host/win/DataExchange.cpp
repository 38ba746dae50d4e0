/*
 * Each DDX_ call first fetches its control through PrepareCtrl or PrepareEditCtrl, which records
 * it as the last control, then either writes the member into the control or reads it back and
 * checks it. A failed check shows a message box and calls Fail, which uses the recorded control to
 * take the focus (and, for an edit, to select its text) before throwing CUserException.
 * DDV_MaxChars also acts on that recorded control, so it has to come after the DDX_ call for the
 * same control.
 */
#include "host/win/DataExchange.h"

#include "host/win/MessageBox.h"
#include "host/win/WindowApi.h"
#include "host/win/Wnd.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

// A null dialog pointer searches with a null parent. When no control is found this throws instead
// of returning null, so callers never get a null handle. Clearing lastIsEdit_ here means Fail
// never selects text in a plain control.
HWND CDataExchange::PrepareCtrl(int id)
{
    HWND control = GetDlgItem(m_pDlgWnd ? m_pDlgWnd->m_hWnd : nullptr, id);
    if (!control) {
        char message[96];
        std::snprintf(message, sizeof message, "dialog data exchange: no control with id %d", id);
        throw std::logic_error(message);
    }
    lastControl_ = control;
    lastIsEdit_ = false;
    return control;
}

HWND CDataExchange::PrepareEditCtrl(int id)
{
    HWND control = PrepareCtrl(id);
    lastIsEdit_ = true;
    return control;
}

void CDataExchange::Fail()
{
    // Only when saving is there a value the user typed to point at. EM_SETSEL with 0 and -1
    // selects the whole text of the edit.
    if (m_bSaveAndValidate && lastControl_) {
        SetFocus(lastControl_);
        if (lastIsEdit_)
            SendMessage(lastControl_, EM_SETSEL, 0, -1);
    }
    throw CUserException{};
}

void DDX_Text(CDataExchange* dx, int id, std::string& value)
{
    HWND control = dx->PrepareEditCtrl(id);
    if (dx->m_bSaveAndValidate) {
        CWnd* object = CWnd::FromHandle(control);
        value = object->GetWindowText();
    } else {
        SetWindowText(control, value.c_str());
    }
}

void DDX_Text(CDataExchange* dx, int id, int& value)
{
    HWND control = dx->PrepareEditCtrl(id);
    if (!dx->m_bSaveAndValidate) {
        SetWindowText(control, std::to_string(value).c_str());
        return;
    }
    std::string text = CWnd::FromHandle(control)->GetWindowText();
    const char* begin = text.c_str();
    // Spaces and tabs are skipped on both sides, so " 42 " reads as 42. Anything else after the
    // digits, as in "42x", fails.
    while (*begin == ' ' || *begin == '\t')
        ++begin;
    char* end = nullptr;
    errno = 0;
    long parsed = std::strtol(begin, &end, 10);
    while (end && (*end == ' ' || *end == '\t'))
        ++end;
    // Fails on no digits (end stays at begin), on text after the number, on overflow of long, or
    // on a value outside 32-bit int range. For example, "3000000000" with a 64-bit long parses but
    // is above INT32_MAX.
    if (end == begin || *end != '\0' || errno == ERANGE || parsed < INT32_MIN || parsed > INT32_MAX) {
        MessageBox(dx->m_pDlgWnd->m_hWnd, "Please enter an integer.", nullptr, MB_OK | MB_ICONEXCLAMATION);
        dx->Fail();
    }
    value = static_cast<int>(parsed);
}

void DDX_Control(CDataExchange* dx, int id, CWnd& control)
{
    // A control object already attached to a window is left as it is, so repeated exchanges attach
    // it only once.
    if (control.m_hWnd)
        return;
    HWND window = dx->PrepareCtrl(id);
    control.SubclassWindow(window);
}

void DDV_MaxChars(CDataExchange* dx, const std::string& value, int count)
{
    CWnd* dialog = dx->m_pDlgWnd;
    if (!dx->m_bSaveAndValidate) {
        // The control exchanged last gets the limit.
        SendMessage(dx->LastControl(), EM_LIMITTEXT, static_cast<WPARAM>(count), 0);
        return;
    }
    // The size is counted in bytes of the string, and a value of exactly `count` passes.
    if (static_cast<int>(value.size()) > count) {
        char message[96];
        std::snprintf(message, sizeof message, "Enter no more than %d characters.", count);
        MessageBox(dialog ? dialog->m_hWnd : nullptr, message, nullptr, MB_OK | MB_ICONEXCLAMATION);
        dx->Fail();
    }
}
