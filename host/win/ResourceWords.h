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

// One line of a resource text (accelerator and tool bar resources) that holds words.
struct ResourceLine {
    int number = 0;        // from 1
    std::string_view text; // the line as written
    std::vector<std::string> words;
    // What an error in this line says: "<kind> line <number>: <why>: <text>".
    std::string Fault(std::string_view kind, std::string_view why) const;
};
// The lines of `text` (split at LF) that hold words, in order; a line whose first word
// begins with '#' is a comment and left out with the empty ones.
std::vector<ResourceLine> ResourceLines(std::string_view text);
