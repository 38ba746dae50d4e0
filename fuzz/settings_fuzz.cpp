// zul's settings files: the input is a settings file, applied whole to a document opened from
// a small script and image (fields for value, STRING, TABLE and STRINGTABLE lines) as the
// batch run does, then saved as the batch run saves. A save that is refused (settings failed)
// must leave no file; one that is made must hold the whole image.

#include "ZulDocument.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

constexpr const char* Script =
    "StructDef\n"
    "$a 1 byte\n$b 1 byte\n$w 2 bytes\n$f 3 bits\n$g 5 bits\n$t 4 bytes\n$s 8 bytes\n$st 12 bytes\n"
    "EndStruct\n"
    "List &l Selection 0, \"off\" Selection 1, \"on\" EndList\n"
    "BeginInfoBlock PPVer 3 Image 0 Thru EOF At EOF EndInfoBlock\n"
    "Page \"One\" Title \"t1\"\n"
    "EditNum $a, \"A\", HEX\nEditNum $w, \"W\", DEC\nCombo $f, \"F\", &l\nEditNum $g, \"G\", BIN\n"
    "Page \"Sub\" Title \"s\" EditText $s, \"S\" EndPage\n"
    "EndPage\n"
    "Page \"Two\" Title \"t2\"\n"
    "EditNum $b, \"B\", EHEX\n"
    "StringTable $st, String \"x\" String \"y\"\n"
    "Table $t \"T\", Column \"c\", 1 byte, HEX Column \"d\", 1 byte, DEC\n"
    "EndPage\n";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 16384)
        return -1;
    fuzz::SilentUser user;
    ScopedUserAnswerer answering(user);
    static const bool written = (fuzz::WriteScratchFile("vga.zsf", Script), true);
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
