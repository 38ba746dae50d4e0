// zul's settings files: the input is a settings file, applied whole to a document opened from
// the shipped sample image and script (fields for value, STRING, TABLE and STRINGTABLE lines)
// as the batch run does, then saved as the batch run saves. A save that is refused (settings
// failed) must leave no file; one that is made must hold the whole image.

#include "ZulDocument.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 16384)
        return -1;
    fuzz::SilentUser user;
    ScopedUserAnswerer answering(user);
    static const bool written = (fuzz::WriteScratchFile("vga.zsf", fuzz::ReadSourceFile("samples/vga.zsf")), true);
    (void)written;
    const std::string settings = fuzz::WriteScratchFile("vga.ssf", data, size);
    const std::string output = fuzz::Scratch().File("out.dat");
    std::remove(output.c_str());

    std::unique_ptr<CZulDoc> document = fuzz::OpenDocument();
    if (!document)
        std::abort();   // the script is sound
    document->ApplySettingsFile(settings);
    const bool failed = document->IsSettingsFailed();
    const BOOL saved = document->OnSaveDocument(output.c_str());
    std::error_code error;
    const bool exists = std::filesystem::exists(output, error);
    if (saved != exists || (failed && exists))
        std::abort();
    if (exists && std::filesystem::file_size(output, error) != std::filesystem::file_size(fuzz::ImagePath()))
        std::abort();
    return 0;
}
