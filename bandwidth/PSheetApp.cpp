/*
 * Starts the calculator: it enables control hosting and 3D controls and initializes OLE, where a
 * failure shows one box and ends start-up. It then loads the platform data and runs the modal
 * sheet over that list.
 */
#include "bandwidth/PSheetApp.h"

#include "bandwidth/About.h"
#include "bandwidth/MultiMode.h"
#include "bandwidth/PlatformDataLoad.h"
#include "bandwidth/SingleMode.h"

#include "host/com/OleInit.h"
#include "host/win/MessageBox.h"
#include "host/win/PropertySheet.h"

// Virtual so a derived application can supply the list another way; the default failure path has
// already shown its box, so the caller only skips the sheet.
bool CPSheetApp::LoadData(PlatformList& platforms) { return LoadPlatformData(platforms); }

BOOL CPSheetApp::InitInstance()
{
    AfxEnableControlContainer();
    Enable3dControls();
    if (!AfxOleInit()) {
        MessageBox(nullptr, "Could not initialize COM dll", nullptr, MB_OK);
        return FALSE;
    }
    AfxEnableControlContainer();

    PlatformList platforms;
    if (LoadData(platforms)) {
        MultiMode multiMode;
        SingleMode singleMode;
        About about;
        CPropertySheet sheet;
        sheet.AddPage(&multiMode);
        sheet.AddPage(&singleMode);
        sheet.AddPage(&about);
        // Drops the Apply button and every help button: the sheet and all three pages clear their
        // help flags.
        sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
        sheet.m_psh.dwFlags &= ~PSH_HASHELP;
        multiMode.m_psp.dwFlags &= ~PSP_HASHELP;
        singleMode.m_psp.dwFlags &= ~PSP_HASHELP;
        about.m_psp.dwFlags &= ~PSP_HASHELP;
        sheet.SetTitle(platforms.GetTitle().c_str());
        // The pages only borrow the list, which lives on this stack frame and so outlives DoModal.
        multiMode.SetPlatformList(&platforms);
        singleMode.SetPlatformList(&platforms);
        about.SetVersion(platforms.GetVersion());
        m_pMainWnd = &sheet;
        sheet.DoModal();
        // The sheet is a local object, so the main-window pointer is cleared before it is
        // destroyed.
        m_pMainWnd = nullptr;
    }
    return FALSE;
}
