#pragma once
// The editor's document for the zul targets: a small image (an option-ROM header, a text,
// counting bytes) in the scratch folder, its link file naming the script beside it, and a
// document of the editor's own pages and items that opens them as File Open does. Boxes and
// dialogs meet the silent user.

#include "FuzzSupport.h"
#include "SilentUser.h"

#include "imageeditor/document/CZulDoc.h"
#include "imageeditor/document/LinkFile.h"

#include <cstdlib>
#include <memory>
#include <string>

namespace fuzz {

inline const std::string& ImagePath()
{
    static const std::string path = [] {
        std::string image(512, '\0');
        for (std::size_t i = 0; i < image.size(); ++i)
            image[i] = char(i * 7 + 3);
        image[0] = char(0x55);
        image[1] = char(0xAA);
        image[2] = 1;
        const std::string text = "VGA BIOS 1.0 (C) Dunmere";
        image.replace(0x40, text.size(), text);
        return WriteScratchFile("vga.dat", image);
    }();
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
