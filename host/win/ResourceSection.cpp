/*
 * Reads a module's embedded resources. ReadFile loads the whole ELF file, SectionOfElf copies out
 * the bytes of the resource section, and Parse walks the blobs in those bytes, turning each entry
 * that passes its checks into a ResourceEntry. Every offset and size read from the file goes
 * through Inside before use: a bad entry is skipped, and a bad blob header ends parsing, keeping
 * what was read so far. ResourceId holds a type or name as an integer or a text, and Find compares
 * ids with Matches.
 */
#include "host/win/ResourceSection.h"

#include "base/AsciiCase.h"

#include <cstring>
#include <elf.h>
#include <fstream>
#include <iterator>

namespace {

constexpr char SectionName[] = ".kit_resources";
constexpr char BlobMagic[8] = {'K', 'I', 'T', 'R', 'S', 'R', 'C', '1'};
// Magic, blob size and entry count: 8 + 4 + 4 bytes.
constexpr std::size_t BlobHeaderSize = 16;
// Six u32 fields per entry.
constexpr std::size_t EntrySize = 24;

std::uint32_t ReadU32(const std::vector<std::uint8_t>& bytes, std::size_t at)
{
    std::uint32_t v;
    // memcpy reads from any alignment, in host byte order; the caller must already know that `at +
    // 4` lies inside `bytes`.
    std::memcpy(&v, bytes.data() + at, sizeof v);
    return v;
}

// True when [offset, offset + size) lies inside a range of `limit` bytes.
bool Inside(std::uint64_t offset, std::uint64_t size, std::uint64_t limit)
{
    // Written as a subtraction so that offset + size cannot wrap: offset 10, size 5, limit 12
    // fails because 5 > 12 - 10.
    return offset <= limit && size <= limit - offset;
}

// A text at an offset of a blob, which must end inside the blob.
std::optional<std::string> TextAt(const std::vector<std::uint8_t>& bytes, std::size_t blob, std::size_t blobSize,
                                  std::uint32_t offset)
{
    if (offset >= blobSize)
        return std::nullopt;
    const auto* begin = reinterpret_cast<const char*>(bytes.data() + blob + offset);
    // Searching only to the blob's end makes a text without its NUL inside the blob count as
    // damaged.
    const void* end = std::memchr(begin, 0, blobSize - offset);
    if (!end)
        return std::nullopt;
    return std::string(begin, static_cast<const char*>(end));
}

std::optional<ResourceId> IdAt(const std::vector<std::uint8_t>& bytes, std::size_t blob, std::size_t blobSize,
                               std::uint32_t kind, std::uint32_t value)
{
    ResourceId id;
    if (kind == 0) {
        id.id = value;
        return id;
    }
    // Kinds other than 0 and 1 make the entry invalid.
    if (kind != 1)
        return std::nullopt;
    auto text = TextAt(bytes, blob, blobSize, value);
    if (!text)
        return std::nullopt;
    id.isText = true;
    id.text = *text;
    return id;
}

// The bytes of the named section of a 64-bit little-endian ELF image held in memory.
std::optional<std::vector<std::uint8_t>> SectionOfElf(const std::vector<std::uint8_t>& file)
{
    if (file.size() < sizeof(Elf64_Ehdr) || std::memcmp(file.data(), ELFMAG, SELFMAG) != 0 ||
        file[EI_CLASS] != ELFCLASS64 || file[EI_DATA] != ELFDATA2LSB)
        return std::nullopt;
    Elf64_Ehdr header;
    std::memcpy(&header, file.data(), sizeof header);
    // The product is taken in 64 bits, so a large e_shnum cannot wrap it; the string-table index
    // must name an existing header.
    if (header.e_shentsize != sizeof(Elf64_Shdr) ||
        !Inside(header.e_shoff, std::uint64_t(header.e_shnum) * sizeof(Elf64_Shdr), file.size()) ||
        header.e_shstrndx >= header.e_shnum)
        return std::nullopt;
    auto sectionHeader = [&](std::size_t index) {
        Elf64_Shdr s;
        std::memcpy(&s, file.data() + header.e_shoff + index * sizeof(Elf64_Shdr), sizeof s);
        return s;
    };
    const Elf64_Shdr names = sectionHeader(header.e_shstrndx);
    if (!Inside(names.sh_offset, names.sh_size, file.size()))
        return std::nullopt;
    std::vector<std::uint8_t> none;
    for (std::size_t i = 0; i < header.e_shnum; ++i) {
        const Elf64_Shdr s = sectionHeader(i);
        // The table must hold the whole name, NUL included, after sh_name; comparing the NUL too
        // rejects longer names that only start with it.
        if (s.sh_name >= names.sh_size || names.sh_size - s.sh_name < sizeof SectionName)
            continue;
        if (std::memcmp(file.data() + names.sh_offset + s.sh_name, SectionName, sizeof SectionName) != 0)
            continue;
        // A section with no file bytes or out-of-range bytes gives an empty vector, not nullopt,
        // so the file reads as having no resources.
        if (s.sh_type == SHT_NOBITS || !Inside(s.sh_offset, s.sh_size, file.size()))
            return none;
        return std::vector<std::uint8_t>(file.begin() + static_cast<std::ptrdiff_t>(s.sh_offset),
                                         file.begin() + static_cast<std::ptrdiff_t>(s.sh_offset + s.sh_size));
    }
    return none;
}

} // namespace

ResourceId ResourceId::FromArgument(const char* argument)
{
    ResourceId id;
    const auto value = reinterpret_cast<std::uintptr_t>(argument);
    // Such a value is the id itself and is never dereferenced.
    if (value < 0x10000) {
        id.id = static_cast<std::uint32_t>(value);
        return id;
    }
    // A lone "#" is not a number and falls through to text.
    if (argument[0] == '#' && argument[1] != '\0') {
        std::uint32_t number = 0;
        const char* at = argument + 1;
        // The loop stops once the number reaches 0x10000, so it cannot overflow: "#65536" ends at
        // 65536 and becomes a text, as does "#12a".
        while (*at >= '0' && *at <= '9' && number < 0x10000)
            number = number * 10 + static_cast<std::uint32_t>(*at++ - '0');
        if (*at == '\0' && number < 0x10000) {
            id.id = number;
            return id;
        }
    }
    id.isText = true;
    id.text = argument;
    return id;
}

bool ResourceId::Matches(const ResourceId& other) const
{
    if (isText != other.isText)
        return false;
    // Resource texts compare without case, as the platform's do.
    return isText ? EqualsAsciiNoCase(text, other.text) : id == other.id;
}

std::optional<ResourceSection> ResourceSection::ReadFile(const std::string& path)
{
    // Opening at the end lets tellg give the file's size.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return std::nullopt;
    // One read of the whole file: program files are large, and a character-wise copy is slow.
    const std::streamoff size = in.tellg();
    if (size < 0)
        return std::nullopt;
    std::vector<std::uint8_t> file(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(file.data()), size))
        return std::nullopt;
    auto section = SectionOfElf(file);
    if (!section)
        return std::nullopt;
    return Parse(*section);
}

ResourceSection ResourceSection::Parse(const std::vector<std::uint8_t>& bytes)
{
    ResourceSection result;
    std::size_t blob = 0;
    // A blob header must fit in what remains.
    while (blob + BlobHeaderSize <= bytes.size()) {
        if (std::memcmp(bytes.data() + blob, BlobMagic, sizeof BlobMagic) != 0) {
            ++blob; // alignment padding between blobs
            continue;
        }
        const std::uint32_t blobSize = ReadU32(bytes, blob + 8);
        const std::uint32_t count = ReadU32(bytes, blob + 12);
        // The count bound keeps the whole entry table inside the blob; a bad header stops parsing,
        // keeping entries from earlier blobs.
        if (blobSize < BlobHeaderSize || !Inside(blob, blobSize, bytes.size()) ||
            count > (blobSize - BlobHeaderSize) / EntrySize)
            break;
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::size_t at = blob + BlobHeaderSize + i * EntrySize;
            auto type = IdAt(bytes, blob, blobSize, ReadU32(bytes, at), ReadU32(bytes, at + 4));
            auto name = IdAt(bytes, blob, blobSize, ReadU32(bytes, at + 8), ReadU32(bytes, at + 12));
            const std::uint32_t offset = ReadU32(bytes, at + 16);
            const std::uint32_t size = ReadU32(bytes, at + 20);
            // Only this entry is dropped; the rest of the blob is still read.
            if (!type || !name || !Inside(offset, size, blobSize))
                continue;
            const auto* data = bytes.data() + blob + offset;
            result.entries_.push_back({*type, *name, std::vector<std::uint8_t>(data, data + size)});
        }
        // The next blob starts right after this one; blobSize of at least 16 means this always
        // advances.
        blob += blobSize;
    }
    return result;
}

const ResourceEntry* ResourceSection::Find(const ResourceId& type, const ResourceId& name) const
{
    // A linear search, so the earliest of duplicate entries wins.
    for (const ResourceEntry& entry : entries_)
        if (entry.type.Matches(type) && entry.name.Matches(name))
            return &entry;
    return nullptr;
}
