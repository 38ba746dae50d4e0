#pragma once
// The terminals of the main script grammar, as the preprocessor hands its tokens out. The
// main grammar declares its tokens in this order, so that bison numbers them the same way
// (its first token gets 258).

namespace ScriptTerminal {

enum : int {
    Symbol = 258,
    ListName,
    Decimal,
    Hex0x,
    HexH,
    Bin0b,
    BinB,
    OpenQuote,
    StringBody,
    CloseQuote,
    Comma,
    ALIGN,
    At,
    BeginInfoBlock,
    BIN,
    EBIN,
    Bit,  // bit or bits
    Byte, // byte or bytes
    Column,
    Combo,
    DEC,
    EditText,
    EditNum,
    EHEX,
    EndInfoBlock,
    EndList,
    EndPage,
    EndStruct,
    Find,
    Find_Ptr_Ref,
    Help,
    HEX,
    Image,
    Intern,
    Link,
    List,
    MultiText,
    Offset,
    Page,
    PPVer,
    Reset,
    Selection,
    SKIP,
    String,
    StringTable,
    StructDef,
    Table,
    Title,
    TitleB,
    Thru,
    Eof, // the keyword EOF
    EndOfDefinition, // inserted behind each field definition of the structure block
};

} // namespace ScriptTerminal
