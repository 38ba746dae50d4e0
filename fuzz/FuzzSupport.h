#pragma once
// What the fuzz targets share: the process's scratch folder (under TMPDIR, removed when the
// process ends), writing an input into a file there, for readers that take a file name, the
// files of the repository that targets start from, and inputs of two parts.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace fuzz {

class ScratchFolder {
public:
    ScratchFolder()
        : path_(std::filesystem::temp_directory_path() / ("kitfuzz-" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::string File(std::string_view name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// The process's scratch folder, made on first use.
inline const ScratchFolder& Scratch()
{
    static const ScratchFolder folder;
    return folder;
}

// Writes the bytes as the file `name` of the scratch folder (replacing it); its path.
inline std::string WriteScratchFile(std::string_view name, const std::uint8_t* data, std::size_t size)
{
    const std::string path = Scratch().File(name);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    return path;
}

inline std::string WriteScratchFile(std::string_view name, std::string_view text)
{
    return WriteScratchFile(name, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

// A file of the repository, whole (the target ends when it is not there).
inline std::string ReadSourceFile(const char* relative)
{
    std::ifstream in(std::string(KIT_SOURCE_DIR) + "/" + relative, std::ios::binary);
    if (!in)
        std::abort();
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// An input of two parts (an image and its script, say): the first two bytes give the length
// of the first part (little-endian, cut to what follows), the second part is the rest.
struct TwoParts {
    std::string_view first;
    std::string_view second;
};

inline TwoParts SplitTwoParts(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return {};
    const std::string_view rest(reinterpret_cast<const char*>(data) + 2, size - 2);
    const std::size_t length = std::min<std::size_t>(std::size_t(data[0]) | std::size_t(data[1]) << 8, rest.size());
    return {rest.substr(0, length), rest.substr(length)};
}

// A command line from an input: the words separated by NUL bytes (a final NUL ends the last
// one) after the program's name. `argv` points into `words` and ends with a null pointer.
struct CommandLine {
    std::vector<std::string> words;
    std::vector<const char*> argv;
    int argc() const { return int(argv.size() - 1); }
};

inline CommandLine SplitCommandLine(const char* program, const std::uint8_t* data, std::size_t size)
{
    CommandLine line;
    std::string word;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            line.words.push_back(word);
            word.clear();
        } else {
            word += char(data[i]);
        }
    }
    if (!word.empty())
        line.words.push_back(word);
    line.argv.push_back(program);
    for (const auto& w : line.words)
        line.argv.push_back(w.c_str());
    line.argv.push_back(nullptr);
    return line;
}

} // namespace fuzz
