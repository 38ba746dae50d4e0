// The script's main grammar. Its tokens are the script tokens that the preprocessor hands out
// (declared in the order of ScriptTerminal.h, so that the numbers agree). Rules are listed in
// the order of their production numbers; every action hands its rule to ZulYacc::Reduce.
%skeleton "lalr1.cc"
%require "3.8"
%define api.namespace {zulgrammar}
%define api.parser.class {Tables}
%define api.value.type {ParseElementRef}
%parse-param {LRParser& host}
%lex-param {LRParser& host}
%destructor { } <>

%code requires {
#include "scriptvalues/LRParser.h"
}
%code {
KIT_GRAMMAR_GLUE(zulgrammar::Tables)
}

%token SYMBOL LISTNAME DECIMAL HEX0X HEXH BIN0B BINB QUOTE BODY ENDQUOTE COMMA
%token K_ALIGN K_At K_BeginInfoBlock K_BIN K_EBIN K_bit K_byte K_Column K_Combo K_DEC
%token K_EditText K_EditNum K_EHEX K_EndInfoBlock K_EndList K_EndPage K_EndStruct K_Find
%token K_Find_Ptr_Ref K_Help K_HEX K_Image K_Intern K_Link K_List K_MultiText K_Offset
%token K_Page K_PPVer K_Reset K_Selection K_SKIP K_String K_StringTable K_StructDef K_Table
%token K_Title K_TitleB K_Thru K_EOF
%token END_OF_DEFINITION

%start Script

%%
Script: Structure ListBlock Body        { $$ = KIT_REDUCE(1, $1, $2, $3); }
      | Structure Body                  { $$ = KIT_REDUCE(2, $1, $2); }
      ;
Body: InfoBlock Pages                   { $$ = KIT_REDUCE(3, $1, $2); }
    ;
Pages: PageDef                          { $$ = KIT_REDUCE(4, $1); }
     | Pages PageDef                    { $$ = KIT_REDUCE(5, $1, $2); }
     ;
PageDef: K_Page text Items K_EndPage    { $$ = KIT_REDUCE(6, $1, $2, $3, $4); }
       | K_Page text Items Pages K_EndPage
                                        { $$ = KIT_REDUCE(7, $1, $2, $3, $4, $5); }
       | K_Page text Items Tables K_EndPage
                                        { $$ = KIT_REDUCE(8, $1, $2, $3, $4, $5); }
       | K_Page text Items Tables Pages K_EndPage
                                        { $$ = KIT_REDUCE(9, $1, $2, $3, $4, $5, $6); }
       | K_Page text Tables K_EndPage   { $$ = KIT_REDUCE(10, $1, $2, $3, $4); }
       | K_Page text Tables Pages K_EndPage
                                        { $$ = KIT_REDUCE(11, $1, $2, $3, $4, $5); }
       ;
InfoBlock: K_BeginInfoBlock VersionSpec ImageSpec K_EndInfoBlock
                                        { $$ = KIT_REDUCE(12, $1, $2, $3, $4); }
         | K_BeginInfoBlock ImageSpec K_EndInfoBlock
                                        { $$ = KIT_REDUCE(13, $1, $2, $3); }
         ;
VersionSpec: K_PPVer number             { $$ = KIT_REDUCE(14, $1, $2); }
           | K_PPVer text               { $$ = KIT_REDUCE(15, $1, $2); }
           ;
ImageSpec: K_Image Address K_Thru Address K_At Address
                                        { $$ = KIT_REDUCE(16, $1, $2, $3, $4, $5, $6); }
         ;
Address: number                         { $$ = KIT_REDUCE(17, $1); }
       | SYMBOL                         { $$ = KIT_REDUCE(18, $1); }
       ;
Items: ItemDef                          { $$ = KIT_REDUCE(19, $1); }
     | ItemDef K_Intern                 { $$ = KIT_REDUCE(20, $1, $2); }
     | Items ItemDef                    { $$ = KIT_REDUCE(21, $1, $2); }
     | Items ItemDef K_Intern           { $$ = KIT_REDUCE(22, $1, $2, $3); }
     ;
ItemDef: K_Title text                   { $$ = KIT_REDUCE(23, $1, $2); }
       | K_TitleB text                  { $$ = KIT_REDUCE(24, $1, $2); }
       | K_Combo SYMBOL COMMA text COMMA LISTNAME
                                        { $$ = KIT_REDUCE(25, $1, $2, $3, $4, $5, $6); }
       | K_Combo SYMBOL COMMA text COMMA LISTNAME COMMA HelpSpec
                                        { $$ = KIT_REDUCE(26, $1, $2, $3, $4, $5, $6, $7, $8); }
       | K_EditNum SYMBOL COMMA text COMMA K_HEX
                                        { $$ = KIT_REDUCE(27, $1, $2, $3, $4, $5, $6); }
       | K_EditNum SYMBOL COMMA text COMMA K_HEX COMMA HelpSpec
                                        { $$ = KIT_REDUCE(28, $1, $2, $3, $4, $5, $6, $7, $8); }
       | K_EditNum SYMBOL COMMA text COMMA K_EHEX
                                        { $$ = KIT_REDUCE(29, $1, $2, $3, $4, $5, $6); }
       | K_EditNum SYMBOL COMMA text COMMA K_EHEX COMMA HelpSpec
                                        { $$ = KIT_REDUCE(30, $1, $2, $3, $4, $5, $6, $7, $8); }
       | K_EditNum SYMBOL COMMA text COMMA K_DEC
                                        { $$ = KIT_REDUCE(31, $1, $2, $3, $4, $5, $6); }
       | K_EditNum SYMBOL COMMA text COMMA K_DEC COMMA HelpSpec
                                        { $$ = KIT_REDUCE(32, $1, $2, $3, $4, $5, $6, $7, $8); }
       | K_EditNum SYMBOL COMMA text COMMA K_BIN
                                        { $$ = KIT_REDUCE(33, $1, $2, $3, $4, $5, $6); }
       | K_EditNum SYMBOL COMMA text COMMA K_BIN COMMA HelpSpec
                                        { $$ = KIT_REDUCE(34, $1, $2, $3, $4, $5, $6, $7, $8); }
       | K_EditNum SYMBOL COMMA text COMMA K_EBIN
                                        { $$ = KIT_REDUCE(35, $1, $2, $3, $4, $5, $6); }
       | K_EditNum SYMBOL COMMA text COMMA K_EBIN COMMA HelpSpec
                                        { $$ = KIT_REDUCE(36, $1, $2, $3, $4, $5, $6, $7, $8); }
       | K_EditText SYMBOL COMMA text   { $$ = KIT_REDUCE(37, $1, $2, $3, $4); }
       | K_EditText SYMBOL COMMA text COMMA HelpSpec
                                        { $$ = KIT_REDUCE(38, $1, $2, $3, $4, $5, $6); }
       | K_MultiText SYMBOL COMMA text  { $$ = KIT_REDUCE(39, $1, $2, $3, $4); }
       | K_MultiText SYMBOL COMMA text COMMA HelpSpec
                                        { $$ = KIT_REDUCE(40, $1, $2, $3, $4, $5, $6); }
       | K_Link text COMMA text         { $$ = KIT_REDUCE(41, $1, $2, $3, $4); }
       | K_Link text COMMA text COMMA HelpSpec
                                        { $$ = KIT_REDUCE(42, $1, $2, $3, $4, $5, $6); }
       | K_StringTable SYMBOL COMMA StringList
                                        { $$ = KIT_REDUCE(43, $1, $2, $3, $4); }
       | K_StringTable SYMBOL COMMA StringList COMMA HelpSpec
                                        { $$ = KIT_REDUCE(44, $1, $2, $3, $4, $5, $6); }
       ;
Tables: TableDef                        { $$ = KIT_REDUCE(45, $1); }
      ;
TableDef: K_Table SYMBOL text COMMA ColumnList
                                        { $$ = KIT_REDUCE(46, $1, $2, $3, $4, $5); }
        | K_Table SYMBOL text COMMA ColumnList COMMA HelpSpec
                                        { $$ = KIT_REDUCE(47, $1, $2, $3, $4, $5, $6, $7); }
        ;
StringList: StringDef                   { $$ = KIT_REDUCE(48, $1); }
          | StringList StringDef        { $$ = KIT_REDUCE(49, $1, $2); }
          ;
StringDef: K_String text                { $$ = KIT_REDUCE(50, $1, $2); }
         ;
ColumnList: ColumnDef                   { $$ = KIT_REDUCE(51, $1); }
          | ColumnList ColumnDef        { $$ = KIT_REDUCE(52, $1, $2); }
          ;
ColumnDef: K_Column text COMMA number K_byte COMMA K_HEX
                                        { $$ = KIT_REDUCE(53, $1, $2, $3, $4, $5, $6, $7); }
         | K_Column text COMMA number K_bit COMMA K_HEX
                                        { $$ = KIT_REDUCE(54, $1, $2, $3, $4, $5, $6, $7); }
         | K_Column text COMMA number K_byte COMMA K_EHEX
                                        { $$ = KIT_REDUCE(55, $1, $2, $3, $4, $5, $6, $7); }
         | K_Column text COMMA number K_bit COMMA K_EHEX
                                        { $$ = KIT_REDUCE(56, $1, $2, $3, $4, $5, $6, $7); }
         | K_Column text COMMA number K_byte COMMA K_DEC
                                        { $$ = KIT_REDUCE(57, $1, $2, $3, $4, $5, $6, $7); }
         | K_Column text COMMA number K_bit COMMA K_DEC
                                        { $$ = KIT_REDUCE(58, $1, $2, $3, $4, $5, $6, $7); }
         | K_Column text COMMA number K_byte COMMA K_BIN
                                        { $$ = KIT_REDUCE(59, $1, $2, $3, $4, $5, $6, $7); }
         | K_Column text COMMA number K_bit COMMA K_BIN
                                        { $$ = KIT_REDUCE(60, $1, $2, $3, $4, $5, $6, $7); }
         ;
ListBlock: ListDefs                     { $$ = KIT_REDUCE(61, $1); }
         ;
ListDefs: ListDef                       { $$ = KIT_REDUCE(62, $1); }
        | ListDefs ListDef              { $$ = KIT_REDUCE(63, $1, $2); }
        ;
ListDef: K_List LISTNAME Choices K_EndList
                                        { $$ = KIT_REDUCE(64, $1, $2, $3, $4); }
       ;
Choices: Choice                         { $$ = KIT_REDUCE(65, $1); }
       | Choices Choice                 { $$ = KIT_REDUCE(66, $1, $2); }
       ;
Choice: K_Selection number COMMA text   { $$ = KIT_REDUCE(67, $1, $2, $3, $4); }
      ;
HelpSpec: K_Help text                   { $$ = KIT_REDUCE(68, $1, $2); }
        ;
Structure: K_StructDef Definitions K_EndStruct
                                        { $$ = KIT_REDUCE(69, $1, $2, $3); }
         ;
Definitions: Definition                 { $$ = KIT_REDUCE(70, $1); }
           | Definitions Definition     { $$ = KIT_REDUCE(71, $1, $2); }
           ;
Definition: K_SKIP number K_byte        { $$ = KIT_REDUCE(72, $1, $2, $3); }
          | K_SKIP number K_bit         { $$ = KIT_REDUCE(73, $1, $2, $3); }
          | K_Find text                 { $$ = KIT_REDUCE(74, $1, $2); }
          | K_Find_Ptr_Ref text         { $$ = KIT_REDUCE(75, $1, $2); }
          | K_Find_Ptr_Ref NumberList   { $$ = KIT_REDUCE(76, $1, $2); }
          | K_Find_Ptr_Ref K_Reset      { $$ = KIT_REDUCE(77, $1, $2); }
          | K_ALIGN                     { $$ = KIT_REDUCE(78, $1); }
          | FieldDef END_OF_DEFINITION  { $$ = KIT_REDUCE(79, $1, $2); }
          ;
FieldDef: SYMBOL number K_byte          { $$ = KIT_REDUCE(80, $1, $2, $3); }
        | SYMBOL number K_bit           { $$ = KIT_REDUCE(81, $1, $2, $3); }
        | SYMBOL COMMA SYMBOL COMMA SYMBOL
                                        { $$ = KIT_REDUCE(82, $1, $2, $3, $4, $5); }
        | SYMBOL COMMA SYMBOL COMMA SYMBOL COMMA K_Offset number K_byte
                                        { $$ = KIT_REDUCE(83, $1, $2, $3, $4, $5, $6, $7, $8, $9); }
        | SYMBOL COMMA SYMBOL COMMA SYMBOL COMMA K_Offset number K_bit
                                        { $$ = KIT_REDUCE(84, $1, $2, $3, $4, $5, $6, $7, $8, $9); }
        | SYMBOL COMMA SYMBOL COMMA number K_byte
                                        { $$ = KIT_REDUCE(85, $1, $2, $3, $4, $5, $6); }
        | SYMBOL COMMA SYMBOL COMMA number K_byte COMMA K_Offset number K_byte
                                        { $$ = KIT_REDUCE(86, $1, $2, $3, $4, $5, $6, $7, $8, $9, $10); }
        | SYMBOL COMMA SYMBOL COMMA number K_byte COMMA K_Offset number K_bit
                                        { $$ = KIT_REDUCE(87, $1, $2, $3, $4, $5, $6, $7, $8, $9, $10); }
        ;
text: QUOTE BODY ENDQUOTE               { $$ = KIT_REDUCE(88, $1, $2, $3); }
    | text QUOTE BODY ENDQUOTE          { $$ = KIT_REDUCE(89, $1, $2, $3, $4); }
    ;
NumberList: number                      { $$ = KIT_REDUCE(90, $1); }
          | NumberList COMMA number     { $$ = KIT_REDUCE(91, $1, $2, $3); }
          ;
number: DECIMAL                         { $$ = KIT_REDUCE(92, $1); }
      | HEX0X                           { $$ = KIT_REDUCE(93, $1); }
      | BIN0B                           { $$ = KIT_REDUCE(94, $1); }
      | HEXH                            { $$ = KIT_REDUCE(95, $1); }
      | BINB                            { $$ = KIT_REDUCE(96, $1); }
      | K_EOF                           { $$ = KIT_REDUCE(97, $1); }
      ;
