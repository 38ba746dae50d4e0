#pragma once
// The script's flex scanner, named for FlexLexer.

#include "scriptvalues/FlexLexer.h"

struct PreparserScanner {
    static int Init(void** s);
    static void Scan(const char* b, int n, void* s);
    static void ScanInPlace(char* b, int n, void* s);
    static int Lex(void* s);
    static const char* Text(void* s);
    static int Length(void* s);
    static int Line(void* s);
    static void Destroy(void* s);
};

using PreparserLexer = FlexLexer<PreparserScanner>;

// What the scanner returns for a line feed inside a string: a token that no rule accepts.
constexpr int PreparserStringLineFeed = 999;
