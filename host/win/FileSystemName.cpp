/*
 * Converts paths between the model's code page 1252 text and the file system's UTF-8 names, and
 * tells whether two model paths name one file. It also renders file-system text for messages,
 * putting '?' where code page 1252 lacks a character.
 */
#include "host/win/FileSystemName.h"

#include "base/Cp1252.h"
#include "base/SameFile.h"

#include <algorithm>

std::string FileSystemName(std::string_view modelPath)
{
    return Cp1252ToUtf8(modelPath);
}

std::optional<std::string> ModelPathOf(std::string_view fileSystemName)
{
    return Utf8ToCp1252(fileSystemName);
}

bool NamesSameFile(std::string_view firstModelPath, std::string_view secondModelPath)
{
    // An empty path names no file, so two empty paths are not the same file either.
    if (firstModelPath.empty() || secondModelPath.empty())
        return false;
    // Identical text answers without asking the file system; otherwise both paths are converted
    // and compared as files.
    return firstModelPath == secondModelPath ||
           SameFile(FileSystemName(firstModelPath), FileSystemName(secondModelPath));
}

std::string ShownText(std::string_view fileSystemText)
{
    // When the whole text converts, it is returned as is; otherwise it is converted one character
    // at a time.
    if (std::optional<std::string> held = Utf8ToCp1252(fileSystemText))
        return *held;
    std::string shown;
    for (std::size_t at = 0; at < fileSystemText.size();) {
        const auto lead = static_cast<unsigned char>(fileSystemText[at]);
        // The lead byte gives the UTF-8 sequence length: for example, 0xC3 starts a 2-byte
        // character. The length is capped at what remains, so a cut-off sequence at the end still
        // yields one unit.
        std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        length = std::min(length, fileSystemText.size() - at);
        if (const std::optional<std::string> held = Utf8ToCp1252(fileSystemText.substr(at, length))) {
            shown += *held;
            at += length;
            continue;
        }
        shown += '?';
        ++at;
        // Continuation bytes after a failed unit are skipped, so one bad character gives one '?',
        // not several.
        while (at < fileSystemText.size() && (static_cast<unsigned char>(fileSystemText[at]) & 0xC0) == 0x80)
            ++at;
    }
    return shown;
}

std::string DescribeNameNotHeld(std::string_view fileSystemName)
{
    return ShownText(fileSystemName) + "\nThe name holds characters that this program cannot keep.";
}
