#pragma once
// MBI modules: the video BIOS table of an image file, behind a 32-byte header and followed
// by a checksum byte, written beside the image with the extension ".mbi".

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "host/win/WinTypes.h"
#include "imageeditor/image/OutputOverInput.h"

// The module's name: the image path without its last 4 characters, then ".mbi" (vga.dat
// gives vga.mbi, a.bin2 gives a..mbi).
std::string MbiModuleName(const std::string& imagePath);
// Why the module may not be written under that name: it is the image's own name, it does not
// lie in the image's folder (a short name without an extension), or it (or the temporary file
// written beside it) is longer than the path limit. Empty when it may.
std::string RefuseMbiModuleName(const std::string& imagePath, const std::string& moduleName);

// The module's bytes built from the image file's bytes. The file must begin with 55 AA, hold
// "$VBT" at the header's table offset, and hold every byte copied; otherwise Except_Base
// with a message naming `imagePath`.
std::vector<std::uint8_t> BuildMbiModule(std::span<const std::uint8_t> file,
                                         const std::string& imagePath);

// The document's "Create an MBI module" command: refused while the settings failed, and when
// the module would be one of the document's `inputs` (its image among them); otherwise builds
// the module from the image file as last saved, writes it and says where. Every outcome is
// told in a message box. The image path is model text.
void CreateMbiModule(const std::string& imagePath, std::span<const InputFile> inputs, bool settingsFailed,
                     HWND mainWindow);
