#pragma once
// The exit statuses of zul. The window program ends with Success; the batch run ends with
// Success only when the image was saved. Statuses 2 (a main window that needs a user) and 3
// (a step file that failed) belong to the window framework and are not used here.

enum ZulExitStatus : int {
    ZulSuccess = 0,
    // Batch run: the image or the script does not exist, or the image could not be opened;
    // a parameter that is no path, an image or script that is no regular file within its
    // reader's limit, a path (or the temporary file beside it) past the path limit, an
    // output that is no regular file. Nothing was written.
    ZulInvalidCommandLine = 4,
    // Batch run: the script could not be parsed (when the image was opened, or again after
    // the save).
    ZulScriptError = 5,
    // Batch run: the save was refused, because settings were not applied completely or an
    // item still cannot show its value (every page is shown again after the settings file).
    ZulSettingsNotApplied = 6,
    // Batch run: writing the image failed, or the run ran out of memory.
    ZulSaveFailed = 7,
};
