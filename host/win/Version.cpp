/*
 * Builds a module's version block from the text of its version resource and answers queries on
 * such a block. GetFileVersionInfoSize and GetFileVersionInfo each build the block afresh from the
 * file, and VerQueryValue walks a block the caller holds. The block is a 12-byte header (the
 * magic, then the total size) followed by key and value texts, each NUL-terminated. The total lets
 * VerQueryValue stop at the block's end and reject a text that runs past it.
 */
#include "host/win/Version.h"

#include "base/AsciiCase.h"
#include "host/win/Module.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr char BlockMagic[8] = {'K', 'I', 'T', 'V', 'E', 'R', '1', '\0'};
// 8 bytes of magic, then a 4-byte total that BuildBlock fills in last, in host byte order, which
// is the order VerQueryValue reads it in.
constexpr std::size_t BlockHeaderSize = 12; // magic, u32 total size

std::string Trimmed(const std::string& text)
{
    // Strips spaces and tabs at both ends: "  a b\t" gives "a b", and a blank line gives an empty
    // text.
    const auto begin = text.find_first_not_of(" \t");
    if (begin == std::string::npos)
        return {};
    const auto end = text.find_last_not_of(" \t");
    return text.substr(begin, end - begin + 1);
}

// The block built from the module's version text, or empty when it has none.
std::vector<std::uint8_t> BuildBlock(const char* fileName)
{
    if (!fileName)
        return {};
    HMODULE module = LoadLibraryEx(fileName, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!module)
        return {};
    std::string text;
    if (HRSRC resource = FindResource(module, MAKEINTRESOURCE(1), RT_VERSION)) {
        const auto* bytes = static_cast<const char*>(LockResource(LoadResource(module, resource)));
        text.assign(bytes ? bytes : "", bytes ? SizeofResource(module, resource) : 0);
    }
    // The text is copied out before the module is freed, because the resource bytes live in the
    // module's memory.
    FreeLibrary(module);
    if (text.empty())
        return {};

    std::vector<std::uint8_t> block(BlockMagic, BlockMagic + sizeof BlockMagic);
    // Leaves the four bytes of the total as zero until every entry has been added.
    block.resize(BlockHeaderSize);
    std::string translation = "040904B0";
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        // Dropping a trailing carriage return lets files with CRLF line ends read like LF ones.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::string trimmed = Trimmed(line);
        if (trimmed.empty() || trimmed[0] == '#')
            continue;
        if (trimmed.front() == '[' && trimmed.back() == ']') {
            // The header's inner text is trimmed too: "[ 040704B0 ]" sets 040704B0 for the lines
            // below it.
            translation = Trimmed(trimmed.substr(1, trimmed.size() - 2));
            continue;
        }
        // The '=' is found in the untrimmed line, so only the key is trimmed and the value keeps
        // its spaces: "  Name = Kit " stores the key "\StringFileInfo\040904B0\Name" and the value
        // " Kit ". A line holding a NUL is skipped, because it would split an entry in two.
        const auto equals = line.find('=');
        if (equals == std::string::npos || line.find('\0') != std::string::npos)
            continue;
        const std::string key = "\\StringFileInfo\\" + translation + "\\" + Trimmed(line.substr(0, equals));
        const std::string value = line.substr(equals + 1);
        block.insert(block.end(), key.begin(), key.end());
        block.push_back(0);
        block.insert(block.end(), value.begin(), value.end());
        block.push_back(0);
    }
    const auto total = static_cast<std::uint32_t>(block.size());
    std::memcpy(block.data() + sizeof BlockMagic, &total, sizeof total);
    return block;
}

} // namespace

DWORD GetFileVersionInfoSize(const char* fileName, DWORD* handle)
{
    if (handle)
        *handle = 0;
    // A text that holds only comments still gives 12, the bare header; 0 comes only when no text
    // could be read or the text is empty.
    return static_cast<DWORD>(BuildBlock(fileName).size());
}

BOOL GetFileVersionInfo(const char* fileName, DWORD /*handle*/, DWORD length, void* data)
{
    std::vector<std::uint8_t> block = BuildBlock(fileName);
    // The file is read again, so a length taken from GetFileVersionInfoSize holds only while the
    // file is unchanged.
    if (block.empty() || !data || length < block.size())
        return FALSE;
    std::memcpy(data, block.data(), block.size());
    return TRUE;
}

BOOL VerQueryValue(const void* block, const char* subBlock, void** buffer, UINT* length)
{
    if (!block || !subBlock || !buffer || !length)
        return FALSE;
    const auto* bytes = static_cast<const char*>(block);
    if (std::memcmp(bytes, BlockMagic, sizeof BlockMagic) != 0)
        return FALSE;
    std::uint32_t total;
    std::memcpy(&total, bytes + sizeof BlockMagic, sizeof total);
    // The block must span at least the total its header gives, because the walk relies on that
    // total.
    std::size_t at = BlockHeaderSize;
    // Each entry is two NUL-terminated texts that end inside the block.
    auto textEnd = [&](std::size_t from) -> std::size_t {
        const void* nul = from < total ? std::memchr(bytes + from, 0, total - from) : nullptr;
        // 0 can stand for "no NUL" because no text can end inside the 12-byte header.
        return nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - bytes) : 0;
    };
    while (at < total) {
        const std::size_t keyEnd = textEnd(at);
        if (!keyEnd)
            return FALSE;
        const std::size_t valueEnd = textEnd(keyEnd + 1);
        if (!valueEnd)
            return FALSE;
        // When a key repeats, the first match wins. The length counts the NUL: a value "1.0" gives
        // 4, and an empty value gives 1.
        if (EqualsAsciiNoCase(bytes + at, subBlock)) {
            *buffer = const_cast<char*>(bytes + keyEnd + 1);
            *length = static_cast<UINT>(valueEnd - keyEnd);
            return TRUE;
        }
        at = valueEnd + 1;
    }
    return FALSE;
}
