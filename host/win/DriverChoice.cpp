/*
 * Decides, from environment variables, whether the windows run under the null driver or the Qt
 * driver. When Qt is chosen, it loads the Qt library from the folder of the library containing
 * this code. ChooseDriverKind reads the environment only through `lookup` and never touches a
 * driver. InstallChosenDriver reads the real environment, tries to load Qt when it is chosen, and
 * installs it. Any reason the Qt driver did not start is printed to standard error, and the
 * program carries on under the null driver.
 */
#include "host/win/DriverChoice.h"

#include "base/AsciiCase.h"
#include "host/win/DisplayDriver.h"
#include "host/win/StepAnswerer.h"
#include "host/win/WindowSystem.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {
// A variable counts as set only when it exists and is non-empty.
bool Set(const char* value) { return value && *value; }

// The folder of the library this code is in (libhostwin.so).
std::filesystem::path OwnFolder()
{
    Dl_info info{};
    // dladdr on a function of this library gives that library's own file. On failure the folder is
    // empty, so dlopen receives a bare name and searches the usual library path.
    if (dladdr(reinterpret_cast<const void*>(&OwnFolder), &info) && info.dli_fname)
        return std::filesystem::path(info.dli_fname).parent_path();
    return {};
}

// Loads libhostqt.so and makes its driver; null (with `why`) when that fails.
std::unique_ptr<DisplayDriver> LoadQtDriver(std::string& why)
{
    const std::filesystem::path library = OwnFolder() / "libhostqt.so";
    // RTLD_NOW makes unresolved symbols fail here, at load time, rather than later when they are
    // first called.
    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_GLOBAL);
    if (!handle) {
        const char* error = dlerror();
        why = "cannot load the Qt display driver: " + std::string(error ? error : library.string());
        return nullptr;
    }
    using Make = DisplayDriver* (*)(std::string* why);
    auto make = reinterpret_cast<Make>(dlsym(handle, "HostQtMakeDisplayDriver"));
    if (!make) {
        why = "cannot load the Qt display driver: " + library.string() + " lacks HostQtMakeDisplayDriver";
        return nullptr;
    }
    std::string reason;
    // The maker's raw pointer is owned from this point on; `reason` carries its explanation when
    // it returns null.
    std::unique_ptr<DisplayDriver> driver(make(&reason));
    if (!driver)
        why = "the Qt display driver cannot open " + (reason.empty() ? std::string("the display") : reason);
    return driver;
}
} // namespace

std::optional<DriverKind> ChooseDriverKind(const std::function<const char*(const char*)>& lookup, std::string& why)
{
    // An explicit choice wins over everything else, whatever the case of its spelling: "QT" picks
    // Qt.
    if (const char* chosen = lookup("HOSTWIN_DRIVER"); Set(chosen)) {
        if (EqualsAsciiNoCase(chosen, "null"))
            return DriverKind::Null;
        if (EqualsAsciiNoCase(chosen, "qt"))
            return DriverKind::Qt;
        why = std::string("HOSTWIN_DRIVER is \"") + chosen + "\": it names no driver (null or qt)";
        return std::nullopt;
    }
    // A step file forces the null driver even when a display is available.
    if (Set(lookup(StepAnswerer::kEnvironmentVariable)))
        return DriverKind::Null;
    if (Set(lookup("DISPLAY")) || Set(lookup("WAYLAND_DISPLAY")))
        return DriverKind::Qt;
    return DriverKind::Null;
}

DriverKind InstallChosenDriver()
{
    std::string why;
    const std::optional<DriverKind> kind = ChooseDriverKind([](const char* name) { return std::getenv(name); }, why);
    // A nullopt kind compares unequal to Qt, so an unknown value falls through to the message and
    // the null driver.
    if (kind == DriverKind::Qt) {
        if (std::unique_ptr<DisplayDriver> driver = LoadQtDriver(why)) {
            Windows().SetDriver(std::move(driver));
            return DriverKind::Qt;
        }
    }
    // A plain null choice leaves `why` empty and prints nothing.
    if (!why.empty())
        std::fprintf(stderr, "%s; the windows are not shown\n", why.c_str());
    return DriverKind::Null;
}
