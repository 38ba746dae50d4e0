/*
 * Checks ScriptLayout, which places script fields in a BinaryData image. Placed fields take the
 * running bit position. Indirect fields are found anew on each lookup, through a pointer field, a
 * pointer base and offsets. The fixture builds a zeroed 0x400-byte image with "abc" at 0x10,
 * "PTRS" at 0x40 and the bytes 12 34 00 at 0x80 as targets for searches and pointer bases. Lookup
 * goes through the indirect table, which also answers for placed fields; Position reads the placed
 * table's running position.
 */
#include "imageeditor/image/ScriptLayout.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "BinaryDataTestSupport.h"

namespace {

using std::nullopt;

class ScriptLayoutTest : public ::testing::Test {
protected:
    // image is declared before layout, so it is constructed first and exists when layout is built
    // from it; its bytes are assigned only afterwards.
    ScriptLayoutTest() : layout(image)
    {
        std::vector<std::uint8_t> bytes(0x400, 0);
        std::memcpy(&bytes[0x10], "abc", 3);
        std::memcpy(&bytes[0x40], "PTRS", 4);
        const std::uint8_t pattern[] = {0x12, 0x34, 0x00};
        std::memcpy(&bytes[0x80], pattern, 3);
        image.Assign(bytes);
    }

    void Put16(std::uint32_t at, std::uint32_t value)
    {
        // Writes value into the two bytes starting at the byte offset at; the second Raw gives the
        // field's width.
        image.SetDWORD(Raw(at, 0), Raw(2, 0), value);
    }

    FieldPlace Lookup(const char* name) { return layout.GetIndirectTable().GetEntry(name); }
    const BitAddress& Position() { return layout.GetBiosTable().GetPosition(); }

    BinaryData image;
    ScriptLayout layout;
};

TEST_F(ScriptLayoutTest, PlacedFieldsFollowTheRunningPosition)
{
    struct Step {
        const char* name;
        std::optional<std::int32_t> bytes, bits;
        BitAddress location, size;
    };
    // The position advances by each size in bits. $a's 2 bytes end at 2.0 and $b's 3 bits at 2.3.
    // $c's byte is not aligned first, so it ends at 3.3. $d's 13 bits (1 byte 5 bits) end at 3.3 +
    // 1.5 = 5.0.
    const Step steps[] = {
        {"$a", 2, nullopt, Raw(0, 0), Raw(2, 0)},
        {"$b", nullopt, 3, Raw(2, 0), Raw(0, 3)},
        {"$c", 1, nullopt, Raw(2, 3), Raw(1, 0)},
        {"$d", nullopt, 13, Raw(3, 3), Raw(1, 5)},
    };
    for (const Step& s : steps) {
        layout.AddBiosSymbol(s.name, s.bytes, s.bits);
        FieldPlace place = Lookup(s.name);
        EXPECT_EQ(place.location, s.location) << s.name;
        EXPECT_EQ(place.size, s.size) << s.name;
    }
    EXPECT_EQ(Position(), Raw(5, 0));
}

TEST_F(ScriptLayoutTest, AlignAndSkipMoveThePosition)
{
    layout.AddBiosSymbol("$a", 2, nullopt);
    layout.AddBiosSymbol("$b", nullopt, 3);
    layout.AddBiosSymbol("$c", 1, nullopt);
    EXPECT_EQ(Position(), Raw(3, 3));
    layout.AlignPosition();
    EXPECT_EQ(Position(), Raw(4, 0));
    layout.AlignPosition();
    EXPECT_EQ(Position(), Raw(4, 0)) << "a whole-byte position stays";
    // From 0.6, skipping 3 bits carries into the next byte: 6 + 3 = 9 bits, which is 1.1.
    layout.GetBiosTable().SetPosition(Raw(0, 6));
    layout.SkipPosition(nullopt, 3);
    EXPECT_EQ(Position(), Raw(1, 1));
    layout.SkipPosition(2, nullopt);
    EXPECT_EQ(Position(), Raw(3, 1));
    EXPECT_EQ(layout.GetBiosTable().GetCount(), 3u) << "SKIP defines nothing";
}

TEST_F(ScriptLayoutTest, DuplicateNamesAreRefusedWithoutMovingThePosition)
{
    layout.AddBiosSymbol("$a", 2, nullopt);
    Raised r = RaisedBy([&] { layout.AddBiosSymbol("$a", 1, nullopt); });
    EXPECT_EQ(r.name, "Duplicate Symbol");
    EXPECT_EQ(r.source, "SymbolTable::AddEntry");
    EXPECT_EQ(r.description, "Symbol $a already exists in table");
    // The refused duplicate leaves the position at 2.0, so the differently cased $A is placed
    // there.
    EXPECT_EQ(Position(), Raw(2, 0));
    layout.AddBiosSymbol("$A", 1, nullopt);
    EXPECT_EQ(Lookup("$A").location, Raw(2, 0)) << "names keep their case";

    layout.AddIndirectSymbol("$i", "$a", "", 1, nullopt, nullopt);
    r = RaisedBy([&] { layout.AddIndirectSymbol("$i", "$a", "", 2, nullopt, nullopt); });
    EXPECT_EQ(r.description, "Symbol $i already exists in table");
}

TEST_F(ScriptLayoutTest, MissingSymbolsAreNamed)
{
    // FAIL is reached only if Lookup returns instead of raising.
    try {
        (void)Lookup("$nope");
        FAIL();
    } catch (const Except_MissingSymbol& e) {
        EXPECT_STREQ(e.GetName(), "Missing Symbol");
        EXPECT_STREQ(e.GetSource(), "SymTable::GetEntry");
        EXPECT_STREQ(e.GetDescription(), " $nope : Unable to find symbol.");
    }
}

TEST_F(ScriptLayoutTest, IndirectFieldsFollowPointersAndBases)
{
    // $p is defined under base 0, before the base moves to "PTRS" at 0x40, and it still reads
    // 0x100 below. So each indirect field keeps the base that was in force when it was defined.
    layout.SetPointerBase(nullopt, nullopt);
    layout.AddBiosSymbol("$q", 2, nullopt);
    layout.AddBiosSymbol("$n", 1, nullopt);
    Put16(0, 0x0100);
    image.SetDWORD(Raw(2, 0), Raw(1, 0), 3);
    layout.AddIndirectSymbol("$p", "$q", "", 2, nullopt, nullopt);
    layout.SetPointerBase(std::string_view("PTRS"), nullopt);
    EXPECT_EQ(layout.GetIndirectTable().GetPointerBase(), Raw(0x40, 0));
    layout.AddIndirectSymbol("$p2", "$q", "", 2, nullopt, nullopt);
    layout.AddIndirectSymbol("$s", "$q", "$n", nullopt, nullopt, 4);
    layout.AddIndirectSymbol("$o", "$q", "", 1, 2, 9);

    struct Case {
        const char* name;
        BitAddress location, size;
    };
    // $q holds 0x100 and $n holds 3. $p2 lies at 0x100 + 0x40 = 0x140. $s adds 4 bits and takes
    // its 3-byte size from $n. $o adds 2 bytes and 9 bits: 0x142 + 1.1 = 0x143.1.
    const Case cases[] = {
        {"$p", Raw(0x100, 0), Raw(2, 0)},
        {"$p2", Raw(0x140, 0), Raw(2, 0)},
        {"$s", Raw(0x140, 4), Raw(3, 0)},
        {"$o", Raw(0x143, 1), Raw(1, 0)},
    };
    for (const Case& c : cases) {
        FieldPlace place = Lookup(c.name);
        EXPECT_EQ(place.location, c.location) << c.name;
        EXPECT_EQ(place.size, c.size) << c.name;
    }
    // Located anew on every use: a changed pointer moves the field.
    Put16(0, 0x0200);
    EXPECT_EQ(Lookup("$p").location, Raw(0x200, 0));
    EXPECT_EQ(layout.GetIndirectTable().Find("$p")->GetRefCount(), 1) << "lookup released";
}

TEST_F(ScriptLayoutTest, IndirectOverPlacedAndPointersMustBePlaced)
{
    layout.AddBiosSymbol("$q", 2, nullopt);
    Put16(0, 0x30);
    layout.AddBiosSymbol("$x", 1, nullopt);
    layout.AddIndirectSymbol("$x", "$q", "", 1, nullopt, nullopt);
    // Where a name is both placed and indirect, Lookup gives the indirect place, 0x30 read from
    // $q, while the placed table keeps its own entry at 2.0.
    EXPECT_EQ(Lookup("$x").location, Raw(0x30, 0));
    EXPECT_EQ(layout.GetBiosTable().GetEntry("$x").location, Raw(2, 0));

    // A pointer symbol is looked up among the placed fields only.
    layout.AddIndirectSymbol("$y", "$x", "", 1, nullopt, nullopt);
    EXPECT_EQ(Lookup("$y").location, Raw(0, 0)) << "the placed $x holds the pointer";
    layout.AddIndirectSymbol("$w", "$y", "", 1, nullopt, nullopt);
    // $w's pointer $y is an indirect field only, so it is not found among the placed fields.
    EXPECT_EQ(RaisedBy([&] { (void)Lookup("$w"); }).description, " $y : Unable to find symbol.");
    layout.AddIndirectSymbol("$z", "$q", "$undefined", nullopt, nullopt, nullopt);
    EXPECT_EQ(RaisedBy([&] { (void)Lookup("$z"); }).description,
              " $undefined : Unable to find symbol.");
    layout.AddIndirectSymbol("$e", "$q", "", nullopt, nullopt, nullopt);
    EXPECT_EQ(Lookup("$e").size, Raw(0, 0)) << "neither size nor size symbol";
}

TEST_F(ScriptLayoutTest, IndirectLocationsAndSizesStayInsideTheImage)
{
    layout.AddBiosSymbol("$q", 4, nullopt);
    layout.AddBiosSymbol("$n", 4, nullopt);
    layout.AddIndirectSymbol("$p", "$q", "$n", nullopt, 0x7FFFFFFF, 9);
    layout.AddIndirectSymbol("$r", "$q", "$n", nullopt, nullopt, nullopt);
    image.SetDWORD(Raw(0, 0), Raw(4, 0), 0x80000000u);
    image.SetDWORD(Raw(4, 0), Raw(4, 0), 4);
    // 0x80000000 + 0x7FFFFFFF + 1 wraps to 0 in 32 bits: refused, not read at offset 0.
    Raised r = RaisedBy([&] { (void)Lookup("$p"); });
    EXPECT_EQ(r.kind, "InvalidAddr");
    EXPECT_EQ(r.description, "Address exceeds binary image boundries, 400");
    image.SetDWORD(Raw(0, 0), Raw(4, 0), 0x10);
    // A size of 0xFFFFFFFF read from $n is larger than the image and raises InvalidSize.
    image.SetDWORD(Raw(4, 0), Raw(4, 0), 0xFFFFFFFFu);
    r = RaisedBy([&] { (void)Lookup("$r"); });
    EXPECT_EQ(r.kind, "InvalidSize");
    image.SetDWORD(Raw(4, 0), Raw(4, 0), 0x400);
    // Here the field starts at 0x10, so the accepted size is compared with the image size, not
    // with where the field would end.
    EXPECT_EQ(Lookup("$r").size, Raw(0x400, 0)) << "the whole image is still a size";
}

TEST_F(ScriptLayoutTest, PointerBaseFromTextsAndNumbers)
{
    const std::int32_t numbers[] = {0x1234, 0x00};
    // The pattern 12 34 00 built from {0x1234, 0x00} is found at 0x80. A text that is not found
    // leaves the base at 0, and a found text gives its first byte.
    layout.SetPointerBase(nullopt, std::span<const std::int32_t>(numbers));
    EXPECT_EQ(layout.GetIndirectTable().GetPointerBase(), Raw(0x80, 0));
    layout.SetPointerBase(std::string_view("absent"), nullopt);
    EXPECT_EQ(layout.GetIndirectTable().GetPointerBase(), Raw(0, 0));
    layout.SetPointerBase(std::string_view("abc"), nullopt);
    EXPECT_EQ(layout.GetIndirectTable().GetPointerBase(), Raw(0x10, 0)) << "start of the text";
    layout.SetPointerBase(nullopt, nullopt);
    EXPECT_EQ(layout.GetIndirectTable().GetPointerBase(), Raw(0, 0));

    struct Case {
        std::vector<std::int32_t> numbers;
        std::vector<std::uint8_t> pattern;
    };
    // Each number gives its bytes most significant first, with leading zero bytes dropped. So
    // 0x120000 keeps its trailing zeros as 12 00 00, zero alone gives one 00 byte, and -1 keeps
    // all four FF bytes.
    const Case cases[] = {
        {{0x1234}, {0x12, 0x34}},
        {{0x12}, {0x12}},
        {{0}, {0x00}},
        {{0x120000}, {0x12, 0x00, 0x00}},
        {{-1, 0x1}, {0xFF, 0xFF, 0xFF, 0xFF, 0x01}},
        {{0x1234, 0x00}, {0x12, 0x34, 0x00}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScriptLayout::PointerPattern(c.numbers), c.pattern);
}

TEST_F(ScriptLayoutTest, FindMovesBehindTheText)
{
    layout.FindPosition("abc");
    // "abc" starts at 0x10, so the position lands at 0x10 + 3 = 0x13, just behind the text.
    EXPECT_EQ(Position(), Raw(0x13, 0));
    // The text goes into the description as given, "%s" included, and the failed search leaves the
    // position at 0x13.
    Raised r = RaisedBy([&] { layout.FindPosition("%s missing"); });
    EXPECT_EQ(r.name, "Can not find string");
    EXPECT_EQ(r.source, "ZulYacc::Parse");
    EXPECT_EQ(r.description, "String %s missing not found in data file");
    EXPECT_EQ(Position(), Raw(0x13, 0));
}

TEST_F(ScriptLayoutTest, ConditionsReadFieldsOrFailNamingTheSymbol)
{
    layout.AddBiosSymbol("$v", 2, nullopt);
    layout.AddBiosSymbol("$wide", 5, nullopt);
    // $outside starts at 0x3FF, so its 2 bytes reach 0x401, past the end of the 0x400-byte image.
    layout.GetBiosTable().SetPosition(Raw(0x3FF, 0));
    layout.AddBiosSymbol("$outside", 2, nullopt);
    Put16(0, 0xBEEF);
    EXPECT_EQ(layout.EvaluateSymbol("$v"), 0xBEEFu);
    // An address needs no read, so $wide's offset 2 comes back even though its value cannot be
    // read.
    EXPECT_EQ(layout.GetSymbolAddress("$wide"), 2u);
    // $wide's 5 bytes exceed the 32-bit result, $outside cannot be read whole, and $undefined has
    // no entry; all three give the same script error naming the symbol.
    for (const char* name : {"$wide", "$outside", "$undefined"}) {
        Raised r = RaisedBy([&] { (void)layout.EvaluateSymbol(name); });
        EXPECT_EQ(r.name, "Script Error: ");
        EXPECT_EQ(r.source, "ZulYacc::Parse");
        EXPECT_EQ(r.description, std::string("Conditional expression ") + name + " did not evaluate");
    }
    EXPECT_EQ(RaisedBy([&] { (void)layout.GetSymbolAddress("$undefined"); }).description,
              "Conditional expression $undefined did not evaluate");
}

TEST_F(ScriptLayoutTest, ReleaseScriptEmptiesTablesButKeepsThePointerBase)
{
    layout.SetPointerBase(std::string_view("PTRS"), nullopt);
    layout.AddBiosSymbol("$a", 3, nullopt);
    layout.AddIndirectSymbol("$i", "$a", "", 1, nullopt, nullopt);
    // ReleaseScript clears both tables and the position but keeps the pointer base, so the next
    // script's first field starts again at 0.
    layout.ReleaseScript();
    EXPECT_EQ(layout.GetBiosTable().GetCount(), 0u);
    EXPECT_EQ(layout.GetIndirectTable().GetCount(), 0u);
    EXPECT_EQ(Position(), Raw(0, 0));
    EXPECT_EQ(layout.GetIndirectTable().GetPointerBase(), Raw(0x40, 0));
    layout.AddBiosSymbol("$a", 1, nullopt);
    EXPECT_EQ(Lookup("$a").location, Raw(0, 0));
}

} // namespace
