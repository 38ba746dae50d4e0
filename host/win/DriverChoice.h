#pragma once
// Which display driver a program runs with. HOSTWIN_DRIVER says it ("null" or "qt");
// without it the Qt driver runs when a display is there (DISPLAY or WAYLAND_DISPLAY is set)
// and HOSTWIN_STEPS names no step file, and the null driver otherwise. The Qt driver is the
// library libhostqt.so beside libhostwin.so, loaded only when chosen, so that programs and
// tests that show nothing never load the toolkit. A display that is named but cannot be
// opened (nobody serves it, it refuses the connection, Qt has no plugin for it) is said on
// standard error with its name and the reason, and the program runs under the null driver.

#include <functional>
#include <optional>
#include <string>

enum class DriverKind { Null, Qt };

// The environment's choice; `lookup` reads a variable (null: not set). An unknown
// HOSTWIN_DRIVER value gives nothing and `why` says so.
std::optional<DriverKind> ChooseDriverKind(const std::function<const char*(const char*)>& lookup, std::string& why);

// Installs the driver the environment chooses (WindowSystem::SetDriver). When the Qt driver
// cannot be loaded, or HOSTWIN_DRIVER is unknown, says why on standard error and keeps the
// null driver. Returns the kind that runs.
DriverKind InstallChosenDriver();
