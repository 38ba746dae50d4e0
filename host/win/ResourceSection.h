#pragma once
// The resources of one module, as kit_resources() (cmake/Kit.cmake) embeds them: one or more
// blobs in the ELF section ".kit_resources" of the program or shared library. A blob is
//   "KITRSRC1", u32 blob size, u32 entry count,
//   entries of 6 x u32: type kind, type (id or text offset), name kind, name, data offset, size
//   (kind 0 = integer id, 1 = offset of a NUL-terminated text; offsets from the blob start),
//   then the texts and the data.
// Every offset and size read from the file is checked; a damaged section reads as no resources.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A resource type or name: an integer id or a text.
struct ResourceId {
    bool isText = false;
    std::uint32_t id = 0;
    std::string text;

    // From the platform's form: a value below 0x10000 is an integer id, a text "#" and a
    // decimal number below 0x10000 (such as "#137") names that integer id, anything else is
    // a text.
    static ResourceId FromArgument(const char* argument);
    bool Matches(const ResourceId& other) const;
};

struct ResourceEntry {
    ResourceId type;
    ResourceId name;
    std::vector<std::uint8_t> data;
};

class ResourceSection {
public:
    // Reads the resources of the ELF file at a path; none when the file cannot be read or is
    // not an ELF file. A file without the section has an empty list.
    static std::optional<ResourceSection> ReadFile(const std::string& path);
    // Parses the bytes of the section (any number of blobs).
    static ResourceSection Parse(const std::vector<std::uint8_t>& bytes);

    // The first resource of the type and name, or none.
    const ResourceEntry* Find(const ResourceId& type, const ResourceId& name) const;
    const std::vector<ResourceEntry>& Entries() const { return entries_; }

private:
    std::vector<ResourceEntry> entries_;
};
