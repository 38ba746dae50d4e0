#pragma once
// One lexeme of the parser run time: its token number (the grammar's terminal number, which
// the program may overwrite before the parser sees it), its text and its line, counted from 1.

#include <string>

struct ParseLexeme {
    int token = 0;
    std::string text;
    int line = 1;
};
