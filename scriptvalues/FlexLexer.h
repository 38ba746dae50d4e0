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
//
// A lexer may also scan a text where it lies, without a copy (FlexLexer(text, InPlace{})),
// when the scanner also names
//
//   void TinyScanner::ScanInPlace(char* b, int n, void* s)
//       { tiny_scan_buffer(b, n, s); tinyset_lineno(1, s); }
//
// and then tells where each lexeme's text starts in that text (GetOffset).

#include "scriptvalues/ParseException.h"
#include "scriptvalues/ParseLexer.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdio>
#include <span>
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
        scanner_ = NewScanner();
        Scanner::Scan(text.data(), static_cast<int>(text.size()), scanner_);
    }
    // Scans `text` in place: it ends in two NUL characters (flex's end of the text, not part of
    // it), and it must stay where it is, unchanged, while the lexer lives (flex writes into it
    // while it scans and puts back what it wrote).
    struct InPlace {};
    FlexLexer(std::span<char> text, InPlace) : text_(text.data())
    {
        if (text.size() < 2 || text[text.size() - 2] != '\0' || text[text.size() - 1] != '\0')
            throw ParseException(ParseError_Input, "text without its end");
        if (text.size() > static_cast<std::size_t>(INT_MAX))
            throw ParseException(ParseError_Input, "input too long");
        scanner_ = NewScanner();
        Scanner::ScanInPlace(text.data(), static_cast<int>(text.size()), scanner_);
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
    // Where the last lexeme's text starts in the text scanned in place.
    std::size_t GetOffset() const { return static_cast<std::size_t>(Scanner::Text(scanner_) - text_); }

private:
    static void* NewScanner()
    {
        void* scanner = nullptr;
        if (Scanner::Init(&scanner) != 0)
            throw ParseException(ParseError_Table, "lexer cannot be set up");
        return scanner;
    }

    void* scanner_ = nullptr;
    const char* text_ = nullptr; // the text scanned in place
};
