// vym: the display-bandwidth calculator.
#include "bandwidth/PSheetApp.h"
#include "base/ProgramStart.h"

int main()
{
    if (!PrepareProgramStart())
        return 1;
    // The one application object, made once the standard streams are open (making it reads
    // the program's resources).
    static CPSheetApp theApp;
    return AfxWinMain();
}
