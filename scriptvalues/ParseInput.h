#pragma once
// Reading a parser's input file whole.

#include <string>

// The file's bytes as a text-mode read gives them (CR LF arrives as LF), with one LF appended
// behind the last character. A file that cannot be opened raises ParseError_CannotOpen
// (its message is the path); one that cannot be read raises ParseError_Input.
std::string ReadParseInput(const char* path);
