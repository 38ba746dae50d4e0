#include "diagnostics/device/CaptureFile.h"

#include "base/ByteOrder.h"
#include "base/OutputFile.h"
#include "host/dos/Clock.h"

#include <cstring>

namespace {

// The header carries the program's own date and time (the DOS clock), as every other
// record of the run does.
bool write_header(std::FILE* file)
{
    const auto header = CaptureHeader::at(dos::local_time()).bytes();
    const bool ok = std::fwrite(header.data(), 1, header.size(), file) == header.size();
    return std::fflush(file) == 0 && ok;
}

} // namespace

CaptureHeader CaptureHeader::at(const dos::date_time& local)
{
    CaptureHeader h;
    h.date = (static_cast<uint32_t>(local.year) << 16) | (static_cast<uint32_t>(local.month) << 8) |
             static_cast<uint32_t>(local.day);
    h.time = (static_cast<uint32_t>(local.hour) << 24) | (static_cast<uint32_t>(local.minute) << 16) |
             (static_cast<uint32_t>(local.second) << 8);
    return h;
}

std::array<uint8_t, CAPTURE_HEADER_SIZE> CaptureHeader::bytes() const
{
    std::array<uint8_t, CAPTURE_HEADER_SIZE> out{};
    WriteLe32(&out[0], signature);
    WriteLe32(&out[4], version);
    std::memcpy(&out[8], application, sizeof application);
    WriteLe32(&out[40], date);
    WriteLe32(&out[44], time);
    WriteLe32(&out[48], reserved);
    return out;
}

std::FILE* open_capture_file(uint8_t mode)
{
    const char* extension = mode == 1 ? "bin" : mode == 2 ? "kwt" : nullptr;
    if (extension == nullptr)
        return nullptr;
    for (unsigned n = 0; n <= 9998; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "%s%4.4u.%s", "cmd_", n, extension);
        // A name that holds anything (a file, a link, a device) is taken: the capture goes
        // only into a new regular file.
        const OutputFileOpen opened = OpenOutputFile(name, OutputFileMode::CreateNew);
        if (opened.status == OutputFileStatus::Exists)
            continue;
        if (!opened.Ok())
            return nullptr;
        std::FILE* file = opened.file;
        if (mode == 2 && !write_header(file)) {
            std::fclose(file);
            return nullptr;
        }
        return file;
    }
    return nullptr;
}

void capture_dword(std::FILE* file, uint32_t value)
{
    uint8_t bytes[4];
    WriteLe32(bytes, value);
    std::fwrite(bytes, 1, sizeof bytes, file);
    std::fflush(file);
}
