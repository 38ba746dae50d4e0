#pragma once
// The Custom Modes dialog (template 132): the user's own display modes, one line each
// written "%sx%sx%sx%s@%s:%s:%s" (hActive, vActive, hTotal, vTotal, refresh rate, dot
// clock, scan type), added from six digit edits and a scan type, removed by selection.
// `modes` holds the lines, each ended by LF: set before DoModal, read after IDOK.

#include "host/win/ComboBox.h"
#include "host/win/Dialog.h"
#include "host/win/ListBox.h"

#include <string>

class MultiCustom : public CDialog {
public:
    explicit MultiCustom(CWnd* parent);

    std::string modes;

    BOOL OnInitDialog() override;
    void OnAdd();
    void OnRemove();
    void OnOK() override;
    void SetEditLimits();

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    // Shows the message, then puts the focus on the control with its whole text selected.
    void Refuse(const char* message, int id);

    CListBox lines_;
    CComboBox scanType_;
};
