#pragma once
// Loading the platform data at start-up: the compiled-in text is taken out of the
// program's resources and parsed into the platform list. Every failure shows one message
// box (no owner, OK only) and gives false:
//   a lexical or syntax error   "Data File Error\nSyntax error line %d"
//   an error record             "ERROR - %s" with its description
//   anything else               "An unknown error has occurred"

#include "bandwidth/engine/PlatformList.h"

#include <functional>
#include <string>

// Runs loading steps under the start-up handler: true when they all ran, false after the
// one box of the failure that stopped them.
bool RunUnderStartupHandler(const std::function<void()>& steps);

// Parses a platform-data text into the list under the start-up handler.
bool ParsePlatformData(PlatformList& platforms, const std::string& text);

// Loads the resource VYMDATA of type VYMDATA from the program's own file and parses it
// under the start-up handler.
bool LoadPlatformData(PlatformList& platforms);
