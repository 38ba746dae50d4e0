/*
 * Runs the VESA mode-sequence and single-mode checks through run_row on a simulated PC whose mode
 * list comes from a configuration line. Each test judges the check by three traces: the machine's
 * record of every mode set, the log table's rows, and the value run_row returns. After each mode a
 * check sets, the record also holds the start mode 0x3, so tested_modes removes those entries to
 * leave the visiting order. Injected BIOS failures, a stuck register, scripted keys and a
 * scheduled SIGINT, together with the halt_on_error, subjective, delay and vesa_seq options,
 * choose which path is tested.
 */
#include "RenderFixture.h"

#include "diagnostics/platform/VbeServices.h"
#include "diagnostics/checks/VesaTests.h"
#include "host/dos/Memory.h"
#include "host/sim/VideoModes.h"

#include <csignal>
#include <vector>

namespace {

using Modes = std::vector<std::uint16_t>;

// Three modes that take part (0x111 < 0x112 < 0x113 listed out of order), one too small
// and one without support.
constexpr const char THREE_MODES[] =
    "video.modes = 112:640x480x24:9B,107:320x200x8:9B,111:640x480x16:9B,100:640x480x8:0,113:640x480x32:9B\n";

class VesaHandlers : public RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        // Zero removes the wait after each mode is shown; the break test sets it back to 1 so
        // there is a wait to interrupt.
        g_options.delay = 0;
    }

    // Every mode number the simulated video BIOS was asked to set, in call order, including each
    // return to the start mode 0x3.
    const Modes& set_record() { return pc_->part<sim::video_modes>()->set_record; }

    // The tested modes: the record without the display mode set again after each one.
    Modes tested_modes()
    {
        Modes tested;
        // 0x3 is dropped because the checks put the start mode back after every tested mode, so
        // the record alternates tested mode, 0x3.
        for (std::uint16_t mode : set_record())
            if (mode != 0x3)
                tested.push_back(mode);
        return tested;
    }

    // The log table's rows (lines that start with "  0x").
    std::vector<std::string> rows()
    {
        std::vector<std::string> found;
        std::stringstream log(log_text());
        // Only lines with the two-space indent and 0x prefix count, which keeps the table header,
        // its separator and the sequence titles out.
        for (std::string line; std::getline(log, line);)
            if (line.rfind("  0x", 0) == 0)
                found.push_back(line);
        return found;
    }
};

// vesa_seq picks the orders (0x1 BIOS, 0x2 ascending, 0x4 descending, 0x8 pairs, run in that bit
// order), and expected is what tested_modes must return.
struct sequence_case {
    const char* name;
    std::uint32_t vesa_seq;
    Modes expected;
};

class VesaSequences : public VesaHandlers, public ::testing::WithParamInterface<sequence_case> {};

TEST_P(VesaSequences, SetEveryModeOfTheOrderAndTheStartModeAfterEach)
{
    start(THREE_MODES);
    g_options.vesa_seq = GetParam().vesa_seq;
    EXPECT_EQ(run_row(test_vesa_seq, "vesa_seq"), 0u);
    EXPECT_EQ(tested_modes(), GetParam().expected);
    // Each tested mode costs two sets, the mode and the start mode after it; bios_order, for
    // example, tests 3 modes and leaves 6 record entries.
    EXPECT_EQ(set_record().size(), 2 * GetParam().expected.size());
    for (std::size_t i = 1; i < set_record().size(); i += 2)
        EXPECT_EQ(set_record()[i], 0x3) << i;
    EXPECT_EQ(rows().size(), GetParam().expected.size());
}

// Worked from THREE_MODES, where only 0x111, 0x112 and 0x113 take part. Pairs visit (a,b) for each
// later b and then (a,a), for every mode but the highest: 2+2+2 + 2+2 = 10 sets. all_four runs
// BIOS, ascending, descending and pairs in turn: 3+3+3+10 = 19. The 0x200 in 0x202 leaves out the
// 16-bit 0x111, so ascending sees only 0x112 and 0x113.
INSTANTIATE_TEST_SUITE_P(
    Table, VesaSequences,
    ::testing::Values(sequence_case{"bios_order", 0x1, {0x112, 0x111, 0x113}},
                      sequence_case{"ascending", 0x2, {0x111, 0x112, 0x113}},
                      sequence_case{"descending", 0x4, {0x113, 0x112, 0x111}},
                      sequence_case{"pairs", 0x8, {0x111, 0x112, 0x111, 0x113, 0x111, 0x111, 0x112, 0x113, 0x112, 0x112}},
                      sequence_case{"ascending_without_16_bit", 0x202, {0x112, 0x113}},
                      sequence_case{"all_four", 0xF,
                                    {0x112, 0x111, 0x113, 0x111, 0x112, 0x113, 0x113, 0x112, 0x111, 0x111, 0x112,
                                     0x111, 0x113, 0x111, 0x111, 0x112, 0x113, 0x112, 0x112}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VesaHandlers, DefaultBiosSetsEveryListedModeThatTakesPart)
{
    start();
    g_options.vesa_seq = 0x1;
    EXPECT_EQ(run_row(test_vesa_seq, "vesa_seq"), 0u);
    // The default machine's eleven unmarked modes in BIOS order; 0x113 after 0x118 shows the
    // listed order is kept, not sorted.
    EXPECT_EQ(tested_modes(), (Modes{0x101, 0x103, 0x105, 0x110, 0x111, 0x112, 0x114, 0x117, 0x118, 0x113, 0x119}));
    const std::string log = log_text();
    EXPECT_TRUE(contains(log, "VESA Sequencer - BIOS Order")) << log;
    EXPECT_TRUE(contains(log, "  0x117 P P 1024x768x16  2048 64KB 64KB 6  8x16 Ok")) << log;
    // 0x107 carries the 0x1000 mark in the default list, so it is neither set nor logged.
    EXPECT_FALSE(contains(log, "0x107"));
}

TEST_F(VesaHandlers, PairsOfASingleModeRunNoModeSet)
{
    start("video.modes = 111:640x480x16:9B\n");
    g_options.vesa_seq = 0x8;
    EXPECT_EQ(run_row(test_vesa_seq, "vesa_seq"), 0u);
    // One mode taking part gives 1*1+1-2 = 0 pairs, yet the sequence title is still logged and the
    // check passes.
    EXPECT_TRUE(set_record().empty());
    EXPECT_TRUE(contains(log_text(), "VESA Sequencer - 1:1 Combo"));
}

TEST_F(VesaHandlers, UnreadableModeListFailsTheTableInitialisation)
{
    start("video.fail.4F00 = always\n");
    g_options.vesa_seq = 0x1;
    // Without the mode list, no mode is set and run_row returns 1.
    EXPECT_EQ(run_row(test_vesa_seq, "vesa_seq"), 1u);
    const std::string log = log_text();
    EXPECT_TRUE(contains(log, "BIOS failed to return VESA mode table")) << log;
    EXPECT_TRUE(set_record().empty());
}

TEST_F(VesaHandlers, FailedModeSetFailsItsPointAndTheSequenceGoesOnWithoutHalt)
{
    start(std::string(THREE_MODES) + "video.fail.4F02 = 1\n");
    g_options.vesa_seq = 0x1;
    g_options.halt_on_error = 0;
    g_options.subjective = 1;   // a mode that was not set is never offered for acceptance
    // video.fail.4F02 = 1 fails only the first set, 0x112 in BIOS order; with halt off, that row
    // is logged F, and 0x111 and 0x113 are still set and pass.
    EXPECT_EQ(run_row(test_vesa_seq, "vesa_seq"), 1u);
    const auto table = rows();
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[0].rfind("  0x112 F P 640x480x24", 0), 0u) << table[0];
    EXPECT_TRUE(contains(table[0], "Set VESA mode")) << table[0];
    EXPECT_TRUE(contains(table[1], " P P ")) << table[1];
    EXPECT_EQ(tested_modes(), (Modes{0x111, 0x113}));
    EXPECT_TRUE(contains(log_text(), "Set VESA mode"));
}

TEST_F(VesaHandlers, FailedModeSetStopsTheSequenceWithHalt)
{
    start(std::string(THREE_MODES) + "video.fail.4F02 = 1\n");
    g_options.vesa_seq = 0x3;
    // halt_on_error keeps its default here, under which the failed first set ends the run after
    // one row, so the ascending half of 0x3 never starts.
    EXPECT_EQ(run_row(test_vesa_seq, "vesa_seq"), 1u);
    EXPECT_EQ(rows().size(), 1u);
    // Only the start mode: set again by the mode test, and by the sequence that stopped.
    EXPECT_EQ(set_record(), (Modes{0x3, 0x3}));
}

TEST_F(VesaHandlers, ErrorStatusWithHaltFailsThePointAndTheSequenceGoesOn)
{
    // The stuck register makes every mode report error status 0x0004. Unlike a failed set, this
    // fails each point, but the sequence still visits all three modes with halt on.
    start(std::string(THREE_MODES) + "graphics.stuck_register = 0x20B8:0xFFFF:0x0004\nkeyboard.keys = n\n");
    g_options.vesa_seq = 0x1;
    g_options.subjective = 1;   // no acceptance is asked: the script's 'n' stays unread
    EXPECT_EQ(run_row(test_vesa_seq, "vesa_seq"), 1u);
    const auto table = rows();
    ASSERT_EQ(table.size(), 3u);
    for (const std::string& row : table) {
        EXPECT_TRUE(contains(row, " F F ")) << row;
        EXPECT_TRUE(contains(row, "ESR error detected (0x0004)")) << row;
    }
    EXPECT_TRUE(contains(log_text(), "ESR error detected (0x0004)"));
}

TEST_F(VesaHandlers, ErrorStatusWithoutHaltIsOverruledByTheAcceptance)
{
    start(std::string(THREE_MODES) + "graphics.stuck_register = 0x20B8:0xFFFF:0x0004\n");
    g_options.vesa_seq = 0x1;
    g_options.halt_on_error = 0;
    // With halt off, the acceptance decides the result column: each row reads P with error column
    // F and the text Ok, while run_row still returns 1.
    EXPECT_EQ(run_row(test_vesa_seq, "vesa_seq"), 1u);
    for (const std::string& row : rows()) {
        EXPECT_TRUE(contains(row, " P F ")) << row;
        EXPECT_TRUE(contains(row, " Ok")) << row;
    }
}

TEST_F(VesaHandlers, IgnoredErrorStatusPasses)
{
    start(std::string(THREE_MODES) + "graphics.stuck_register = 0x20B8:0xFFFF:0x0004\n");
    // Adding 0x10 to BIOS order ignores the error status, so the same stuck register gives P P
    // rows and a passing run.
    g_options.vesa_seq = 0x11;
    EXPECT_EQ(run_row(test_vesa_seq, "vesa_seq"), 0u);
    for (const std::string& row : rows())
        EXPECT_TRUE(contains(row, " P P ")) << row;
}

TEST_F(VesaHandlers, RejectedPictureFailsAndStopsTheRunWithHalt)
{
    // Keys y then n: 0x112 is accepted, 0x111 is rejected, and halt stops the run before 0x113 is
    // set.
    start(std::string(THREE_MODES) + "keyboard.keys = yn\n");
    g_options.vesa_seq = 0x1;
    g_options.subjective = 1;
    EXPECT_EQ(run_row(test_vesa_seq, "vesa_seq"), 1u);
    const auto table = rows();
    ASSERT_EQ(table.size(), 2u);
    EXPECT_TRUE(contains(table[0], " P P ")) << table[0];
    EXPECT_TRUE(contains(table[1], " F P ")) << table[1];
    EXPECT_TRUE(contains(table[1], "User acceptance of displayed video mode")) << table[1];
    EXPECT_EQ(tested_modes(), (Modes{0x112, 0x111}));
}

TEST_F(VesaHandlers, BreakDuringTheWaitAbortsTheSequence)
{
    start(THREE_MODES);
    g_options.vesa_seq = 0x3;
    g_options.delay = 1;
    // A Ctrl-C half a second into the first mode's wait.
    pc_->clock().schedule(pc_->clock().now_us() + 500000, [] { std::raise(SIGINT); });
    run_row(test_vesa_seq, "vesa_seq");
    const auto table = rows();
    ASSERT_EQ(table.size(), 1u);
    // An aborted row shows '-' as its result and zeros in the mode fields. The abort ends the
    // whole run: only 0x112 was set and no ascending title appears.
    EXPECT_EQ(table[0], "  0x112 - P 640x480x24   0    0 KB 0 KB 0  0x0  Test aborted by user         ");
    EXPECT_EQ(tested_modes(), (Modes{0x112}));
    EXPECT_FALSE(contains(log_text(), "Ascending"));
}

TEST_F(VesaHandlers, SingleModeTestSetsAModeTooSmallForTheSequences)
{
    start(THREE_MODES);
    // The single-mode check sets a mode the list marks as unfit (0x1107) and then restores 0x3.
    g_options.vesa_mode = 0x107;
    EXPECT_EQ(run_row(test_vesa_mode, "vesa_mode"), 0u);
    EXPECT_EQ(set_record(), (Modes{0x107, 0x3}));
    const auto table = rows();
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table[0].rfind("  0x107 P P 320x200x8", 0), 0u) << table[0];
}

TEST_F(VesaHandlers, SingleModeTestOfAModeNotInTheList)
{
    start(THREE_MODES);
    // 0x1FE is absent from THREE_MODES, so the check fails before any set; the unsupported row
    // prints the zeroed record as 0x0x0.
    g_options.vesa_mode = 0x1FE;
    EXPECT_EQ(run_row(test_vesa_mode, "vesa_mode"), 1u);
    const std::string log = log_text();
    EXPECT_TRUE(contains(log, "Invalid VESA mode (0x1FE) specified")) << log;
    EXPECT_TRUE(contains(log, "  0x1FE  0x0x0          F   N/A  Mode not supported by hardware")) << log;
    EXPECT_TRUE(set_record().empty());
}

TEST_F(VesaHandlers, ModeWithoutSupportBitsIsNotSet)
{
    start(THREE_MODES);
    // 0x100 is listed with attributes 0, so its resolution is known, but the check fails without
    // setting it.
    g_options.vesa_mode = 0x100;
    EXPECT_EQ(run_row(test_vesa_mode, "vesa_mode"), 1u);
    EXPECT_TRUE(contains(log_text(), "  0x100  640x480x8      F   N/A  Mode not supported by hardware"));
    EXPECT_TRUE(set_record().empty());
}

TEST_F(VesaHandlers, FrameLargerThanTheMappedMemoryIsClearedOnlyUpToItsEnd)
{
    // 2048 x 2048 at 32 bits: a 16 MB frame in front of a 12 MB mapped window.
    start("video.modes = 120:2048x2048x32:9B\n");
    // 2048 x 2048 at 32 bits needs 8192 x 2048 = 16 MB, past the 12 MB of APERTURE_BACKED_BYTES.
    // The word poked into the window's last four bytes must come back zero, and an unchanged
    // strays() count shows no write went beyond it.
    const std::uint32_t aperture = g_cmmgr().ApertureBase();
    dos::poke32(aperture + APERTURE_BACKED_BYTES - 4, 0xA5A5A5A5);
    const std::uint64_t strays = pc_->strays().count();
    g_options.vesa_mode = 0x120;
    EXPECT_EQ(run_row(test_vesa_mode, "vesa_mode"), 0u);
    EXPECT_EQ(pc_->strays().count(), strays);
    EXPECT_EQ(dos::peek32(aperture + APERTURE_BACKED_BYTES - 4), 0u);
    EXPECT_EQ(set_record(), (Modes{0x120, 0x3}));
}

} // namespace
