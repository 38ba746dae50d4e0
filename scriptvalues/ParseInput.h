#pragma once
// Reading a parser's input file whole.

#include <cstddef>
#include <string>

// The file's bytes as a text-mode read gives them (CR LF arrives as LF), with one LF appended
// behind the last character. Only a regular file of at most `limit` bytes is read (opened
// without blocking). A missing file raises ParseError_CannotOpen (its message is the path);
// a folder, a FIFO, a device, a larger file or one that cannot be read raises it too, its
// message the path and why ("x.zs: not a regular file").
std::string ReadParseInput(const char* path, std::size_t limit);
// The same for bytes already read.
std::string ParseInputText(std::string raw);
