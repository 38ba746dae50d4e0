/*
 * Checks that fill_hcrc_point turns an hCRC result word into a test point for mode 0x111. The
 * expected value stays 1, the width stays 2 and the actual value is the result word. The result
 * word chooses pass or fail and one of three additional texts.
 */
#include "diagnostics/checks/HcrcPoint.h"
#include "testsupport/CaseName.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct point_case {
    std::uint16_t r;
    bool pass;
    const char* additional;
};

class HcrcPoint : public ::testing::TestWithParam<point_case> {};

TEST_P(HcrcPoint, FilledFromTheResult)
{
    TestPoint point{};
    fill_hcrc_point(point, GetParam().r, 0x111);
    EXPECT_EQ(point.correct, 1u);
    EXPECT_EQ(point.actual, GetParam().r);
    EXPECT_EQ(point.width, 2);
    EXPECT_EQ(point.pass != 0, GetParam().pass);
    EXPECT_STREQ(point.description, "hCRC check of display image");
    EXPECT_STREQ(point.additional, GetParam().additional);
}

// Only 0x0001 and 0x00E1 pass; 0x0002 and 0x0003 get texts of their own. Each case is named from
// its result, for example Result0x00E1.
INSTANTIATE_TEST_SUITE_P(
    Results, HcrcPoint,
    ::testing::Values(point_case{0x0001, true, "Video mode 0x111"}, point_case{0x0040, false, "Video mode 0x111"},
                      point_case{0x0600, false, "Video mode 0x111"}, point_case{0x0200, false, "Video mode 0x111"},
                      point_case{0x0002, false, "hCRC not supported for video mode 0x111"},
                      point_case{0x0003, false, "Unknown hCRC result for video mode 0x111"},
                      point_case{0x00E1, true, "Video mode 0x111"}),
    [](const auto& info) { return "Result0x" + case_name::hex(info.param.r, 4); });

} // namespace
