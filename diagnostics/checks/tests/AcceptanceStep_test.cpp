/*
 * Tests acceptance_step in mode 0x111 (640 x 480, 16-bit pixels) on the simulated PC. With
 * subjective off, the step waits the given time, which a user break ends early, and records 'y'.
 * With subjective on, it draws a three-row prompt box at the bottom of the screen and records the
 * key typed. run sets the keys, the mode and the option, and times the call. shows compares one 8
 * x 8 text cell of graphics memory with the font.
 */
#include "RenderFixture.h"

#include "diagnostics/platform/VideoBios.h"
#include "diagnostics/checks/AcceptanceStep.h"
#include "diagnostics/checks/ColourToPixel.h"
#include "diagnostics/checks/Font8x8.h"
#include "host/dos/Clock.h"
#include "host/dos/Memory.h"
#include "testsupport/CaseName.h"

#include <string>

namespace {

class AcceptanceStepTest : public RenderTest {
protected:
    // Runs the step in mode 0x111 (640 x 480) with the keys given; the point it filled.
    TestPoint run(const std::string& keys, std::uint32_t subjective, std::uint32_t wait_ms)
    {
        // Keys reach the simulated keyboard as a settings line. An empty string starts with no
        // settings.
        start(keys.empty() ? "" : "keyboard.keys = " + keys + "\n");
        EXPECT_EQ(set_display_mode(0x111), 1);
        g_options.subjective = subjective;
        TestPoint point{};
        point.poll_interval = 1;
        const std::uint32_t before = dos::clock_ms();
        acceptance_step(point, 640, 480, wait_ms);
        // This is the elapsed time of the step alone, in milliseconds.
        waited_ = dos::clock_ms() - before;
        return point;
    }

    // 1 when the cell at (column, row) shows `ch` in white on black.
    bool shows(int column, int row, unsigned char ch)
    {
        // Each row of the 640-pixel screen is 1280 bytes at 2 bytes a pixel.
        const std::uint32_t base = g_cmmgr().ApertureBase(), white = colour_to_pixel(0xFFFFFF, 16);
        for (int i = 0; i < 8; ++i)
            for (int p = 0; p < 8; ++p) {
                const std::uint32_t v = dos::peek16(base + (8 * row + i) * 1280 + (8 * column + p) * 2);
                // Bit 7 of a font row is the cell's leftmost pixel.
                const bool set = (FONT_8X8[ch][i] >> (7 - p)) & 1;
                if (v != (set ? white : 0u))
                    return false;
            }
        return true;
    }

    std::uint32_t waited_ = 0;
};

TEST_F(AcceptanceStepTest, SubjectiveOffAnswersYesAfterTheWait)
{
    const TestPoint p = run("", 0, 1500);
    EXPECT_NE(p.pass, 0);
    EXPECT_EQ(p.actual, std::uint32_t{'y'});
    EXPECT_EQ(p.correct, std::uint32_t{'n'});
    EXPECT_EQ(p.width, 1);
    EXPECT_STREQ(p.description, "User acceptance of displayed video image");
    EXPECT_GE(waited_, 1500u);
    EXPECT_LT(waited_, 1600u);
    EXPECT_FALSE(shows(40 - 12, 60 - 2, 'D'));   // no prompt
}

TEST_F(AcceptanceStepTest, SubjectiveOffWaitEndsAtABreak)
{
    const TestPoint p = run("^C", 0, 3000);
    // A ^C key ends a 3000 ms wait in under 100 ms, and the answer is still 'y'.
    EXPECT_LT(waited_, 100u);
    EXPECT_EQ(p.actual, std::uint32_t{'y'});
}

struct answer_case {
    const char* keys;
    std::uint32_t actual;
    bool pass;
};

class AcceptanceAnswers : public AcceptanceStepTest, public ::testing::WithParamInterface<answer_case> {};

TEST_P(AcceptanceAnswers, SubjectiveOnAsksAtTheBottomOfTheScreen)
{
    const answer_case c = GetParam();
    const TestPoint p = run(c.keys, 1, 3000);
    EXPECT_EQ(p.actual, c.actual);
    EXPECT_EQ(p.pass != 0, c.pass);
    EXPECT_EQ(p.correct, std::uint32_t{'n'});
    EXPECT_STREQ(p.description, "User acceptance of displayed video image");
    // The box starts at column 640 / 16 - 12 and row 480 / 8 - 3.
    const std::string text = " Display Correct? <y/n> ";
    for (int k = 0; k < 24; ++k) {
        EXPECT_TRUE(shows(28 + k, 57, ' ')) << k;
        EXPECT_TRUE(shows(28 + k, 58, static_cast<unsigned char>(text[k]))) << k;
        EXPECT_TRUE(shows(28 + k, 59, ' ')) << k;
    }
}

// "xn" shows that an 'x' does not end the prompt and the following 'n' does. The key string "\\s"
// records a space, which passes. A ^C records 255 and fails.
INSTANTIATE_TEST_SUITE_P(Keys, AcceptanceAnswers,
                         ::testing::Values(answer_case{"y", 'y', true}, answer_case{"N", 'n', false},
                                           answer_case{"xn", 'n', false}, answer_case{"\\s", ' ', true},
                                           // a user break at the prompt is no acceptance
                                           answer_case{"^C", 255, false}),
                         [](const auto& info) { return case_name::spelled(info.param.keys); });

} // namespace
