/*
 * Builds an MBI module from the video BIOS table of a saved option ROM image and writes it beside
 * the image. CreateMbiModule checks the settings state, derives the module name, and refuses names
 * that would replace the image, leave its folder, exceed the path limit or hit an input file. It
 * then reads the image from disk, wraps the table in a 32-byte header with a trailing checksum
 * byte, and replaces the module file. Each refusal or failure it checks is reported in a message
 * box.
 */
#include "imageeditor/image/MbiModule.h"

#include <cstdio>
#include <cstring>

#include "base/ByteOrder.h"
#include "base/RegularFile.h"
#include "host/win/FileReplacement.h"
#include "host/win/FileSystemName.h"
#include "host/win/MessageBox.h"
#include "imageeditor/image/BinaryData.h"
#include "imageeditor/image/VbiosLayout.h"
#include "scriptvalues/Except_Base.h"

using namespace VbiosLayout;

namespace {

constexpr std::uint8_t HeaderStart[] = {0xF0, 0xF6, 0x50, 0x97};
constexpr std::uint8_t HeaderMiddle[] = {0x03, 0xFF, 0x03, 0x02};
constexpr std::uint8_t HeaderName[] = {'V', 'B', 'T'};
constexpr std::size_t HeaderSize = 32;
constexpr std::size_t ParagraphSize = 16;

} // namespace

std::string MbiModuleName(const std::string& imagePath)
{
    // The last four characters are dropped whatever they are, e.g. "rom.bin" gives "rom.mbi".
    const std::size_t cut = imagePath.size() < 4 ? 0 : imagePath.size() - 4;
    return imagePath.substr(0, cut) + ".mbi";
}

namespace {

// The text up to and with the last folder separator ('\\' or '/'), or "" when there is none.
std::string FolderPart(const std::string& path)
{
    const std::size_t separator = path.find_last_of("\\/");
    return separator == std::string::npos ? "" : path.substr(0, separator + 1);
}

} // namespace

std::string RefuseMbiModuleName(const std::string& imagePath, const std::string& moduleName)
{
    // Happens when the image name itself ends in ".mbi".
    if (moduleName == imagePath)
        return "The MBI module would replace its own image\n" + imagePath +
               "\nRename the image and try again.";
    // Compared as text: "dir/a/b" gives "dir/.mbi", whose folder "dir/" differs from "dir/a/".
    if (FolderPart(moduleName) != FolderPart(imagePath))
        return "The MBI module of\n" + imagePath + "\nwould be written outside its folder as\n" +
               moduleName + "\nRename the image and try again.";
    // A name too long for the path limit is refused, never cut.
    if (const std::string tooLong = RefuseLongPath(moduleName); !tooLong.empty())
        return "The MBI module cannot be written:\n" + tooLong;
    // Empty means accepted; any other text is the message to show.
    return "";
}

std::vector<std::uint8_t> BuildMbiModule(std::span<const std::uint8_t> file,
                                         const std::string& imagePath)
{
    const char* source = "CZulDoc::OnCreateMbi";
    if (file.size() < RomHeaderSize || ReadLe16(file, RomSignatureOffset) != RomSignature)
        throw Except_Base("", source, "No option ROM header (55 AA) at the start of\n%s",
                          imagePath.c_str());
    const std::size_t table = ReadLe16(file, RomTableOffset);
    // The signature and length word must lie inside the file before the length is read.
    if (table + TableLengthOffset + 2 > file.size() ||
        std::memcmp(file.data() + table, TableSignature, TableSignatureSize) != 0)
        throw Except_Base("", source,
                          "No video BIOS table (\"$VBT\") at the offset given in the header of\n%s",
                          imagePath.c_str());
    const std::size_t n = ReadLe16(file, table + TableLengthOffset);
    // Rounded up to whole paragraphs, with a full extra one when already a multiple: n = 0x100 and
    // n = 0x105 both give p = 17 and 272 bytes.
    const std::size_t p = n / ParagraphSize + 1;
    const std::size_t length = ParagraphSize * p;
    // The rounded length can pass the table's own end, so it is checked again.
    if (table + length > file.size())
        throw Except_Base("", source, "The video BIOS table runs past the end of\n%s",
                          imagePath.c_str());

    // Zero-filled, so header bytes not set below stay 0; the one byte after the table holds the
    // checksum.
    std::vector<std::uint8_t> module(HeaderSize + length + 1, 0);
    std::memcpy(&module[0], HeaderStart, sizeof HeaderStart);
    WriteLe16(module, 4, std::uint16_t(p));
    std::memcpy(&module[6], HeaderMiddle, sizeof HeaderMiddle);
    std::memcpy(&module[16], HeaderName, sizeof HeaderName);
    std::memcpy(&module[HeaderSize], file.data() + table, length);
    // Makes all module bytes sum to 0 modulo 256: if the others sum to 0x3A5, sum is 0xA5 and the
    // last byte 0x5B.
    std::uint8_t sum = 0;
    for (std::size_t i = 0; i + 1 < module.size(); ++i)
        sum = std::uint8_t(sum + module[i]);
    module.back() = std::uint8_t(0 - sum);
    return module;
}

void CreateMbiModule(const std::string& imagePath, std::span<const InputFile> inputs, bool settingsFailed,
                     HWND mainWindow)
{
    if (settingsFailed) {
        MessageBox(mainWindow, "Please appply the correct settings.",
                   "Please check settings files.", MB_OK);
        return;
    }
    const std::string moduleName = MbiModuleName(imagePath);
    if (const std::string refusal = RefuseMbiModuleName(imagePath, moduleName); !refusal.empty()) {
        MessageBox(nullptr, refusal.c_str(), "ERROR", MB_OK);
        return;
    }
    // Under another spelling, or through a link, the name may still be a file the document
    // reads.
    if (const std::string refusal = RefuseOutputOverInput(moduleName, inputs); !refusal.empty()) {
        MessageBox(nullptr, ("Could not write\n" + refusal).c_str(), "ERROR", MB_OK);
        return;
    }
    // The image file as last saved (the paths are model text).
    const RegularFileRead file = ReadRegularFile(FileSystemName(imagePath), BinaryData::MaxFileSize);
    if (!file.Ok()) {
        std::string why;
        // A missing file gets only the path; other statuses add a description of the failure.
        if (file.status != RegularFileStatus::Missing) {
            why = '\n';
            why += DescribeRegularFileStatus(imagePath, file.status, BinaryData::MaxFileSize, file.errorNumber);
        }
        MessageBox(nullptr, ("Could not open\n" + imagePath + why).c_str(), "ERROR", MB_OK);
        return;
    }
    std::vector<std::uint8_t> module;
    try {
        module = BuildMbiModule(file.bytes, imagePath);
    } catch (const Except_Base& e) {
        MessageBox(nullptr, e.GetDescription(), "ERROR", MB_OK);
        return;
    }
    // Through a temporary file beside the module, renamed into place.
    const std::string failure = ReplaceFileContents(FileSystemName(moduleName), module);
    if (!failure.empty()) {
        MessageBox(nullptr, ("Could not write\n" + ShownText(failure)).c_str(), "ERROR", MB_OK);
        return;
    }
    MessageBox(nullptr, ("MBI file saved as " + moduleName).c_str(), "Build MBI",
               MB_OK);
}
