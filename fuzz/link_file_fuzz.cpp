// zul's link file (the ".ztf" beside an image): the input is the file; the script path read
// from it is at most its first 260 bytes, up to a zero byte.

#include "FuzzSupport.h"

#include "imageeditor/document/LinkFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = fuzz::WriteScratchFile("vga.ztf", data, size);
    const std::optional<std::string> script = ReadLinkFile(path);
    if (!script)
        std::abort();   // the file is there to be read
    if (script->size() > 260 || script->find('\0') != std::string::npos)
        std::abort();
    return 0;
}
