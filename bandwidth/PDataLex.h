#pragma once
// The platform-data lexer: a flex scanner over a text in memory, named for FlexLexer.
// Token numbers are the grammar's terminal numbers; white space and comments yield
// nothing, keywords match in any case.

#include "scriptvalues/FlexLexer.h"

struct PDataScanner {
    static int Init(void** s);
    static void Scan(const char* b, int n, void* s);
    static int Lex(void* s);
    static const char* Text(void* s);
    static int Length(void* s);
    static int Line(void* s);
    static void Destroy(void* s);
};

using PDataLex = FlexLexer<PDataScanner>;

// Token numbers of the platform-data language.
enum PDataToken : int {
    PDATA_DECIMAL = 52,
    PDATA_HEX = 53,
    PDATA_BIN = 54,
    PDATA_REAL = 55,
    PDATA_LBRACE = 56,
    PDATA_RBRACE = 57,
    PDATA_LPAREN = 58,
    PDATA_RPAREN = 59,
    PDATA_COMMA = 60,
    PDATA_SLASH = 61,
    PDATA_COLON = 62,
    PDATA_DOT = 63,
    PDATA_SEMICOLON = 64,
    PDATA_EQUALS = 65,
    PDATA_QUOTE = 68,
    PDATA_VERSION = 69,
    PDATA_OSSUPPORT = 70,
    PDATA_PLATFORMS = 71,
    PDATA_UI = 72,
    PDATA_DEFAULTS = 73,
    PDATA_MEMFREQ = 74,
    PDATA_MEMCHANNEL = 75,
    PDATA_GFXSPEED = 76,
    PDATA_ISOCHSLOT = 77,
    PDATA_COLOR = 78,
    PDATA_DISPLAY = 79,
    PDATA_TITLE = 80,
    PDATA_CLOCKS = 81,
    PDATA_BODY = 87,
    PDATA_ENDQUOTE = 88,
};
