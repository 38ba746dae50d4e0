#pragma once
// A ParseLexer over a reentrant flex scanner that reads a text held in memory.
//
// The scanner's rules return the grammar's token numbers; skipped input (blanks, comments)
// returns nothing; a catch-all rule returns FlexLexerError for a character that starts no
// token. The scanner is named through a small traits struct, declared in a header and defined
// in the .l file's last section (flex names every function after the scanner's prefix):
//
//   %option reentrant noyywrap nounput noinput yylineno never-interactive prefix="tiny"
//   ...
//   %%
//   int TinyScanner::Init(void** s) { return tinylex_init(s); }
//   void TinyScanner::Scan(const char* b, int n, void* s)
//       { tiny_scan_bytes(b, n, s); tinyset_lineno(1, s); }   // flex leaves the line unset
//   int TinyScanner::Lex(void* s) { return tinylex(s); }
//   const char* TinyScanner::Text(void* s) { return tinyget_text(s); }
//   int TinyScanner::Length(void* s) { return tinyget_leng(s); }
//   int TinyScanner::Line(void* s) { return tinyget_lineno(s); }
//   void TinyScanner::Destroy(void* s) { tinylex_destroy(s); }
//
// and the parser uses FlexLexer<TinyScanner>. String bodies and comments use flex start
// conditions (%x). Keywords match with case unless the .l file says `%option case-insensitive`.

#include "scriptvalues/ParseException.h"
#include "scriptvalues/ParseLexer.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>

// What a catch-all rule returns for a character that starts no token.
constexpr int FlexLexerError = -1;

template <class Scanner>
class FlexLexer : public ParseLexer {
public:
    // Scans a copy of the text (which may hold NUL characters).
    explicit FlexLexer(const std::string& text)
    {
        if (text.size() > static_cast<std::size_t>(INT_MAX - 2))
            throw ParseException(ParseError_Input, "input too long");
        if (Scanner::Init(&scanner_) != 0)
            throw ParseException(ParseError_Table, "lexer cannot be set up");
        Scanner::Scan(text.data(), static_cast<int>(text.size()), scanner_);
    }
    ~FlexLexer() override { Scanner::Destroy(scanner_); }
    FlexLexer(const FlexLexer&) = delete;
    FlexLexer& operator=(const FlexLexer&) = delete;

    std::optional<ParseLexeme> NextLexeme() override
    {
        const int token = Scanner::Lex(scanner_);
        if (token == 0)
            return std::nullopt;
        ParseLexeme lexeme;
        lexeme.token = token;
        lexeme.text.assign(Scanner::Text(scanner_), static_cast<std::size_t>(Scanner::Length(scanner_)));
        // flex has counted the lexeme's own line ends already: its line is where it starts.
        lexeme.line = Scanner::Line(scanner_) - static_cast<int>(std::count(lexeme.text.begin(), lexeme.text.end(), '\n'));
        if (token == FlexLexerError) {
            char message[64];
            std::snprintf(message, sizeof message, "no token starts with character 0x%02X",
                          lexeme.text.empty() ? 0u : static_cast<unsigned char>(lexeme.text[0]));
            throw ParseException(ParseError_Lexical, message, lexeme.line);
        }
        return lexeme;
    }

    int GetLine() const override { return Scanner::Line(scanner_); }

private:
    void* scanner_ = nullptr;
};
