// A tiny grammar that exercises the parser glue: lists (taken and extended), numbers and
// strings (taken), and pairs (built from borrowed values). Rules are listed in production order.
%skeleton "lalr1.cc"
%require "3.8"
%define api.namespace {tinygrammar}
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
KIT_GRAMMAR_GLUE(tinygrammar::Tables)
}

%token DECIMAL 52
%token HEX 53
%token COMMA 60
%token PAIR 80
%token QUOTE 68
%token BODY 87
%token ENDQUOTE 88

%%
Input: Items                  { $$ = KIT_REDUCE(1, $1); }
     ;
Items: Items COMMA Item       { $$ = KIT_REDUCE(2, $1, $2, $3); }
     | Item                   { $$ = KIT_REDUCE(3, $1); }
     ;
Item: Number                  { $$ = KIT_REDUCE(4, $1); }
    | String                  { $$ = KIT_REDUCE(5, $1); }
    | PAIR Number String      { $$ = KIT_REDUCE(6, $1, $2, $3); }
    ;
Number: DECIMAL               { $$ = KIT_REDUCE(7, $1); }
      | HEX                   { $$ = KIT_REDUCE(8, $1); }
      ;
String: QUOTE BODY ENDQUOTE   { $$ = KIT_REDUCE(9, $1, $2, $3); }
      | QUOTE ENDQUOTE        { $$ = KIT_REDUCE(10, $1, $2); }
      ;
%%
