/*
 * Checks where the preprocessor inserts its end-of-definition token inside a StructDef…EndStruct
 * block, shown as "<EOD>" in Walk's token text, and what that inserted token carries.
 */
#include <gtest/gtest.h>

#include "PreparserTestSupport.h"

namespace {

// A script and the token texts expected from it, "<EOD>" for each inserted token.
struct Case {
    const char* script;
    const char* tokens;
};

TEST(PreparserEndOfDefinition, InsertedBehindEveryFieldDefinition)
{
    // Traced from the cases: in "$a , $b , $c $s 1 byte" a new symbol after a complete list ends
    // the definition on the same line; a line starting with a comma (", Offset 4 bits") continues
    // the one before; SKIP, Find and ALIGN end a pending definition and get no token of their own.
    const Case cases[] = {
        {"StructDef\n$a 2 bytes\n$b 3 bits\nEndStruct",
         "StructDef $a 2 bytes <EOD> $b 3 bits <EOD> EndStruct"},
        {"StructDef\n$a , $b , $c\n$s 1 byte\nEndStruct",
         "StructDef $a , $b , $c <EOD> $s 1 byte <EOD> EndStruct"},
        {"StructDef\n$a , $b , $c $s 1 byte\nEndStruct",
         "StructDef $a , $b , $c <EOD> $s 1 byte <EOD> EndStruct"},
        {"StructDef\n$a , $b , 2 bytes\nEndStruct", "StructDef $a , $b , 2 bytes <EOD> EndStruct"},
        {"StructDef\n$a , $b , 2 bytes\n, Offset 4 bits\n$c 1 byte\nEndStruct",
         "StructDef $a , $b , 2 bytes , Offset 4 bits <EOD> $c 1 byte <EOD> EndStruct"},
        {"StructDef\n$a , $b , $n , Offset 1 byte\nEndStruct",
         "StructDef $a , $b , $n , Offset 1 byte <EOD> EndStruct"},
        {"StructDef\n$a , $b , $c\nSKIP 1 byte\nFind \"x\"\nEndStruct",
         "StructDef $a , $b , $c <EOD> SKIP 1 byte Find \" x \" EndStruct"},
        {"StructDef\n$a , $b , $c\nFind_Ptr_Ref \"x\"\n$d , $b , $c\nEndStruct",
         "StructDef $a , $b , $c <EOD> Find_Ptr_Ref \" x \" $d , $b , $c <EOD> EndStruct"},
        // ALIGN ends a pending definition like the other section words.
        {"StructDef\n$p , $q , $r\nALIGN\n$s 1 byte\nEndStruct",
         "StructDef $p , $q , $r <EOD> ALIGN $s 1 byte <EOD> EndStruct"},
        // EOF is a number: a definition may use it as its size.
        {"StructDef\n$a EOF bytes\nEndStruct", "StructDef $a EOF bytes <EOD> EndStruct"},
        // Outside the structure block nothing is inserted.
        {"$a 2 bytes\nStructDef\nEndStruct\n$b 1 byte", "$a 2 bytes StructDef EndStruct $b 1 byte"},
        // A broken definition stops the machine: nothing more is inserted.
        {"StructDef\n$a $b 1 byte\nEndStruct", "StructDef $a $b 1 byte EndStruct"},
    };
    for (const Case& c : cases) {
        WalkResult r = Walk(c.script);
        EXPECT_EQ(r.error, "") << c.script;
        EXPECT_EQ(r.tokens, c.tokens) << c.script;
    }
}

TEST(PreparserEndOfDefinition, TokenIsEmptyAtLineZero)
{
    // StructDef, $a, 1, byte and the inserted token make five lexemes.
    WalkResult r = Walk("StructDef $a 1 byte");
    ASSERT_EQ(r.lexemes.size(), 5u);
    EXPECT_EQ(r.lexemes[4].token, ScriptTerminal::EndOfDefinition);
    EXPECT_EQ(r.lexemes[4].text, "");
    EXPECT_EQ(r.lexemes[4].line, 0);
}

} // namespace
