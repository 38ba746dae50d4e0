/*
 * Static hooks that FlexLexer drives through TinyScanner: Init sets up the state, Scan or
 * ScanInPlace gives it input, Lex, Text, Length and Line read tokens, and Destroy ends it.
 */
#pragma once
// The tiny grammar's flex scanner, named for FlexLexer.

#include "scriptvalues/FlexLexer.h"

struct TinyScanner {
    static int Init(void** s);
    static void Scan(const char* b, int n, void* s);
    static void ScanInPlace(char* b, int n, void* s);
    static int Lex(void* s);
    static const char* Text(void* s);
    static int Length(void* s);
    static int Line(void* s);
    static void Destroy(void* s);
};

using TinyLexer = FlexLexer<TinyScanner>;
