#pragma once
// The outside inputs that a reader must refuse without blocking or filling memory, made at a
// path: a folder, a FIFO without a writer, a link to /dev/zero, a regular file one byte
// larger than the reader takes (sparse, so it costs no disk). And a record of a folder's
// contents, to show that a refused run wrote nothing.

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace testsupport {

enum class InputKind { Folder, Fifo, LinkToDevZero, OneByteOver };

inline const std::vector<InputKind>& AllInputKinds()
{
    static const std::vector<InputKind> kinds = {InputKind::Folder, InputKind::Fifo, InputKind::LinkToDevZero,
                                                 InputKind::OneByteOver};
    return kinds;
}

inline const char* InputKindName(InputKind kind)
{
    switch (kind) {
    case InputKind::Folder:
        return "a folder";
    case InputKind::Fifo:
        return "a FIFO";
    case InputKind::LinkToDevZero:
        return "a link to /dev/zero";
    case InputKind::OneByteOver:
        return "a file one byte over the limit";
    }
    return "?";
}

// Makes the input at `path` (replacing what was there); `limit` is the reader's limit in bytes.
inline void MakeInput(InputKind kind, const std::filesystem::path& path, std::uintmax_t limit)
{
    std::filesystem::remove_all(path);
    switch (kind) {
    case InputKind::Folder:
        std::filesystem::create_directory(path);
        break;
    case InputKind::Fifo:
        ::mkfifo(path.c_str(), 0600);
        break;
    case InputKind::LinkToDevZero:
        std::filesystem::create_symlink("/dev/zero", path);
        break;
    case InputKind::OneByteOver:
        std::ofstream(path, std::ios::binary).put('x');
        std::filesystem::resize_file(path, limit + 1);
        break;
    }
}

// Every entry under a folder: its kind and, for a regular file, its size and (up to 1 MiB)
// its bytes; a link's target.
inline std::map<std::string, std::string> FolderContents(const std::filesystem::path& folder,
                                                         const std::set<std::string>& leaveOut = {})
{
    std::map<std::string, std::string> contents;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        const std::string name = std::filesystem::relative(it->path(), folder).string();
        if (leaveOut.count(name))
            continue;
        const auto status = it->symlink_status();
        std::string& entry = contents[name];
        if (std::filesystem::is_symlink(status)) {
            entry = "link to " + std::filesystem::read_symlink(it->path()).string();
        } else if (std::filesystem::is_regular_file(status)) {
            const auto size = std::filesystem::file_size(it->path());
            entry = "file of " + std::to_string(size) + " bytes";
            if (size <= (1u << 20)) {
                std::ifstream in(it->path(), std::ios::binary);
                entry += ": " + std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            }
        } else {
            entry = std::filesystem::is_directory(status) ? "folder" : "other";
        }
    }
    return contents;
}

} // namespace testsupport
