#include "diagnostics/framework/FrameworkPlatform.h"
#include "diagnostics/framework/TitleBlock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// test_family reads this on every call, so a test can change the family between two lines without
// installing the platform again.
std::uint32_t family_for_test = 0;
std::uint32_t test_family() { return family_for_test; }

class TitleBlockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        family_for_test = 0;
        // Only the family callback is given; the other two hooks stay null.
        set_framework_platform({test_family, nullptr, nullptr});
    }
    void TearDown() override { reset_framework_platform(); }

    static std::string line(int number)
    {
        char buffer[TITLE_LINE_SIZE];
        format_title_line(number, buffer, sizeof buffer);
        return buffer;
    }
};

// The column where a centred text begins, or npos.
std::size_t text_column(const std::string& line, const char* text) { return line.find(text); }

} // namespace

TEST_F(TitleBlockTest, LineZeroIs77HashesAndTheNewline)
{
    EXPECT_EQ(line(0), std::string(77, '#') + "\n");
}

TEST_F(TitleBlockTest, FramedLinesHave78ColumnsAndTheNewlineAtColumn78)
{
    // Framed lines are 79 characters: "##" at columns 0–1 and 75–76, a space at 77 and the newline
    // at 78.
    for (int number = 1; number <= 4; ++number) {
        const std::string text = line(number);
        ASSERT_EQ(text.size(), 79u) << number;
        EXPECT_EQ(text.substr(0, 2), "##") << number;
        EXPECT_EQ(text.substr(75, 2), "##") << number;
        EXPECT_EQ(text[77], ' ') << number;
        EXPECT_EQ(text[78], '\n') << number;
    }
}

TEST_F(TitleBlockTest, TextIsCentredOnColumn38)
{
    // A text of length n starts at 38 - n/2 with integer division: "Tessarine" has 9 characters,
    // so it starts at 38 - 4 = 34.
    EXPECT_EQ(text_column(line(2), "Tessarine"), 34u);
    EXPECT_EQ(text_column(line(3), "Version 3.0.1"), 32u); // 38 - 13/2
    const std::string notice = line(4);
    EXPECT_EQ(text_column(notice, TITLE_NOTICE), 38 - std::strlen(TITLE_NOTICE) / 2);
}

TEST_F(TitleBlockTest, LineOneNamesThePlatformOfTheHostBridgeFamily)
{
    struct Case {
        std::uint32_t family;
        const char* name;
    } cases[] = {
        {0x40000, "Mobile Quarn(R) Brennock Chipset Family"},
        {0x20000, "Quarn (R) Brennock Chipset Family"},
        {0x80000, "Dunmere Platfrom"},
        {0x2000, "Unknown Platform"},
        {0, "Unknown Platform"},
    };
    // Here both 0x2000 and 0 give "Unknown Platform", so a family code alone does not guarantee a
    // named platform.
    for (const Case& c : cases) {
        family_for_test = c.family;
        const std::string text = line(1);
        EXPECT_EQ(text_column(text, c.name), 38 - std::strlen(c.name) / 2) << c.name;
    }
}

TEST_F(TitleBlockTest, SmallBuffersAreCutAndBadArgumentsLeaveNothing)
{
    char small[10];
    std::memset(small, 'x', sizeof small);
    // A 10-byte buffer keeps 9 hashes and the terminator, so a long line is cut rather than
    // written past the size.
    format_title_line(0, small, sizeof small);
    EXPECT_EQ(std::string(small), std::string(9, '#'));

    char guard[TITLE_LINE_SIZE + 4];
    std::memset(guard, 'x', sizeof guard);
    // The size passed is TITLE_LINE_SIZE, so the four extra guard bytes show whether anything is
    // written beyond it for the out-of-range number 7.
    format_title_line(7, guard, TITLE_LINE_SIZE);
    EXPECT_EQ(guard[0], '\0');
    EXPECT_EQ(guard[TITLE_LINE_SIZE - 1], '\0');
    EXPECT_EQ(guard[TITLE_LINE_SIZE], 'x'); // nothing beyond the size given

    // A null buffer and a zero size both return without writing, so the guard byte stays 'x'.
    format_title_line(1, nullptr, 80); // does nothing
    format_title_line(1, guard, 0);
    EXPECT_EQ(guard[TITLE_LINE_SIZE], 'x');
}
