#pragma once
// An output that is one of the files its command reads is refused before anything is
// written: a save, a settings file, an MBI module or a link file written over the image, the
// script, the settings file or the link file (under any spelling, or through a link) would
// lose that input. Where rewriting a file is the command's job (the image's own save), the
// caller does not ask. Paths are model text (host/win/FileSystemName.h).

#include <span>
#include <string>

// A file that a command reads, with what it is to the user ("image", "script", "settings
// file", "link file"). An empty path stands for none.
struct InputFile {
    const char* role;
    std::string path;
};

// Why `output` may not be written: "<output>: the same file as the <role> <path>" for the
// first input that names the same file (NamesSameFile, looked at now); "" when none does.
std::string RefuseOutputOverInput(const std::string& output, std::span<const InputFile> inputs);
