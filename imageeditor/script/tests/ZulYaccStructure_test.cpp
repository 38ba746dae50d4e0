// The main grammar over the structure block, the value lists and the information block.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ScriptBuilderRecorder.h"

namespace {

using Calls = std::vector<std::string>;

// Image 0 Thru EOF At 5 needs the image to reach address 5, which is why the builders below have
// six bytes.
const char* Smallest =
    "StructDef $a 1 byte EndStruct BeginInfoBlock Image 0 Thru EOF At 5 EndInfoBlock "
    "Page \"P\" Title \"T\" EndPage";

TEST(ZulYaccScript, SmallestScriptOnOneLine)
{
    ScriptBuilderRecorder builder(6);
    EXPECT_EQ(builder.Parse(Smallest), "");
    // Thru EOF alone sets no flag and is logged as the EOF value 5. The Bios call comes first
    // because the structure precedes the information block.
    EXPECT_EQ(builder.calls, (Calls{"Bios($a,1,none)", "Checksum(0,5,5,)"}));
    EXPECT_EQ(builder.pages, (Calls{"Page(P)[Title(T)][none]{none}"}));
    EXPECT_EQ(builder.checksum.GetThru(), 5u);
}

TEST(ZulYaccScript, SmallestScriptOverSeveralLines)
{
    ScriptBuilderRecorder builder(6);
    // Line breaks and a ; comment change nothing in the result.
    EXPECT_EQ(builder.Parse("StructDef\n  $a 1 byte\nEndStruct\nBeginInfoBlock\n"
                            "Image 0\nThru EOF\nAt 5\nEndInfoBlock\n\nPage \"P\"\n"
                            "  Title \"T\" ; a comment\nEndPage"),
              "");
    EXPECT_EQ(builder.pages, (Calls{"Page(P)[Title(T)][none]{none}"}));
}

struct SyntaxCase {
    const char* name;
    std::string script;
    // The line expected in the message, or 0 where the input ends before the missing part.
    int line;
};

class ZulYaccSyntaxError : public testing::TestWithParam<SyntaxCase> {};

TEST_P(ZulYaccSyntaxError, IsReportedWithTheLineOfTheLastToken)
{
    ScriptBuilderRecorder builder(64);
    char expected[64];
    std::snprintf(expected, sizeof expected, "Error parsing at line %d", GetParam().line);
    EXPECT_EQ(builder.Parse(GetParam().script), expected);
    // Syntax errors carry this source and name, unlike the "Script Error: " records of refused
    // values.
    EXPECT_STREQ(builder.lastError.GetSource(), "ZulYacc::Parse");
    EXPECT_STREQ(builder.lastError.GetName(), "syntax error");
}

const char* Info = "BeginInfoBlock\nImage 0 Thru EOF At 5\nEndInfoBlock\n";

INSTANTIATE_TEST_SUITE_P(
    Scripts, ZulYaccSyntaxError,
    testing::Values(
        SyntaxCase{"NoDefinition", "StructDef\nEndStruct", 2},
        SyntaxCase{"ListAfterInfoBlockBegins",
                   "StructDef $a 1 byte EndStruct\nBeginInfoBlock\nList &l Selection 1, \"a\" "
                   "EndList",
                   3},
        SyntaxCase{"SecondInfoBlock",
                   std::string("StructDef $a 1 byte EndStruct\n") + Info + Info +
                       "Page \"P\" Title \"T\" EndPage",
                   5},
        SyntaxCase{"EmptyPage",
                   std::string("StructDef $a 1 byte EndStruct\n") + Info + "Page \"P\"\nEndPage",
                   6},
        SyntaxCase{"PageOfSubPagesAlone",
                   std::string("StructDef $a 1 byte EndStruct\n") + Info +
                       "Page \"P\"\nPage \"Q\" Title \"T\" EndPage EndPage",
                   6},
        SyntaxCase{"TwoTables",
                   std::string("StructDef $a 1 byte EndStruct\n") + Info +
                       "Page \"P\"\nTable $a \"T\", Column \"c\", 1 byte, HEX\n"
                       "Table $a \"U\", Column \"c\", 1 byte, HEX\nEndPage",
                   7},
        SyntaxCase{"EmptyString",
                   std::string("StructDef $a 1 byte EndStruct\n") + Info +
                       "Page \"P\"\nTitle \"\"\nEndPage",
                   6},
        SyntaxCase{"TableWithCommaBeforeTitle",
                   std::string("StructDef $a 1 byte EndStruct\n") + Info +
                       "Page \"P\"\nTable $a, \"T\", Column \"c\", 1 byte, HEX\nEndPage",
                   6},
        SyntaxCase{"NoPages", std::string("StructDef $a 1 byte EndStruct\n") + Info, 0},
        SyntaxCase{"DefinitionWithoutUnit", "StructDef\n$a 1\n$b 1 byte\nEndStruct", 3}),
    [](const testing::TestParamInfo<SyntaxCase>& info) { return info.param.name; });

TEST(ZulYaccScript, ErrorBehindADefinitionReportsTheLineOfTheOffendingToken)
{
    // The end-of-definition token of '$b , $c , $d' lands on line 1; the error is the Page
    // on line 2 where BeginInfoBlock should stand.
    ScriptBuilderRecorder builder;
    EXPECT_EQ(builder.Parse("StructDef $a 1 byte $b , $c , $d\nEndStruct Page"),
              "Error parsing at line 2");
    ScriptBuilderRecorder second;
    EXPECT_EQ(second.Parse("StructDef $a 1 byte EndStruct EndStruct"), "Error parsing at line 1");
}

struct VersionCase {
    const char* name;
    const char* spec;
    const char* suffix;
};

class ZulYaccVersion : public testing::TestWithParam<VersionCase> {};

TEST_P(ZulYaccVersion, SetsTheSuffix)
{
    ScriptBuilderRecorder builder;
    // Preset so that the None case shows SetVersion is not called when there is no PPVer.
    builder.version = "unchanged";
    const std::string script = std::string("StructDef $a 1 byte EndStruct BeginInfoBlock ") +
                               GetParam().spec +
                               " Image 0 Thru EOF At 5 EndInfoBlock Page \"P\" Title \"T\" EndPage";
    ASSERT_EQ(builder.Parse(script), "");
    EXPECT_EQ(builder.version, GetParam().suffix);
}

INSTANTIATE_TEST_SUITE_P(Forms, ZulYaccVersion,
                         testing::Values(VersionCase{"Number", "PPVer 3", " Ver 3"},
                                         VersionCase{"HexNumber", "PPVer 0x10", " Ver 16"},
                                         VersionCase{"Text", "PPVer \"1.2a\"", " Ver 1.2a"},
                                         VersionCase{"None", "", "unchanged"}),
                         [](const testing::TestParamInfo<VersionCase>& info) {
                             return info.param.name;
                         });

std::string InfoScript(const std::string& structure, const std::string& range)
{
    // Puts the whole script on one line with a one-item page, so line numbers play no part in
    // these tests.
    return "StructDef " + structure + " EndStruct BeginInfoBlock " + range +
           " EndInfoBlock Page \"P\" Title \"T\" EndPage";
}

TEST(ZulYaccInfoBlock, SymbolsStandForTheirFieldsByteAddresses)
{
    ScriptBuilderRecorder builder(32);
    // Positions count in bits: $start covers bits 0 to 15, $x starts at bit 16 and $end at bit 19.
    // $sum comes after the 8 bits of $end and 32 skipped bits, at bit 59. Each symbol stands for
    // the byte of its first bit, giving 0, 2 and 7.
    ASSERT_EQ(builder.Parse(InfoScript("$start 2 bytes $x 3 bits $end 1 byte SKIP 4 bytes "
                                       "$sum 1 byte",
                                       "Image $start Thru $end At $sum")),
              "");
    EXPECT_EQ(builder.calls.back(), "Checksum(0,2,7,)");
    EXPECT_EQ(builder.checksum.GetAt(), 7u);
}

TEST(ZulYaccInfoBlock, UndefinedSymbolFails)
{
    ScriptBuilderRecorder builder(32);
    // An undefined symbol cannot be evaluated. The result is a "Script Error: " record, not a
    // syntax error.
    EXPECT_EQ(builder.Parse(InfoScript("$start 1 byte", "Image $start Thru $end At 0")),
              "Conditional expression $end did not evaluate");
    EXPECT_STREQ(builder.lastError.GetName(), "Script Error: ");
}

TEST(ZulYaccInfoBlock, EofFlagsReachTheChecksum)
{
    ScriptBuilderRecorder builder(32);
    ASSERT_EQ(builder.Parse(InfoScript("$a 1 byte", "Image EOF Thru EOF At EOF")), "");
    // Image EOF and At EOF set R and A, and all three EOF words log as 31, the EOF value of a
    // 32-byte image.
    EXPECT_EQ(builder.calls.back(), "Checksum(31,31,31,RA)");
    // No table in the image: the whole image but its last byte, checksum in the last byte.
    EXPECT_EQ(builder.checksum.GetImage(), 0u);
    EXPECT_EQ(builder.checksum.GetThru(), 31u);
    EXPECT_EQ(builder.checksum.GetAt(), 31u);

    ScriptBuilderRecorder written(32);
    // Writing 31 gives the same numbers but no flags, because the flags record the EOF words, not
    // their values.
    ASSERT_EQ(written.Parse(InfoScript("$a 1 byte", "Image 31 Thru EOF At 31")), "");
    EXPECT_EQ(written.calls.back(), "Checksum(31,31,31,)");
}

TEST(ZulYaccInfoBlock, EofRangeTakesTheTableFoundInTheImage)
{
    ScriptBuilderRecorder builder;
    std::vector<std::uint8_t> bytes(0x40, 0);
    const char signature[] = "$VBT";
    // The signature at 0x10 with length byte 0x20 at offset 0x18 from it makes the checksum cover
    // that table alone. Image is 0x10, and Thru is 0x10 plus the length 0x20.
    std::copy(signature, signature + 4, bytes.begin() + 0x10);
    bytes[0x10 + 0x18] = 0x20; // table length
    builder.SetImage(bytes);
    ASSERT_EQ(builder.Parse(InfoScript("$a 1 byte", "Image EOF Thru EOF At EOF")), "");
    EXPECT_EQ(builder.checksum.GetMode(), ImageChecksum::TableAlone);
    EXPECT_EQ(builder.checksum.GetImage(), 0x10u);
    EXPECT_EQ(builder.checksum.GetThru(), 0x30u);
    EXPECT_EQ(builder.checksum.GetAt(), 0x2Au);
}

TEST(ZulYaccInfoBlock, ATableThatReachesTheImagesEndIsAccepted)
{
    ScriptBuilderRecorder builder;
    std::vector<std::uint8_t> bytes(0x40, 0);
    const char signature[] = "$VBT";
    std::copy(signature, signature + 4, bytes.begin() + 0x20);
    bytes[0x20 + 0x18] = 0x20; // the table's last byte is the image's last byte
    builder.SetImage(bytes);
    // The table ends at 0x40, equal to the image size, which Thru may reach, as ThruAtTheImageSize
    // also shows.
    ASSERT_EQ(builder.Parse(InfoScript("$a 1 byte", "Image EOF Thru EOF At EOF")), "");
    EXPECT_EQ(builder.checksum.GetImage(), 0x20u);
    EXPECT_EQ(builder.checksum.GetThru(), 0x40u);
    EXPECT_EQ(builder.checksum.GetAt(), 0x3Au);
}

struct RangeCase {
    const char* name;
    const char* range;
    const char* error;
};

class ZulYaccChecksumRange : public testing::TestWithParam<RangeCase> {};

TEST_P(ZulYaccChecksumRange, IsChecked)
{
    ScriptBuilderRecorder builder(64);
    EXPECT_EQ(builder.Parse(InfoScript("$a 1 byte", GetParam().range)), GetParam().error);
    if (*GetParam().error) {
        EXPECT_STREQ(builder.lastError.GetName(), "Script Error: ");
        EXPECT_STREQ(builder.lastError.GetSource(), "ZulYacc::Parse");
        // A refused range ends the parse before any page reaches the builder.
        EXPECT_TRUE(builder.pages.empty());
    }
}

// With 64 bytes, Thru may equal 64 but At must stay below it. Image is checked before Thru and At.
// Fitting addresses print as signed 32-bit values, so 0xFFFFFFFF and 4294967295 both show as -1.
// Literals longer than 32 bits are named exactly as written.
INSTANTIATE_TEST_SUITE_P(
    Ranges, ZulYaccChecksumRange,
    testing::Values(
        RangeCase{"Accepted", "Image 0 Thru 63 At 63", ""},
        RangeCase{"EmptyRange", "Image 0x10 Thru 0x10 At 0", ""},
        RangeCase{"BeginBehindEnd", "Image 0x20 Thru 0x10 At 0",
                  "Checksum beginning address: 32 is greater than ending address: 16"},
        RangeCase{"AtOnePastTheEnd", "Image 0 Thru 10 At 64", "Invalid checksum address: At 64"},
        RangeCase{"ImageOutside", "Image 64 Thru 10 At 0", "Invalid checksum address: Image 64 "},
        RangeCase{"ThruAtTheImageSize", "Image 0 Thru 0x40 At 0", ""},
        RangeCase{"ThruOutside", "Image 0 Thru 0x41 At 0", "Invalid checksum address: Thru 65 "},
        RangeCase{"ImageCheckedFirst", "Image 0xFFFFFFFF Thru 0xFFFFFFFF At 0xFFFFFFFF",
                  "Invalid checksum address: Image -1 "},
        // An address beyond 32 bits is named as written, never taken wrapped (as 0 or 1).
        RangeCase{"ImageOf2To32", "Image 4294967296 Thru 10 At 0",
                  "Invalid checksum address: Image 4294967296 "},
        RangeCase{"ImageOf2To32Plus1", "Image 4294967297 Thru 10 At 0",
                  "Invalid checksum address: Image 4294967297 "},
        RangeCase{"ThruOf2To32", "Image 0 Thru 4294967296 At 0", "Invalid checksum address: Thru 4294967296 "},
        RangeCase{"ThruOf2To32Plus1", "Image 0 Thru 4294967297 At 0",
                  "Invalid checksum address: Thru 4294967297 "},
        RangeCase{"AtOf2To32", "Image 0 Thru 10 At 4294967296", "Invalid checksum address: At 4294967296"},
        RangeCase{"AtOf2To32Plus1", "Image 0 Thru 10 At 4294967297", "Invalid checksum address: At 4294967297"},
        RangeCase{"HexBeyond32Bits", "Image 0 Thru 10 At 0x100000000", "Invalid checksum address: At 0x100000000"},
        RangeCase{"HexSuffixBeyond32Bits", "Image 0 Thru 10 At 100000001h",
                  "Invalid checksum address: At 100000001h"},
        RangeCase{"BinaryBeyond32Bits", "Image 0 Thru 10 At 0b100000000000000000000000000000001",
                  "Invalid checksum address: At 0b100000000000000000000000000000001"},
        RangeCase{"LeadingZerosFit", "Image 0000000000001 Thru 0x0000000010 At 00000000000000000000000000000000001b",
                  ""},
        RangeCase{"LargestDecimalIsNotWrapped", "Image 0 Thru 10 At 4294967295", "Invalid checksum address: At -1"}),
    [](const testing::TestParamInfo<RangeCase>& info) { return info.param.name; });

TEST(ZulYaccInfoBlock, EmptyImageFailsTheRangeCheck)
{
    // With no bytes even address 0 lies outside the image, so Image 0 is refused first.
    ScriptBuilderRecorder builder(0);
    EXPECT_EQ(builder.Parse(InfoScript("$a 1 byte", "Image 0 Thru EOF At 0")),
              "Invalid checksum address: Image 0 ");
}

TEST(ZulYaccStructure, FieldsAndLayoutStatementsCallTheLayoutInOrder)
{
    ScriptBuilderRecorder builder(64);
    // Positions count in bits: $a covers 0 to 15 and $b 16 to 18. ALIGN moves to bit 24, SKIP 1
    // byte to bit 32 and SKIP 5 bits to bit 37, so $c starts in byte 4.
    ASSERT_EQ(builder.Parse(InfoScript("$a 2 bytes\n$b 3 bits\nALIGN\nSKIP 1 byte\nSKIP 5 bits\n"
                                       "$c 1 byte",
                                       "Image 0 Thru 1 At 2")),
              "");
    EXPECT_EQ(builder.calls,
              (Calls{"Bios($a,2,none)", "Bios($b,none,3)", "Align()", "Skip(1,none)",
                     "Skip(none,5)", "Bios($c,1,none)", "Checksum(0,1,2,)"}));
    EXPECT_EQ(builder.layout.GetSymbolAddress("$c"), 4u);
}

TEST(ZulYaccStructure, IndirectForms)
{
    ScriptBuilderRecorder builder(64);
    // Each pointer field names its pointer symbol, then a size symbol or a literal size, with an
    // optional Offset in bytes or bits. A literal size leaves the size symbol empty in the log, as
    // in Indirect($p4,$q,,2,none,none).
    ASSERT_EQ(builder.Parse(InfoScript("$q 2 bytes $n 1 byte\n"
                                       "$p1 , $q , $n\n"
                                       "$p2 , $q , $n , Offset 2 bytes\n"
                                       "$p3 , $q , $n ,\n  Offset 4 bits\n"
                                       "$p4 , $q , 2 bytes\n"
                                       "$p5 , $q , 2 bytes , Offset 1 byte\n"
                                       "$p6 , $q , 2 bytes , Offset 3 bits",
                                       "Image 0 Thru 1 At 2")),
              "");
    EXPECT_EQ(builder.calls,
              (Calls{"Bios($q,2,none)", "Bios($n,1,none)",
                     "Indirect($p1,$q,$n,none,none,none)", "Indirect($p2,$q,$n,none,2,none)",
                     "Indirect($p3,$q,$n,none,none,4)", "Indirect($p4,$q,,2,none,none)",
                     "Indirect($p5,$q,,2,1,none)", "Indirect($p6,$q,,2,none,3)",
                     "Checksum(0,1,2,)"}));
}

TEST(ZulYaccStructure, FindMovesThePositionBehindTheText)
{
    ScriptBuilderRecorder builder;
    std::vector<std::uint8_t> bytes(0x20, 0);
    // The text abc sits at 0x10, so the position after it, and $x, is 0x13. The adjacent strings
    // "ab" "c" are joined into one search text.
    bytes[0x10] = 'a', bytes[0x11] = 'b', bytes[0x12] = 'c';
    builder.SetImage(bytes);
    ASSERT_EQ(builder.Parse(InfoScript("Find \"ab\" \"c\" $x 1 byte", "Image 0 Thru 1 At 2")), "");
    EXPECT_EQ(builder.calls.front(), "Find(abc)");
    EXPECT_EQ(builder.layout.GetSymbolAddress("$x"), 0x13u);

    // This image is all zero bytes and holds no zz, so the search fails with this description.
    ScriptBuilderRecorder missing;
    EXPECT_EQ(missing.Parse(InfoScript("Find \"zz\"", "Image 0 Thru 1 At 2")),
              "String zz not found in data file");
}

TEST(ZulYaccStructure, FindPtrRefForms)
{
    ScriptBuilderRecorder builder;
    std::vector<std::uint8_t> bytes(0x40, 0);
    bytes[0x20] = 0x12, bytes[0x21] = 0x34, bytes[0x22] = 0x56;
    bytes[0x30] = 'P', bytes[0x31] = 'T';
    bytes[0] = 0x04; // $q: the pointer
    builder.SetImage(bytes);
    ASSERT_EQ(builder.Parse(InfoScript("$q 1 byte\n"
                                       "Find_Ptr_Ref 0x1234, 0x56\n$a , $q , 1 byte\n"
                                       "Find_Ptr_Ref \"PT\"\n$b , $q , 1 byte\n"
                                       "Find_Ptr_Ref Reset\n$c , $q , 1 byte",
                                       "Image 0 Thru 1 At 2")),
              "");
    // After Bios($q) at index 0, calls alternates between PointerBase and Indirect, and the
    // numbers are logged in decimal.
    EXPECT_EQ(builder.calls[1], "PointerBase(4660 86)");
    EXPECT_EQ(builder.calls[3], "PointerBase(PT)");
    EXPECT_EQ(builder.calls[5], "PointerBase(none)");
    // $q holds 4. With the bytes 12 34 56 starting at 0x20, $a is 0x24, and with PT at 0x30, $b is
    // 0x34. After Reset no base is added, so $c is 4.
    EXPECT_EQ(builder.layout.GetSymbolAddress("$a"), 0x24u);
    EXPECT_EQ(builder.layout.GetSymbolAddress("$b"), 0x34u);
    EXPECT_EQ(builder.layout.GetSymbolAddress("$c"), 0x04u);
}

TEST(ZulYaccStructure, NumberLiteralsAndEof)
{
    ScriptBuilderRecorder builder(20);
    // 0x2 and 0b11 use prefixes, and 0Ah and 101b use suffixes, giving 2, 3, 10 and 5. EOF is 19
    // for this 20-byte image.
    ASSERT_EQ(builder.Parse(InfoScript("$a 10 bits $b 0x2 bytes $c 0b11 bits $d 0Ah bits "
                                       "$e 101b bits SKIP EOF bits",
                                       "Image 0 Thru 1 At 2")),
              "");
    EXPECT_EQ(builder.calls,
              (Calls{"Bios($a,none,10)", "Bios($b,2,none)", "Bios($c,none,3)",
                     "Bios($d,none,10)", "Bios($e,none,5)", "Skip(none,19)",
                     "Checksum(0,1,2,)"}));
}

TEST(ZulYaccStructure, DuplicateSymbolEndsTheParse)
{
    ScriptBuilderRecorder builder;
    // The second $a is refused with the layout's message, and the parse stops there.
    EXPECT_EQ(builder.Parse(InfoScript("$a 1 byte $a 1 byte", "Image 0 Thru 1 At 2")),
              "Symbol $a already exists in table");
}

TEST(ZulYaccStructure, ConditionsSeeTheFieldsAboveThem)
{
    ScriptBuilderRecorder builder;
    std::vector<std::uint8_t> bytes(16, 0);
    bytes[0] = 2;
    builder.SetImage(bytes);
    // The condition reads $v from the image, where byte 0 is 2, so only the #if branch reaches the
    // layout and $other is never defined.
    ASSERT_EQ(builder.Parse("StructDef\n$v 1 byte\n#if $v == 2\n$two 1 byte\n#else\n"
                            "$other 1 byte\n#endif\nEndStruct\n"
                            "BeginInfoBlock Image 0 Thru 1 At 2 EndInfoBlock\n"
                            "Page \"P\" Title \"T\" EndPage"),
              "");
    EXPECT_EQ(builder.calls, (Calls{"Bios($v,1,none)", "Bios($two,1,none)", "Checksum(0,1,2,)"}));
}

TEST(ZulYaccLists, ListsStandBetweenStructureAndInfoBlock)
{
    ScriptBuilderRecorder builder;
    // Lists must come after EndStruct and before BeginInfoBlock, as ListAfterInfoBlockBegins
    // shows. calls[0] is Bios($a), and adjacent choice strings join, so 0x10, "a" "b" logs 16=ab.
    ASSERT_EQ(builder.Parse("StructDef $a 1 byte EndStruct\n"
                            "List &onoff Selection 0, \"Off\" Selection 1, \"On\" EndList\n"
                            "List &one Selection 0x10, \"a\" \"b\" EndList\n"
                            "BeginInfoBlock Image 0 Thru 1 At 2 EndInfoBlock\n"
                            "Page \"P\" Combo $a, \"A\", &onoff EndPage"),
              "");
    EXPECT_EQ(builder.calls[1], "List(&onoff,0=Off,1=On)");
    EXPECT_EQ(builder.calls[2], "List(&one,16=ab)");
    // The list was passed on into the layout's list table under its own name.
    EXPECT_EQ(builder.layout.GetListTable().GetEntry("&one").GetName(), "&one");
}

TEST(ZulYaccFile, MissingFileFails)
{
    ScriptBuilderRecorder builder;
    ZulYacc parser(builder);
    const std::string path = (std::filesystem::temp_directory_path() / "zul-no-such-script.zsf").string();
    try {
        // This Parse takes a file path, unlike the ParseText that the builder's Parse uses.
        parser.Parse(path);
        FAIL() << "parsed a missing file";
    } catch (const Except_Base& e) {
        EXPECT_EQ(std::string(e.GetDescription()), "Could not open file " + path);
        EXPECT_STREQ(e.GetName(), "File read error");
    }
    // The file error comes before any line is read, so the error line stays 0.
    EXPECT_EQ(parser.GetErrorLine(), 0);
}

TEST(ZulYaccFile, ParsesAScriptFile)
{
    // The process id makes the file name differ between test processes running at once.
    const auto path = std::filesystem::temp_directory_path() /
                      ("zul-script-" + std::to_string(::getpid()) + ".zsf");
    {
        std::ofstream out(path, std::ios::binary);
        // Windows line ends in the file must parse the same as plain ones.
        out << "StructDef\r\n$a 1 byte\r\nEndStruct\r\nBeginInfoBlock Image 0 Thru EOF At 5 "
               "EndInfoBlock\r\nPage \"P\"\r\nTitle \"T\"\r\nEndPage";
    }
    ScriptBuilderRecorder builder(6);
    ZulYacc parser(builder);
    EXPECT_NO_THROW(parser.Parse(path.string()));
    // EXPECT_NO_THROW does not end the test, so the file is removed even when parsing throws.
    std::filesystem::remove(path);
    EXPECT_EQ(builder.pages, (Calls{"Page(P)[Title(T)][none]{none}"}));
}

} // namespace
