/*
 * Compares the output path with each input in turn and returns a refusal message for the first
 * input that names the same file.
 */
#include "imageeditor/image/OutputOverInput.h"

#include "host/win/FileSystemName.h"

std::string RefuseOutputOverInput(const std::string& output, std::span<const InputFile> inputs)
{
    for (const InputFile& input : inputs)
        if (NamesSameFile(output, input.path))
            return output + ": the same file as the " + input.role + " " + input.path;
    return "";
}
