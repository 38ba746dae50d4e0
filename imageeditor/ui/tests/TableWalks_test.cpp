// How the table items cut their fields: cells of a column table and strings of a string table.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "imageeditor/ui/ColumnTableWalk.h"
#include "imageeditor/ui/StringTablePacking.h"
#include "scriptvalues/PhraseColumn.h"

namespace {

// One cell as the walk reports it: its row (counted from 1), its column, and its start and size as
// byte and bit parts. It copies TableCell into plain fields so that whole lists can be compared
// and printed by gtest.
struct Cell {
    int row, column;
    std::uint32_t atByte, atBit, sizeByte, sizeBit;
    bool operator==(const Cell&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Cell& c)
{
    return out << "(" << c.row << "," << c.column << " @" << c.atByte << "." << c.atBit << " " << c.sizeByte
               << "." << c.sizeBit << ")";
}

class ColumnTableWalkTest : public ::testing::Test {
protected:
    // Builds a column named "T" with the given byte and bit widths. A zero width passes null
    // instead of a constant, so the column has no part of that kind. Columns keep the order in
    // which they were added.
    void AddColumn(std::int32_t bytes, std::int32_t bits)
    {
        const PhraseIntConst byteCount(bytes), bitCount(bits);
        owned.push_back(std::make_unique<PhraseColumn>(Phrase_String("T"), bytes ? &byteCount : nullptr,
                                                       bits ? &bitCount : nullptr, 0));
    }
    // Walks the field that starts at `location` and is `size` long, over the columns added so far,
    // and records each cell in the order ForEachCell reports it.
    std::vector<Cell> Walk(BitAddress location, BitAddress size)
    {
        std::vector<const PhraseColumn*> columns;
        for (const auto& column : owned)
            columns.push_back(column.get());
        std::vector<Cell> cells;
        ColumnTableWalk({location, size}, columns).ForEachCell([&](const TableCell& c) {
            cells.push_back({c.row, c.column, c.at.byte, c.at.bit, c.size.byte, c.size.bit});
        });
        return cells;
    }

    std::vector<std::unique_ptr<PhraseColumn>> owned;
};

TEST_F(ColumnTableWalkTest, CellsOfBytesAndBitsAlternateUntilTheWholeBytesAreCovered)
{
    AddColumn(1, 0);
    AddColumn(0, 4);
    // The field covers bytes 10 to 13, and one row is 1 byte plus 4 bits. Row 1 runs from 10.0 to
    // 11.4 and row 2 from 11.4 to 13.0, which uses up the three bytes.
    EXPECT_EQ(Walk(BitAddress(10, 0), BitAddress(3, 0)),
              (std::vector<Cell>{{1, 0, 10, 0, 1, 0}, {1, 1, 11, 0, 0, 4}, {2, 0, 11, 4, 1, 0},
                                 {2, 1, 12, 4, 0, 4}}));
}

TEST_F(ColumnTableWalkTest, ACellReachingPastTheFieldIsCutToTheBytesLeft)
{
    AddColumn(2, 0);
    // Each row is 2 bytes wide and the field is 3 bytes, so row 2 starts at byte 2 and gets the 1
    // byte that is left.
    EXPECT_EQ(Walk(BitAddress(0, 0), BitAddress(3, 0)), (std::vector<Cell>{{1, 0, 0, 0, 2, 0}, {2, 0, 2, 0, 1, 0}}));
}

TEST_F(ColumnTableWalkTest, TheBitPartAtTheFieldsEndBelongsToNoCell)
{
    AddColumn(1, 0);
    // Five 1-byte rows fill bytes 0 to 4; the 2 bits behind them add no sixth cell.
    const auto cells = Walk(BitAddress(0, 0), BitAddress(5, 2));
    ASSERT_EQ(cells.size(), 5u);
    EXPECT_EQ(cells.back(), (Cell{5, 0, 4, 0, 1, 0}));
}

TEST_F(ColumnTableWalkTest, AColumnOfNoWidthEndsTheWalk)
{
    AddColumn(1, 0);
    AddColumn(0, 0);
    // Row 1 gets its 1-byte cell, then the zero-width column stops the walk, so no second row
    // starts.
    EXPECT_EQ(Walk(BitAddress(0, 0), BitAddress(4, 0)), (std::vector<Cell>{{1, 0, 0, 0, 1, 0}}));
}

TEST_F(ColumnTableWalkTest, BitWidthsOfEightOrMoreCountAsBytes)
{
    AddColumn(0, 12);
    // 12 bits are reported as 1 byte and 4 bits, and two such rows end exactly at 3.0.
    EXPECT_EQ(Walk(BitAddress(0, 0), BitAddress(3, 0)), (std::vector<Cell>{{1, 0, 0, 0, 1, 4}, {2, 0, 1, 4, 1, 4}}));
}

TEST(StringTablePackingTest, SplitReadsNoFurtherThanTheField)
{
    using StringTablePacking::Split;
    const std::vector<std::uint8_t> two = {'a', 0, 'b', 0};
    // In these expectations the second argument caps how many strings are taken. A cap of 3 over
    // two terminated strings still gives two, and a string without a NUL runs to the end of the
    // bytes.
    EXPECT_EQ(Split(two, 3), (std::vector<std::string>{"a", "b"}));
    const std::vector<std::uint8_t> unterminated = {'a', 'b', 'c', 'd'};
    EXPECT_EQ(Split(unterminated, 2), (std::vector<std::string>{"abcd"}));
    const std::vector<std::uint8_t> tail = {'a', 0, 'x', 'y'};
    EXPECT_EQ(Split(tail, 5), (std::vector<std::string>{"a", "xy"}));
    // A cap of 1 stops after "a", so "xy" is not read.
    EXPECT_EQ(Split(tail, 1), (std::vector<std::string>{"a"}));
    const std::vector<std::uint8_t> empty = {0, 0, 0};
    // Three NUL bytes with a cap of 2 give two empty strings.
    EXPECT_EQ(Split(empty, 2), (std::vector<std::string>{"", ""}));
}

TEST(StringTablePackingTest, PackFillsWithZerosOrRefuses)
{
    using StringTablePacking::Pack;
    std::size_t length = 0;
    // Each string is written with its NUL and zeros fill the rest of the 8 bytes; length receives
    // the 5 bytes the strings use.
    const auto packed = Pack({"ab", "c"}, 8, length);
    ASSERT_TRUE(packed);
    EXPECT_EQ(*packed, (std::vector<std::uint8_t>{'a', 'b', 0, 'c', 0, 0, 0, 0}));
    EXPECT_EQ(length, 5u);
    // "abc" and its NUL take exactly 4 bytes, while "abcd" needs 5 and is refused. "a", "b" and ""
    // need 2 + 2 + 1 = 5 bytes.
    EXPECT_TRUE(Pack({"abc"}, 4, length));
    EXPECT_FALSE(Pack({"abcd"}, 4, length));
    EXPECT_TRUE(Pack({"a", "b", ""}, 5, length));
    EXPECT_FALSE(Pack({"a", "b", ""}, 4, length));
}

} // namespace
