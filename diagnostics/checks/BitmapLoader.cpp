/*
 * Draws a 24-bit uncompressed bitmap file into linear graphics memory as RGB 5:6:5. read_header
 * parses the file and information headers through HeaderReader, and acceptable and loadable filter
 * the fields. load_bitmap_rgb565 then checks every size against the destination and the file
 * before converting and copying one row at a time, flipping the row order for bottom-up files.
 */
#include "diagnostics/checks/BitmapLoader.h"

#include "base/ByteOrder.h"
#include "host/dos/Memory.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <span>

namespace {

constexpr std::uint32_t FILE_HEADER_BYTES = 14;
constexpr std::uint32_t CORE_HEADER_BYTES = 12;
constexpr std::uint32_t SOURCE_BYTES_PER_PIXEL = 3;
constexpr std::uint32_t DESTINATION_BYTES_PER_PIXEL = 2;
constexpr std::uint32_t LAST_KNOWN_COMPRESSION = 4;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Little-endian reads that fail on a short file instead of reading past its end.
class HeaderReader {
public:
    explicit HeaderReader(std::FILE* file) : file_(file) {}

    // Reads at most 4 bytes. count_ grows only on a full read, so it tells how much of a header
    // has been consumed.
    bool read(std::uint32_t bytes, std::uint32_t& value)
    {
        std::uint8_t raw[4] = {};
        if (bytes > sizeof raw || std::fread(raw, 1, bytes, file_) != bytes)
            return false;
        value = ReadLeBytes(raw, bytes);
        count_ += bytes;
        return true;
    }
    std::uint32_t count() const { return count_; }

private:
    std::FILE* file_;
    std::uint32_t count_ = 0;
};

struct BitmapHeader {
    std::uint32_t pixel_offset = 0;
    std::int64_t width = 0;
    std::int64_t height = 0;        // negative: the rows are stored top row first
    std::uint32_t planes = 0;
    std::uint32_t bit_count = 0;
    std::uint32_t compression = 0;
    std::uint32_t recording = 0;
    std::uint32_t colour_encoding = 0;
};

// The file header and the information header (core, Windows or extended form); the
// fields past the header's own size stay 0.
bool read_header(std::FILE* file, BitmapHeader& header)
{
    HeaderReader in(file);
    std::uint32_t type = 0, ignored = 0, size = 0;
    // 'B' | 'M' << 8 is 0x4D42, the two signature bytes read as a little-endian value.
    if (!in.read(2, type) || type != ('B' | 'M' << 8))
        return false;
    if (!in.read(4, ignored) || !in.read(4, ignored) || !in.read(4, header.pixel_offset))
        return false;

    // A fresh reader, so count() measures the information header from its size field on; the field
    // loop compares that count with `size`.
    HeaderReader info(file);
    if (!info.read(4, size))
        return false;
    std::uint32_t width = 0, height = 0;
    // Headers longer than the 12-byte core form hold 32-bit dimensions. The core form's 16-bit
    // ones are sign-extended, so a stored height of 0xFF00 becomes -256, a top-row-first picture.
    if (size > CORE_HEADER_BYTES) {
        if (!info.read(4, width) || !info.read(4, height))
            return false;
        header.width = static_cast<std::int32_t>(width);
        header.height = static_cast<std::int32_t>(height);
    } else {
        if (!info.read(2, width) || !info.read(2, height))
            return false;
        header.width = static_cast<std::int16_t>(width);
        header.height = static_cast<std::int16_t>(height);
    }

    // The remaining fields in file order with their widths; `target` null: read and dropped.
    const struct {
        std::uint32_t bytes;
        std::uint32_t* target;
    } fields[] = {
        {2, &header.planes}, {2, &header.bit_count}, {4, &header.compression},
        {4, nullptr}, {4, nullptr}, {4, nullptr}, {4, nullptr}, {4, nullptr},  // size, resolutions, colours
        {2, nullptr}, {2, nullptr}, {2, &header.recording}, {2, nullptr},
        {4, nullptr}, {4, nullptr}, {4, &header.colour_encoding}, {4, nullptr},
    };
    // For a 40-byte header the loop stops after the five dropped dwords (4 + 8 + 2 + 2 + 4 + 20 =
    // 40), so recording and colour_encoding stay 0. A 12-byte core header stops after bit_count.
    for (const auto& field : fields) {
        if (info.count() >= size)
            break;
        std::uint32_t value = 0;
        if (!info.read(field.bytes, value))
            return false;
        if (field.target != nullptr)
            *field.target = value;
    }
    return true;
}

bool acceptable(const BitmapHeader& h)
{
    return h.planes * h.bit_count <= 32 && h.compression <= LAST_KNOWN_COMPRESSION && h.recording == 0 &&
           h.colour_encoding == 0 && h.width > 0 && h.height != 0;
}

bool loadable(const BitmapHeader& h)
{
    return h.planes < 2 && h.bit_count == 24 && h.compression == 0;
}

// Leaves the file position at the end; the caller seeks to the pixels afterwards.
long file_size(std::FILE* file)
{
    if (std::fseek(file, 0, SEEK_END) != 0)
        return -1;
    return std::ftell(file);
}

std::uint16_t rgb565(const std::uint8_t* bgr)
{
    // Keeps the top 5, 6 and 5 bits of red, green and blue, which are stored blue first: bytes
    // {0xFF, 0x80, 0x00} give 0x041F.
    return static_cast<std::uint16_t>((bgr[2] >> 3) << 11 | (bgr[1] >> 2) << 5 | (bgr[0] >> 3));
}

} // namespace

int load_bitmap_rgb565(const char* name, std::uint32_t destination, std::uint32_t pitch,
                       std::uint32_t window_bytes)
{
    if (name == nullptr)
        return 0;
    File file(std::fopen(name, "rb"));
    if (!file)
        return 0;
    BitmapHeader header;
    if (!read_header(file.get(), header) || !acceptable(header) || !loadable(header))
        return 0;

    // Everything the rows need is checked before the first pixel is written.
    const std::uint64_t width = static_cast<std::uint64_t>(header.width);
    const std::uint64_t rows = static_cast<std::uint64_t>(std::llabs(header.height));
    const std::uint64_t row_bytes = width * SOURCE_BYTES_PER_PIXEL;
    // Rows are padded to a multiple of 4 bytes: width 5 gives 15 + 1 = 16, and width 2 gives 6 + 2
    // = 8.
    const std::uint64_t stride = row_bytes + width % 4;
    const std::uint64_t drawn_bytes = width * DESTINATION_BYTES_PER_PIXEL;
    // rows is at least 1 because acceptable() refuses height 0, so rows - 1 cannot wrap. With
    // width 800, pitch 2048 and 600 rows, 1600 bytes must fit the pitch and 599 x 2048 + 1600 must
    // fit the window.
    if (drawn_bytes > pitch || (rows - 1) * pitch + drawn_bytes > window_bytes)
        return 0;
    const long size = file_size(file.get());
    // The last row may end without padding, so only row_bytes of it must lie inside the file.
    if (size < 0 || header.pixel_offset + (rows - 1) * stride + row_bytes > static_cast<std::uint64_t>(size))
        return 0;

    // A failed nothrow allocation yields null, which the next check turns into a return of 0.
    std::unique_ptr<std::uint8_t[]> source(new (std::nothrow) std::uint8_t[stride]);
    std::unique_ptr<std::uint8_t[]> drawn(new (std::nothrow) std::uint8_t[drawn_bytes]);
    if (!source || !drawn || std::fseek(file.get(), static_cast<long>(header.pixel_offset), SEEK_SET) != 0)
        return 0;

    const bool top_row_first = header.height < 0;
    for (std::uint64_t i = 0; i < rows; ++i) {
        // The last row may come without its padding.
        const std::uint64_t want = i + 1 < rows ? stride : row_bytes;
        if (std::fread(source.get(), 1, want, file.get()) != want)
            return 0;
        for (std::uint64_t x = 0; x < width; ++x) {
            const std::uint16_t pixel = rgb565(&source[x * SOURCE_BYTES_PER_PIXEL]);
            WriteLe16(&drawn[2 * x], pixel);
        }
        // A bottom-up file's first stored row goes to the last line of the picture.
        const std::uint64_t row = top_row_first ? i : rows - 1 - i;
        dos::copy_to_linear(static_cast<std::uint32_t>(destination + row * pitch),
                            std::span<const std::uint8_t>(drawn.get(), drawn_bytes));
    }
    return 1;
}
