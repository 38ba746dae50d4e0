#pragma once
// Where the registry lives when KIT_REGISTRY names no file, and the first use of that place.
//
// The place is "display-kit/registry" in the user's configuration folder: XDG_CONFIG_HOME
// when it holds an absolute path (an empty or relative one is ignored), else ".config" in the
// home folder (base/HomeFolder.h). Earlier the registry was ".kit-registry" in the home
// folder; on the first use of the new place that file is moved there, so that nothing the
// user had is lost.

#include <chrono>
#include <string>

// The registry's default file; "" when there is neither a usable XDG_CONFIG_HOME nor a home
// folder. Only computed: nothing is looked at or made.
std::string DefaultRegistryPath();
// The file that held the registry before: ".kit-registry" in the home folder ("" without one).
std::string OldRegistryPath();

// What the first use of a place found.
struct RegistryPlace {
    std::string path;     // the registry file ("": it lives in memory)
    std::string problem;  // why the registry cannot be used there ("" when it can)
    int errorNumber = 0;  // the error behind `problem`
    std::string note;     // something the user should hear of that keeps nothing from working
};

// Makes the place `path` ready for use. A place that another user may change (the file, when
// it is there, not the user's own, or a folder on the way another user's or writable by
// others: base/TrustedPath.h) is a problem, and nothing is made or moved there. Else the
// folders on the way are made as needed (0700), the registry's own folder never through a
// link (a link or a file of its name is a problem, and so is a folder on the way that is a
// link leading nowhere).
// Then, when `path` holds nothing yet and `oldPath` a regular file of the user's own (in
// folders no other user may change) of at most the registry's size limit (not a link),
// that file becomes the registry: renamed, or, across file systems,
// copied (with its permission bits) and removed; its old lock file beside it is removed too
// when it is a regular file of this user's. This happens under the lock of `path` (waiting
// at most `lockWait`), so that of two programs starting at once one moves the file and the
// other finds it moved. An existing registry at `path` is never touched: the old file then
// stays where it is. A move that fails is a problem, and leaves the old file as it was.
RegistryPlace PrepareRegistryPlace(const std::string& path, const std::string& oldPath,
                                   std::chrono::milliseconds lockWait);
