#pragma once
// Whole files as byte strings, for tests that write a fixture and read back what a program
// made of it.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace testsupport {

inline void WriteFile(const std::filesystem::path& path, const std::string& content)
{
    std::ofstream(path, std::ios::binary) << content;
}

// The file's bytes; empty when it cannot be read.
inline std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The low byte of the sum of the bytes: zero for an image whose checksum is right.
inline int ByteSum(const std::string& bytes)
{
    int sum = 0;
    for (unsigned char b : bytes)
        sum += b;
    return sum & 0xFF;
}

} // namespace testsupport
