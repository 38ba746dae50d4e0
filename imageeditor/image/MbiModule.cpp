#include "imageeditor/image/MbiModule.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "host/win/MessageBox.h"
#include "imageeditor/image/VbiosLayout.h"
#include "scriptvalues/Except_Base.h"

using namespace VbiosLayout;

namespace {

constexpr std::uint8_t HeaderStart[] = {0xF0, 0xF6, 0x50, 0x97};
constexpr std::uint8_t HeaderMiddle[] = {0x03, 0xFF, 0x03, 0x02};
constexpr std::uint8_t HeaderName[] = {'V', 'B', 'T'};
constexpr std::size_t HeaderSize = 32;
constexpr std::size_t ParagraphSize = 16;

std::uint32_t Word(std::span<const std::uint8_t> file, std::size_t offset)
{
    return std::uint32_t(file[offset]) | std::uint32_t(file[offset + 1]) << 8;
}

bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(file), {});
    return !file.bad();
}

// Written to a temporary file beside the module and renamed into place.
bool WriteWholeFile(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    const std::string temporary = path + ".tmp";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        file.flush();
        if (!file) {
            std::remove(temporary.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace

std::string MbiModuleName(const std::string& imagePath)
{
    return std::filesystem::path(imagePath).replace_extension(".mbi").string();
}

std::vector<std::uint8_t> BuildMbiModule(std::span<const std::uint8_t> file,
                                         const std::string& imagePath)
{
    const char* source = "CZulDoc::OnCreateMbi";
    if (file.size() < RomHeaderSize || Word(file, RomSignatureOffset) != RomSignature)
        throw Except_Base("", source, "No option ROM header (55 AA) at the start of\n%s",
                          imagePath.c_str());
    const std::size_t table = Word(file, RomTableOffset);
    if (table + TableLengthOffset + 2 > file.size() ||
        std::memcmp(file.data() + table, TableSignature, TableSignatureSize) != 0)
        throw Except_Base("", source,
                          "No video BIOS table (\"$VBT\") at the offset given in the header of\n%s",
                          imagePath.c_str());
    const std::size_t n = Word(file, table + TableLengthOffset);
    const std::size_t p = n / ParagraphSize + 1;
    const std::size_t length = ParagraphSize * p;
    if (table + length > file.size())
        throw Except_Base("", source, "The video BIOS table runs past the end of\n%s",
                          imagePath.c_str());

    std::vector<std::uint8_t> module(HeaderSize + length + 1, 0);
    std::memcpy(&module[0], HeaderStart, sizeof HeaderStart);
    module[4] = std::uint8_t(p & 0xFF);
    module[5] = std::uint8_t(p >> 8);
    std::memcpy(&module[6], HeaderMiddle, sizeof HeaderMiddle);
    std::memcpy(&module[16], HeaderName, sizeof HeaderName);
    std::memcpy(&module[HeaderSize], file.data() + table, length);
    std::uint8_t sum = 0;
    for (std::size_t i = 0; i + 1 < module.size(); ++i)
        sum = std::uint8_t(sum + module[i]);
    module.back() = std::uint8_t(0 - sum);
    return module;
}

void CreateMbiModule(const std::string& imagePath, bool settingsFailed, HWND mainWindow)
{
    if (settingsFailed) {
        MessageBox(mainWindow, "Please appply the correct settings.",
                   "Please check settings files.", MB_OK);
        return;
    }
    const std::string moduleName = MbiModuleName(imagePath);
    std::vector<std::uint8_t> file;
    if (!ReadWholeFile(imagePath, file)) {
        MessageBox(nullptr, ("Could not open\n" + imagePath).c_str(), "ERROR", MB_OK);
        return;
    }
    std::vector<std::uint8_t> module;
    try {
        module = BuildMbiModule(file, imagePath);
    } catch (const Except_Base& e) {
        MessageBox(nullptr, e.GetDescription(), "ERROR", MB_OK);
        return;
    }
    if (!WriteWholeFile(moduleName, module)) {
        MessageBox(nullptr, ("Could not write\n" + moduleName).c_str(), "ERROR", MB_OK);
        return;
    }
    MessageBox(nullptr, ("MBI file saved as " + moduleName).c_str(), "Build MBI",
               MB_OK);
}
