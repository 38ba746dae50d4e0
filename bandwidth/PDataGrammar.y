// The platform-data grammar. Rules are listed in the order of their production numbers;
// every action hands its production to PDataYacc::Reduce.
%skeleton "lalr1.cc"
%require "3.8"
%define api.namespace {pdatagrammar}
%define api.parser.class {Tables}
%define api.value.type {ParseElementRef}
%define parse.error verbose
%parse-param {LRParser& host}
%lex-param {LRParser& host}
%destructor { } <>

%code requires {
#include "scriptvalues/LRParser.h"
}
%code {
KIT_GRAMMAR_GLUE(pdatagrammar::Tables)
}

%token DECIMAL 52
%token HEX 53
%token BIN 54
%token REAL 55
%token LBRACE 56
%token RBRACE 57
%token LPAREN 58
%token RPAREN 59
%token COMMA 60
%token SLASH 61
%token COLON 62
%token DOT 63
%token SEMICOLON 64
%token EQUALS 65
%token QUOTE 68
%token VERSION 69
%token OSSUPPORT 70
%token PLATFORMS 71
%token UI 72
%token DEFAULTS 73
%token MEMFREQ 74
%token MEMCHANNEL 75
%token GFXSPEED 76
%token ISOCHSLOT 77
%token COLOR 78
%token DISPLAY 79
%token TITLE 80
%token CLOCKS 81
%token BODY 87
%token ENDQUOTE 88

%%
File: TitleStmt VersionStmt Platforms
        { $$ = KIT_REDUCE(1, $1, $2, $3); }
    ;
TitleStmt: TITLE String SEMICOLON
        { $$ = KIT_REDUCE(2, $1, $2, $3); }
    ;
VersionStmt: VERSION String SEMICOLON
        { $$ = KIT_REDUCE(3, $1, $2, $3); }
    ;
Platforms: PlatformSeq
        { $$ = KIT_REDUCE(4, $1); }
    ;
PlatformSeq: Platform
        { $$ = KIT_REDUCE(5, $1); }
    | PlatformSeq Platform
        { $$ = KIT_REDUCE(6, $1, $2); }
    ;
Platform: String COLON Number COLON Number LBRACE UiBlock DefaultsBlock RBRACE
        { $$ = KIT_REDUCE(7, $1, $2, $3, $4, $5, $6, $7, $8, $9); }
    | String COLON Number COLON Number LBRACE UiBlock RBRACE
        { $$ = KIT_REDUCE(8, $1, $2, $3, $4, $5, $6, $7, $8); }
    ;
UiStmt: OSSUPPORT EQUALS List SEMICOLON
        { $$ = KIT_REDUCE(9, $1, $2, $3, $4); }
    ;
UiBlock: UI LBRACE UiStmts RBRACE
        { $$ = KIT_REDUCE(10, $1, $2, $3, $4); }
    ;
DefaultsBlock: DEFAULTS LBRACE Defaults RBRACE
        { $$ = KIT_REDUCE(11, $1, $2, $3, $4); }
    ;
UiStmts: UiStmt
        { $$ = KIT_REDUCE(12, $1); }
    | UiStmts UiStmt
        { $$ = KIT_REDUCE(13, $1, $2); }
    ;
UiStmt: MEMCHANNEL EQUALS List SEMICOLON
        { $$ = KIT_REDUCE(14, $1, $2, $3, $4); }
    | MEMFREQ EQUALS List SEMICOLON
        { $$ = KIT_REDUCE(15, $1, $2, $3, $4); }
    | GFXSPEED EQUALS List SEMICOLON
        { $$ = KIT_REDUCE(16, $1, $2, $3, $4); }
    | ISOCHSLOT EQUALS List SEMICOLON
        { $$ = KIT_REDUCE(17, $1, $2, $3, $4); }
    | COLOR EQUALS List SEMICOLON
        { $$ = KIT_REDUCE(18, $1, $2, $3, $4); }
    | DISPLAY EQUALS Entry LBRACE List RBRACE SEMICOLON
        { $$ = KIT_REDUCE(19, $1, $2, $3, $4, $5, $6, $7); }
    | CLOCKS EQUALS Entry LBRACE List RBRACE SEMICOLON
        { $$ = KIT_REDUCE(20, $1, $2, $3, $4, $5, $6, $7); }
    ;
List: List COMMA Entry
        { $$ = KIT_REDUCE(21, $1, $2, $3); }
    | Entry
        { $$ = KIT_REDUCE(22, $1); }
    ;
Entry: String COLON Number
        { $$ = KIT_REDUCE(23, $1, $2, $3); }
    ;
Defaults: Default
        { $$ = KIT_REDUCE(24, $1); }
    | Defaults Default
        { $$ = KIT_REDUCE(25, $1, $2); }
    ;
Default: String EQUALS Number SEMICOLON
        { $$ = KIT_REDUCE(26, $1, $2, $3, $4); }
    ;
Number: HEX
        { $$ = KIT_REDUCE(27, $1); }
    | DECIMAL
        { $$ = KIT_REDUCE(28, $1); }
    | BIN
        { $$ = KIT_REDUCE(29, $1); }
    ;
String: QUOTE BODY ENDQUOTE
        { $$ = KIT_REDUCE(30, $1, $2, $3); }
    | QUOTE ENDQUOTE
        { $$ = KIT_REDUCE(31, $1, $2); }
    ;
%%
