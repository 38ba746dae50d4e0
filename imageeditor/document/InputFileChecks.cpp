/*
 * Refuses an input file that cannot be opened as a regular file or is larger than its reader's
 * limit, returning that status's description for the path, which names the limit and the open's
 * error number.
 */
#include "imageeditor/document/InputFileChecks.h"

#include <cstdint>

#include "base/RegularFile.h"
#include "host/win/FileSystemName.h"
#include "imageeditor/image/BinaryData.h"
#include "imageeditor/script/PreparserYacc.h"

namespace {

std::string RefuseInput(const std::string& path, std::uint64_t limit)
{
    RegularFile file;
    RegularFileStatus status = file.Open(FileSystemName(path));
    // The size is checked only after a successful open, so a file that failed to open keeps its
    // own status.
    if (status == RegularFileStatus::Ok && file.Size() > limit)
        status = RegularFileStatus::TooLarge;
    return DescribeRegularFileStatus(path, status, static_cast<std::size_t>(limit), file.ErrorNumber());
}

} // namespace

std::string RefuseImageFile(const std::string& path)
{
    return RefuseInput(path, BinaryData::MaxFileSize);
}

std::string RefuseScriptFile(const std::string& path)
{
    return RefuseInput(path, PreparserYacc::MaxScriptSize);
}
