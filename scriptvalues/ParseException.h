#pragma once
// The one exception of the parser run time: a numeric code, a message and the line the
// input had reached (0 when no input was read). Callers turn code 1 into "Could not open
// file %s" and every other code into their own parse-error text.

#include <exception>
#include <string>

enum ParseErrorCode : int {
    ParseError_CannotOpen = 1,      // the input file cannot be opened
    ParseError_Input = 2,           // an empty or unreadable input
    ParseError_Lexical = 3,         // a character that starts no token
    ParseError_Syntax = 4,          // a syntax error that recovery could not mend
    ParseError_Position = 5,        // misuse: a position outside the production, or of the wrong kind
    ParseError_ReferenceCount = 6,  // misuse: a stack element released below zero
    ParseError_Table = 7,           // parse structures that cannot be set up
};

class ParseException : public std::exception {
public:
    ParseException(int code, std::string message, int line = 0)
        : code_(code), message_(std::move(message)), line_(line) {}

    int GetCode() const { return code_; }
    const char* GetMessage() const { return message_.c_str(); }
    int GetLine() const { return line_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    int code_;
    std::string message_;
    int line_;
};
