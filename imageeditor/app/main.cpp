// zul: the video BIOS image editor. With the batch flag and three or four paths it opens the
// image with its script, applies the settings file, saves and ends without a main window;
// otherwise the main window needs a user.

#include "base/ProgramStart.h"
#include "host/win/CommandLineInfo.h"
#include "imageeditor/app/CZulApp.h"

int main(int argc, char** argv)
{
    if (!PrepareProgramStart())
        return 1;
    AfxSetCommandLine(argc, argv);
    static CZulApp app;
    app.ReadCommandLine();
    return AfxWinMain(!app.GetCommandLine().IsBatchRun());
}
