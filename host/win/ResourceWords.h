#pragma once
// The words of one line of the model's text formats (menu, accelerator and tool bar
// resources, step files): words are separated by blanks; a text in double quotes may hold
// blanks and the escapes \" \\ \n \t, and stays one word that keeps a leading '"' so that a
// caller can tell it from a bare word.

#include <string>
#include <string_view>
#include <vector>

struct LineWords {
    std::vector<std::string> words;
    bool closed = true; // false when a quoted text lacks its closing quote
};

// With `hashComments`, a '#' outside a text starts a comment, except before a digit ("#2").
LineWords SplitLineWords(std::string_view line, bool hashComments);
