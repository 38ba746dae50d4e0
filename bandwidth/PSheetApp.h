#pragma once
// The calculator's application object: start-up loads the platform data and runs the
// property sheet of the pages Multiple Mode, Single Mode and About until the user closes
// it. InitInstance always answers FALSE, so the program ends when it returns.

#include "bandwidth/engine/PlatformList.h"

#include "host/win/Application.h"

class CPSheetApp : public CWinApp {
public:
    CPSheetApp() : CWinApp("vym") {}

    BOOL InitInstance() override;

protected:
    // Loads and parses the platform data into the list (one message box on failure).
    virtual bool LoadData(PlatformList& platforms);
};
