/*
 * Maps an exit code to the code and name printed with the oem PCD flag; any unlisted code keeps
 * its value as Other Error.
 */
#include "diagnostics/ProgramRoad.h"

int pcd_exit_code(int exit_code, const char** word)
{
    const char* name = "Other Error";
    int code = exit_code;
    switch (exit_code) {
    case EXIT_PASSED:
        name = "Pass";
        code = 1;
        break;
    case EXIT_USER_BREAK:
        name = "User Break";
        code = 6;
        break;
    case EXIT_FAILED:
        name = "Failed";
        code = 2;
        break;
    default:
        break;
    }
    // word may be null when the caller wants only the code.
    if (word)
        *word = name;
    return code;
}
