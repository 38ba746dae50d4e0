#pragma once
// A parser's input text from the bytes of its file.

#include <string>

// The file's bytes as a text-mode read gives them (CR LF arrives as LF), with one LF appended
// behind the last character.
std::string ParseInputText(std::string raw);
