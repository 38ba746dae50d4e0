/*
 * Finds, reads and writes the link file beside an image. Reading opens the file, takes at most
 * LinkFileRead bytes in one Read call and keeps the text before the first zero byte. Writing
 * passes the link path through the length check and the output-over-input check in turn, and only
 * then replaces the file's contents with the script path and its terminator.
 */
#include "imageeditor/document/LinkFile.h"

#include "base/RegularFile.h"
#include "host/win/FileReplacement.h"
#include "host/win/FileSystemName.h"

#include "imageeditor/document/ZulPaths.h"
#include "imageeditor/image/OutputOverInput.h"

std::string LinkFilePath(const std::string& imagePath)
{
    return SetExtension(imagePath, "ztf");
}

LinkFileContents ReadLinkFileContents(const std::string& linkPath)
{
    LinkFileContents contents;
    RegularFile file;
    if (const RegularFileStatus status = file.Open(FileSystemName(linkPath)); status != RegularFileStatus::Ok) {
        contents.failure = DescribeRegularFileStatus(linkPath, status, LinkFileRead, file.ErrorNumber());
        return contents;
    }
    char buffer[LinkFileRead];
    // A single Read call: the tail of a longer file is ignored, and a short read keeps whatever
    // bytes came back.
    const std::ptrdiff_t got = file.Read(buffer, sizeof buffer);
    if (got < 0) {
        contents.failure = DescribeRegularFileStatus(linkPath, RegularFileStatus::Unreadable, LinkFileRead,
                                                     file.ErrorNumber());
        return contents;
    }
    const std::string text(buffer, static_cast<std::size_t>(got));
    // With no zero byte, find gives npos and substr keeps every byte read; an empty file gives an
    // empty path, not none.
    contents.scriptPath = text.substr(0, text.find('\0'));
    return contents;
}

std::optional<std::string> ReadLinkFile(const std::string& linkPath)
{
    return ReadLinkFileContents(linkPath).scriptPath;
}

bool WriteLinkFile(const std::string& imagePath, const std::string& scriptPath, std::string* failure)
{
    const std::string link = LinkFilePath(imagePath);
    std::string why = RefuseLongPath(link);
    // An image or script that has the link file's name (vga.ztf as either) would be lost.
    const InputFile inputs[] = {{"image", imagePath}, {"script", scriptPath}};
    // Each step runs only while `why` is still empty, so the first refusal or write error is the
    // one reported.
    if (why.empty())
        why = RefuseOutputOverInput(link, inputs);
    // The script path's characters and its zero byte.
    if (why.empty())
        why = ShownText(
            ReplaceFileContents(FileSystemName(link), std::string_view(scriptPath.c_str(), scriptPath.size() + 1)));
    if (failure)
        *failure = why;
    return why.empty();
}
