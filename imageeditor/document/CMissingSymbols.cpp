/*
 * Builds the missing-symbols dialog's layout once and fills its list when the dialog opens. The
 * constructor gives CDialog the shared template and keeps only a reference to the caller's
 * entries. That vector therefore has to outlive the dialog, at least until OnInitDialog has run.
 */
#include "imageeditor/document/CMissingSymbols.h"

#include "host/win/ListBox.h"
#include "host/win/WinStyles.h"

const DialogTemplate& CMissingSymbols::Template()
{
    // The lambda runs on the first call only; every later call returns the same template object.
    static const DialogTemplate dialog = [] {
        DialogTemplate t;
        t.caption = "Apply Settings - Unable to apply the following symbols:";
        t.style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
        t.cx = 342;
        t.cy = 223;
        t.fontFace = "MS Sans Serif";
        t.pointSize = 8;
        t.items = {
            {"Static",
             "Please check the setting file and correct it . Otherwise new setttings can not be "
             "applied to binary.",
             -1, SS_LEFT | WS_VISIBLE, 0, 7, 18, 321, 19},
            {"ListBox", "", IDC_MISSING_LIST,
             LBS_SORT | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_BORDER | WS_VSCROLL | WS_HSCROLL |
                 WS_TABSTOP | WS_VISIBLE,
             0, 7, 44, 328, 151},
            {"Button", "Continue any way", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 0, 145,
             199, 73, 14},
        };
        return t;
    }();
    return dialog;
}

CMissingSymbols::CMissingSymbols(CWnd* parent, const std::vector<MissingSymbolEntry>& entries)
    : CDialog(Template(), parent), entries_(entries)
{
}

BOOL CMissingSymbols::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Each entry gives one line, for example location "A" and description "B" give "A: B".
    // LBS_SORT orders the lines, so the entries' order does not matter.
    for (const MissingSymbolEntry& entry : entries_) {
        const std::string line = entry.location + ": " + entry.description;
        SendDlgItemMessage(IDC_MISSING_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    }
    return TRUE;
}
