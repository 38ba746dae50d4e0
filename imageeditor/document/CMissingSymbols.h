#pragma once
// The dialog that lists the settings a settings file could not apply, one line each
// ("<location>: <description>", sorted), above the button "Continue any way".

#include <vector>

#include "host/win/Dialog.h"
#include "imageeditor/document/MissingSymbolEntry.h"

class CMissingSymbols : public CDialog {
public:
    enum : UINT { IDD = 142, IDC_MISSING_LIST = 1000 };

    // Without a parent the main window owns the dialog.
    CMissingSymbols(CWnd* parent, const std::vector<MissingSymbolEntry>& entries);

    BOOL OnInitDialog() override;

    // The dialog's description (resource 142).
    static const DialogTemplate& Template();

private:
    const std::vector<MissingSymbolEntry>& entries_;
};
