#pragma once
// What the fuzz targets share: the process's scratch folder (under TMPDIR, removed when the
// process ends) and writing an input into a file there, for readers that take a file name.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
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
