// The preprocessor's grammar: a script is a sequence of lines, each empty, a conditional
// directive, or a line of script tokens. Rules are listed in the order of their production
// numbers; every action hands its rule to PreparserYacc::Reduce.
%skeleton "lalr1.cc"
%require "3.8"
%define api.namespace {preparser}
%define api.parser.class {Tables}
%define api.value.type {ParseElementRef}
%parse-param {LRParser& host}
%lex-param {LRParser& host}
%destructor { } <>

%code requires {
#include "scriptvalues/LRParser.h"
}
%code {
KIT_GRAMMAR_GLUE(preparser::Tables)
}

%token LF SYMBOL LISTNAME DECIMAL HEX0X HEXH BIN0B BINB QUOTE BODY ENDQUOTE COMMA
%token LPAREN RPAREN EQ NE AND NOT OR LT GT LE GE
%token IF ELSE ELIF ENDIF
%token K_ALIGN K_At K_BeginInfoBlock K_BIN K_EBIN K_bit K_byte K_Column K_Combo K_DEC
%token K_EditText K_EditNum K_EHEX K_EndInfoBlock K_EndList K_EndPage K_EndStruct K_Find
%token K_Find_Ptr_Ref K_Help K_HEX K_Image K_Intern K_Link K_List K_MultiText K_Offset
%token K_Page K_PPVer K_Reset K_Selection K_SKIP K_String K_StringTable K_StructDef K_Table
%token K_Title K_TitleB K_Thru K_EOF

// Loosest first: && and || at one level, then !, then the six comparisons.
%left AND OR
%precedence NOT
%left EQ NE LT GT LE GE

%%
Lines: Lines Line                       { $$ = KIT_REDUCE(1, $1, $2); }
     | Line                             { $$ = KIT_REDUCE(2, $1); }
     ;
Line: LF                                { $$ = KIT_REDUCE(3, $1); }
    | Directive LF                      { $$ = KIT_REDUCE(4, $1, $2); }
    | Tokens LF                         { $$ = KIT_REDUCE(5, $1, $2); }
    ;
Directive: IF Expr                      { $$ = KIT_REDUCE(6, $1, $2); }
         | ELSE                         { $$ = KIT_REDUCE(7, $1); }
         | ELIF Expr                    { $$ = KIT_REDUCE(8, $1, $2); }
         | ENDIF                        { $$ = KIT_REDUCE(9, $1); }
         ;
Expr: Number                            { $$ = KIT_REDUCE(10, $1); }
    | SYMBOL                            { $$ = KIT_REDUCE(11, $1); }
    | Expr EQ Expr                      { $$ = KIT_REDUCE(12, $1, $2, $3); }
    | Expr NE Expr                      { $$ = KIT_REDUCE(13, $1, $2, $3); }
    | Expr AND Expr                     { $$ = KIT_REDUCE(14, $1, $2, $3); }
    | NOT Expr                          { $$ = KIT_REDUCE(15, $1, $2); }
    | Expr OR Expr                      { $$ = KIT_REDUCE(16, $1, $2, $3); }
    | Expr LT Expr                      { $$ = KIT_REDUCE(17, $1, $2, $3); }
    | Expr GT Expr                      { $$ = KIT_REDUCE(18, $1, $2, $3); }
    | Expr LE Expr                      { $$ = KIT_REDUCE(19, $1, $2, $3); }
    | Expr GE Expr                      { $$ = KIT_REDUCE(20, $1, $2, $3); }
    | LPAREN Expr RPAREN                { $$ = KIT_REDUCE(21, $1, $2, $3); }
    ;
Number: DECIMAL                         { $$ = KIT_REDUCE(22, $1); }
      | HEX0X                           { $$ = KIT_REDUCE(23, $1); }
      | BIN0B                           { $$ = KIT_REDUCE(24, $1); }
      | BINB                            { $$ = KIT_REDUCE(25, $1); }
      | HEXH                            { $$ = KIT_REDUCE(26, $1); }
      ;
Tokens: Tokens Token                    { $$ = KIT_REDUCE(27, $1, $2); }
      | Token                           { $$ = KIT_REDUCE(28, $1); }
      ;
Token: SYMBOL                           { $$ = KIT_REDUCE(29, $1); }
     | LISTNAME                         { $$ = KIT_REDUCE(30, $1); }
     | DECIMAL                          { $$ = KIT_REDUCE(31, $1); }
     | HEX0X                            { $$ = KIT_REDUCE(32, $1); }
     | HEXH                             { $$ = KIT_REDUCE(33, $1); }
     | BIN0B                            { $$ = KIT_REDUCE(34, $1); }
     | BINB                             { $$ = KIT_REDUCE(35, $1); }
     | QUOTE                            { $$ = KIT_REDUCE(36, $1); }
     | BODY                             { $$ = KIT_REDUCE(37, $1); }
     | ENDQUOTE                         { $$ = KIT_REDUCE(38, $1); }
     | COMMA                            { $$ = KIT_REDUCE(39, $1); }
     | K_ALIGN                          { $$ = KIT_REDUCE(40, $1); }
     | K_At                             { $$ = KIT_REDUCE(41, $1); }
     | K_BeginInfoBlock                 { $$ = KIT_REDUCE(42, $1); }
     | K_BIN                            { $$ = KIT_REDUCE(43, $1); }
     | K_EBIN                           { $$ = KIT_REDUCE(44, $1); }
     | K_bit                            { $$ = KIT_REDUCE(45, $1); }
     | K_byte                           { $$ = KIT_REDUCE(46, $1); }
     | K_Column                         { $$ = KIT_REDUCE(47, $1); }
     | K_Combo                          { $$ = KIT_REDUCE(48, $1); }
     | K_DEC                            { $$ = KIT_REDUCE(49, $1); }
     | K_EditText                       { $$ = KIT_REDUCE(50, $1); }
     | K_EditNum                        { $$ = KIT_REDUCE(51, $1); }
     | K_EHEX                           { $$ = KIT_REDUCE(52, $1); }
     | K_EndInfoBlock                   { $$ = KIT_REDUCE(53, $1); }
     | K_EndList                        { $$ = KIT_REDUCE(54, $1); }
     | K_EndPage                        { $$ = KIT_REDUCE(55, $1); }
     | K_EndStruct                      { $$ = KIT_REDUCE(56, $1); }
     | K_Find                           { $$ = KIT_REDUCE(57, $1); }
     | K_Find_Ptr_Ref                   { $$ = KIT_REDUCE(58, $1); }
     | K_Help                           { $$ = KIT_REDUCE(59, $1); }
     | K_HEX                            { $$ = KIT_REDUCE(60, $1); }
     | K_Image                          { $$ = KIT_REDUCE(61, $1); }
     | K_Intern                         { $$ = KIT_REDUCE(62, $1); }
     | K_Link                           { $$ = KIT_REDUCE(63, $1); }
     | K_List                           { $$ = KIT_REDUCE(64, $1); }
     | K_MultiText                      { $$ = KIT_REDUCE(65, $1); }
     | K_Offset                         { $$ = KIT_REDUCE(66, $1); }
     | K_Page                           { $$ = KIT_REDUCE(67, $1); }
     | K_PPVer                          { $$ = KIT_REDUCE(68, $1); }
     | K_Reset                          { $$ = KIT_REDUCE(69, $1); }
     | K_Selection                      { $$ = KIT_REDUCE(70, $1); }
     | K_SKIP                           { $$ = KIT_REDUCE(71, $1); }
     | K_String                         { $$ = KIT_REDUCE(72, $1); }
     | K_StringTable                    { $$ = KIT_REDUCE(73, $1); }
     | K_StructDef                      { $$ = KIT_REDUCE(74, $1); }
     | K_Table                          { $$ = KIT_REDUCE(75, $1); }
     | K_Title                          { $$ = KIT_REDUCE(76, $1); }
     | K_TitleB                         { $$ = KIT_REDUCE(77, $1); }
     | K_Thru                           { $$ = KIT_REDUCE(78, $1); }
     | K_EOF                            { $$ = KIT_REDUCE(79, $1); }
     ;
%%
