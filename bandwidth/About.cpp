/*
 * Fills the About page as it opens: the notice string, the product name from the executable's
 * version block (empty when absent), and the version that SetVersion must have stored beforehand.
 */
#include "bandwidth/About.h"

#include "bandwidth/StringResource.h"
#include "bandwidth/VymDialogs.h"
#include "bandwidth/VymResource.h"

#include "host/win/Module.h"
#include "scriptvalues/VersionInfo.h"

About::About() : CPropertyPage(IDD_ABOUT) { RegisterVymDialogs(); }

BOOL About::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    SetDlgItemText(IDC_NOTICE, LoadStringResource(IDS_NOTICE).c_str());
    VersionInfo info(GetModuleHandle(nullptr));
    const char* product = info.GetValue("ProductName");
    SetDlgItemText(IDC_PRODUCT_NAME, product ? product : "");
    SetDlgItemText(IDC_DATA_VERSION, version_.c_str());
    return TRUE;
}
