/*
 * Checks the clock filters against tables of memory, graphics and display clocks, and the text
 * checks against sample strings. Each table row runs through every predicate, and the failure
 * message names the inputs.
 */
#include "bandwidth/ClockFilters.h"
#include "bandwidth/TextChecks.h"

#include <gtest/gtest.h>

namespace {
// For platform seven, 667/400 allows only 320; 400/133 allows 200 and 133; 800/400 and 0/0 allow
// all three. A display clock of 400 is refused for every pair.
TEST(ClockFilters, PlatformSevenPairsItsDisplayClocksWithMemoryAndGraphicsClock)
{
    struct Case {
        int memory;
        int graphics;
        bool c320, c200, c133;
    } cases[] = {
        {667, 400, true, false, false}, {533, 400, true, false, false},  {667, 250, false, true, false},
        {533, 250, false, true, false}, {400, 200, false, true, false},  {400, 250, false, true, false},
        {400, 133, false, true, true},  {533, 166, false, true, true},   {800, 400, true, true, true},
        {0, 0, true, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DisplayClockAllowed(c.memory, c.graphics, 320), c.c320) << c.memory << "/" << c.graphics;
        EXPECT_EQ(DisplayClockAllowed(c.memory, c.graphics, 200), c.c200) << c.memory << "/" << c.graphics;
        EXPECT_EQ(DisplayClockAllowed(c.memory, c.graphics, 133), c.c133) << c.memory << "/" << c.graphics;
        EXPECT_FALSE(DisplayClockAllowed(c.memory, c.graphics, 400));
    }
}

// The arguments are platform, memory clock and graphics clock. Platform 9 with 800 MHz memory
// takes 533 but not 267 or 250. Platform 15 accepts any graphics clock, even 12345.
TEST(ClockFilters, GraphicsClocksByPlatformAndMemory)
{
    EXPECT_TRUE(GraphicsClockAllowed(7, 400, 250));
    EXPECT_FALSE(GraphicsClockAllowed(7, 400, 400));
    EXPECT_FALSE(GraphicsClockAllowed(7, 667, 133));
    EXPECT_TRUE(GraphicsClockAllowed(7, 533, 400));
    EXPECT_TRUE(GraphicsClockAllowed(9, 533, 267));
    EXPECT_FALSE(GraphicsClockAllowed(9, 800, 267));
    EXPECT_TRUE(GraphicsClockAllowed(9, 800, 533));
    EXPECT_FALSE(GraphicsClockAllowed(9, 800, 250));
    EXPECT_TRUE(GraphicsClockAllowed(15, 800, 12345));
}

// Digits with a dot count as a number, and so does "." alone, but not "-1". The empty string fails
// all three checks, and so do bytes above 0x7F, as digits and as letters.
TEST(TextChecks, NumbersDigitsAndLetters)
{
    struct Case {
        const char* text;
        bool number, digits, letters;
    } cases[] = {
        {"12", true, true, false},   {"12.5", true, false, false}, {".", true, false, false},
        {"", false, false, false},   {"12a", false, false, false}, {"pI", false, false, true},
        {"p ", false, false, false}, {"-1", false, false, false},  {"\xB2", false, false, false},
        {"\xE9t\xE9", false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsNumberText(c.text), c.number) << c.text;
        EXPECT_EQ(IsDigitText(c.text), c.digits) << c.text;
        EXPECT_EQ(IsLetterText(c.text), c.letters) << c.text;
    }
}
} // namespace
