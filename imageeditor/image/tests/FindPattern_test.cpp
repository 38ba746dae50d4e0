/*
 * Tests FindPattern, which searches a byte buffer from a start offset and returns the first
 * matching offset or PatternNotFound. It also tests the BinaryData FindText and FindBytes calls,
 * which return matches as addresses.
 */
#include "imageeditor/image/FindPattern.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "BinaryDataTestSupport.h"

namespace {

// Passes the string's full size as the image size and the pattern's size as its length, so either
// may hold any bytes.
std::uint32_t Find(const std::string& image, const std::string& pattern, std::uint32_t start = 0)
{
    return FindPattern(reinterpret_cast<const std::uint8_t*>(image.data()), start,
                       std::uint32_t(image.size()),
                       reinterpret_cast<const std::uint8_t*>(pattern.data()),
                       std::uint32_t(pattern.size()));
}

TEST(FindPattern, Cases)
{
    struct Case {
        const char* image;
        const char* pattern;
        std::uint32_t start;
        std::uint32_t found;
    };
    // An empty pattern, a start past the last possible match, and a pattern longer than the image
    // each give PatternNotFound. "aabaaab" fails at offset 0 on the sixth byte of "aabaabaaab" and
    // must still be found at 3.
    const Case cases[] = {
        {"AAAB", "AAB", 0, 1},
        {"AAAB", "", 0, PatternNotFound},
        {"AAAB", "B", 0, 3},
        {"AAAB", "A", 1, 1},
        {"AAAB", "A", 3, PatternNotFound},
        {"AAAB", "A", 9, PatternNotFound},
        {"AAAB", "AAAB", 0, 0},
        {"AAAB", "AAABA", 0, PatternNotFound},
        {"ABABABC", "ABABC", 0, 2},
        {"ABCABD ABCABCABD", "ABCABD", 1, 10},
        {"xx$VBT yy", "$VBT", 0, 2},
        {"xx$VBT yy", "$VBT", 3, PatternNotFound},
        {"aabaabaaab", "aabaaab", 0, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Find(c.image, c.pattern, c.start), c.found) << c.image << " / " << c.pattern;
}

TEST(FindPattern, AgreesWithNaiveSearchOverSmallAlphabet)
{
    // A fixed seed keeps the 300 cases the same on every run. The two-letter alphabet makes
    // partial matches common, and std::string::find serves as the reference.
    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round) {
        std::string image(1 + random() % 60, 'a');
        for (char& ch : image)
            ch = char('a' + random() % 2);
        std::string pattern(1 + random() % 6, 'a');
        for (char& ch : pattern)
            ch = char('a' + random() % 2);
        std::uint32_t start = std::uint32_t(random() % 8);
        std::size_t expected = image.find(pattern, start);
        EXPECT_EQ(Find(image, pattern, start),
                  expected == std::string::npos ? PatternNotFound : std::uint32_t(expected))
            << image << " / " << pattern << " from " << start;
    }
}

TEST(BinaryDataFind, TextAndBytesGiveOffsetsAsAddresses)
{
    BinaryData image;
    // Built from a C string, bytes holds only "AAAB". With size()+1, the image gets those four
    // bytes plus the terminating zero.
    const std::string bytes = "AAAB\0$VBT";
    image.Assign({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size() + 1});
    EXPECT_EQ(image.FindText("AAB", Raw(0, 0)), Raw(1, 0));
    EXPECT_EQ(image.FindText("", Raw(0, 0)).byte, 0xFFFFFFFFu);
    EXPECT_EQ(image.FindText("$VBT", Raw(0, 0)).byte, PatternNotFound) << "stops at the zero";
    const std::uint8_t pattern[] = {'B', 0};
    // The two-byte pattern of B and zero matches the last letter together with the terminator, at
    // byte 3.
    EXPECT_EQ(image.FindBytes(pattern, 2, Raw(0, 0)), Raw(3, 0));
}

} // namespace
