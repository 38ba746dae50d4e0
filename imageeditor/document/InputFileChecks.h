#pragma once
// The checks that the editor's two outside inputs pass before anything is written for them
// (a link file beside the image, a save): the image and the script must be regular files
// that their readers take whole (BinaryData::MaxFileSize, PreparserYacc::MaxScriptSize).
// Paths are model text.

#include <string>

// Why the image cannot be read, naming it ("x.dat: not a regular file"); "" when it can.
std::string RefuseImageFile(const std::string& path);
// The same for the script.
std::string RefuseScriptFile(const std::string& path);
