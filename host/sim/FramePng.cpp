/*
 * Builds a PNG image in memory and writes it to disk through a temporary file. encode_png turns
 * 0x00RRGGBB pixels into unfiltered RGB rows, deflates them with zlib, and wraps them after the
 * signature in IHDR, IDAT and IEND chunks. write_png encodes first, refuses a path that exists as
 * anything but a regular file, writes to the path plus ".part", and renames that over the path
 * only when writing and closing succeeded.
 */
#include "host/sim/FramePng.h"

#include "base/OutputFile.h"

#include <cstdio>

#include <zlib.h>

namespace sim {

namespace {

// Big-endian, as PNG stores lengths, sizes and CRCs: 640 (0x280) becomes 00 00 02 80.
void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

// The CRC covers the type and the data but not the length, which is why start is taken after the
// length is put.
void chunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
    put32(out, uint32_t(data.size()));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, out.data() + start, uInt(out.size() - start));
    put32(out, uint32_t(crc));
}

}  // namespace

std::vector<uint8_t> encode_png(uint32_t width, uint32_t height, std::span<const uint32_t> pixels) {
    // The product is taken in 64 bits: 65536 x 65536 would wrap to 0 in 32 bits and match an empty
    // span.
    if (width == 0 || height == 0 || uint64_t{width} * height != pixels.size()) return {};
    std::vector<uint8_t> raw;
    // One filter byte plus three bytes a pixel: a 640-pixel row takes 1921 bytes.
    raw.reserve(size_t(height) * (1 + size_t(width) * 3));
    for (uint32_t y = 0; y < height; ++y) {
        raw.push_back(0);  // no filter
        for (uint32_t x = 0; x < width; ++x) {
            const uint32_t p = pixels[size_t(y) * width + x];
            // The pixel's top byte is dropped; only red, green and blue are kept.
            raw.push_back(uint8_t(p >> 16));
            raw.push_back(uint8_t(p >> 8));
            raw.push_back(uint8_t(p));
        }
    }
    uLongf packed_size = compressBound(uLong(raw.size()));
    std::vector<uint8_t> packed(packed_size);
    if (compress2(packed.data(), &packed_size, raw.data(), uLong(raw.size()), Z_DEFAULT_COMPRESSION) != Z_OK) return {};
    // compress2 set packed_size to the real length, so this trims the worst-case buffer.
    packed.resize(packed_size);

    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    put32(header, width);
    put32(header, height);
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter, no interlace
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", packed);
    chunk(png, "IEND", {});
    return png;
}

bool write_png(const std::string& path, uint32_t width, uint32_t height, std::span<const uint32_t> pixels,
               std::string& error) {
    const std::vector<uint8_t> png = encode_png(width, height, pixels);
    if (png.empty()) {
        error = path + ": no picture to write";
        return false;
    }
    // The picture replaces a regular file of that name, never a device or a FIFO (also at
    // the end of a link); the temporary file is a new one, never a name that holds a link.
    const OutputPathKind target = ClassifyOutputPath(path);
    if (target != OutputPathKind::Missing && target != OutputPathKind::Regular) {
        error = DescribeOutputFileStatus(path, OutputFileStatus::NotAllowed, 0);
        return false;
    }
    const std::string partial = path + ".part";
    std::remove(partial.c_str());  // what an interrupted run left: the name only, never a link's target
    // CreateNew refuses an existing name, so the leftover must be removed first.
    const OutputFileOpen opened = OpenOutputFile(partial, OutputFileMode::CreateNew);
    if (!opened.Ok()) {
        error = DescribeOutputFileStatus(partial, opened.status, opened.errorNumber);
        return false;
    }
    const bool written = std::fwrite(png.data(), 1, png.size(), opened.file) == png.size();
    // fclose is evaluated first, so the file is closed even when fwrite fell short; rename runs
    // only after both succeeded.
    if (std::fclose(opened.file) != 0 || !written || std::rename(partial.c_str(), path.c_str()) != 0) {
        error = path + ": cannot be written";
        std::remove(partial.c_str());
        return false;
    }
    return true;
}

}  // namespace sim
