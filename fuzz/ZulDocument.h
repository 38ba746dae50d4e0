#pragma once
// The editor's document for the zul targets: the shipped sample image (samples/vga.dat, an
// option ROM with a video BIOS table) copied into the scratch folder, its link file naming
// the script beside it, and a document of the editor's own pages and items that opens them as
// File Open does. Boxes and dialogs meet the silent user.

#include "FuzzSupport.h"
#include "SilentUser.h"

#include "imageeditor/document/CZulDoc.h"
#include "imageeditor/document/LinkFile.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace fuzz {

// A file of the repository, whole.
inline std::string ReadSourceFile(const char* relative)
{
    std::ifstream in(std::string(KIT_SOURCE_DIR) + "/" + relative, std::ios::binary);
    if (!in)
        std::abort();
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline const std::string& ImagePath()
{
    static const std::string path = WriteScratchFile("vga.dat", ReadSourceFile("samples/vga.dat"));
    return path;
}

inline std::string ScriptPath() { return Scratch().File("vga.zsf"); }

// Opens the image with the script as it is in the scratch folder; the document, or none
// when the open failed.
inline std::unique_ptr<CZulDoc> OpenDocument()
{
    const std::string& image = ImagePath();
    // A failed open removes the link file, so it is written for every open.
    if (!WriteLinkFile(image, ScriptPath()))
        std::abort();
    auto document = std::make_unique<CZulDoc>();
    if (!document->OnOpenDocument(image.c_str()))
        return nullptr;
    return document;
}

} // namespace fuzz
