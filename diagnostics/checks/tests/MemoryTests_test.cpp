// The graphics-memory tests on the simulated PC, healthy and with injected faults.

#include "HardwareTestFixture.h"

#include "diagnostics/checks/MemoryTests.h"
#include "diagnostics/checks/TestScreen.h"
#include "diagnostics/platform/VideoBios.h"

namespace {

// Each row is enabled, shown once and named as the program's table would name it; Run copies the
// rows into its own table.
const TestEntry stuck_bit_row = table_row("memory_stuck_bit", test_memory_stuck_bit);
const TestEntry data_line_row = table_row("memory_data_line", test_memory_data_line);
const TestEntry address_row = table_row("memory_address", test_memory_address);
const TestEntry burst_row = table_row("memory_burst", test_memory_burst);

// The attribute bytes of the text screen that hold `attribute`.
std::uint32_t cells_with(std::uint8_t attribute)
{
    std::uint32_t n = 0;
    // The text screen is 2000 cells, each a character byte followed by an attribute byte, so the
    // attributes sit at the odd offsets 1, 3, and so on up to 3999.
    for (std::uint32_t k = 0; k < 2000; ++k)
        n += dos::peek8(TEXT_SCREEN + 1 + 2 * k) == attribute;
    return n;
}

class MemoryTest : public HardwareTest {};

TEST_F(MemoryTest, StuckBitOverTheDefaultRangeTestsEveryWordAndFillsTheBar)
{
    // Mode 0x13 is set at build time so the test can show that the mode found at the start is set
    // again after the text-screen walk.
    Build("video.mode = 0x13\n");
    EXPECT_EQ(Run({stuck_bit_row}), 0u);
    EXPECT_TRUE(LogHas("Performed graphics memory stuck bit test on range 00000000-00bfffff\n")) << Log();
    EXPECT_TRUE(LogHas("\nAll the selected tests passed with no failures.\n"));
    // A completed walk fills all 2000 cells with the progress colour.
    EXPECT_EQ(cells_with(PROGRESS_COLOUR), 2000u);
    EXPECT_EQ(Gfx().crt_register(0x0A) & 0x20, 0x20);   // the cursor was hidden
    EXPECT_EQ(dos::peek32(Aperture(0xBFFFFC)), 0u);       // the last word saw the last pattern
    EXPECT_NE(screen_.find("00000000>>\n\n\n\n\n\n\n\n\n\n\n                      Performing memory stuck bit test...\n"),
              std::string::npos);
    EXPECT_NE(screen_.find(std::string(69, ' ') + "<<00BFFFFF"), std::string::npos);
    uint16_t mode = 0;
    get_legacy_mode(&mode);
    EXPECT_EQ(mode, 0x13);   // the mode found at the start is set again
}

TEST_F(MemoryTest, StartAboveEndIsSwappedForTheRestOfTheRun)
{
    Build();
    // Start is above end. The handler swaps them in g_options itself, so any later row in the same
    // run sees the range 0x80000 to 0x100000.
    g_options.memory_test_start = 0x100000;
    g_options.memory_test_end = 0x80000;
    EXPECT_EQ(Run({stuck_bit_row}), 0u);
    EXPECT_TRUE(LogHas("stuck bit test on range 00080000-00100000\n")) << Log();
    EXPECT_EQ(g_options.memory_test_start, 0x80000u);
    EXPECT_EQ(g_options.memory_test_end, 0x100000u);
}

TEST_F(MemoryTest, PercentAndDistributionSpreadChunksOverTheRange)
{
    Build();
    // With 50 percent and distribution 4, the 0x40000 range splits into four parts of 0x10000 and
    // the first 0x8000 of each part is walked. This gives the four logged ranges starting at 0x0,
    // 0x10000, 0x20000 and 0x30000.
    g_options.memory_test_end = 0x40000;
    g_options.memory_test_percent = 50;
    g_options.memory_test_distrib = 4;
    EXPECT_EQ(Run({stuck_bit_row}), 0u);
    const std::string log = Log();
    EXPECT_NE(log.find("on range 00000000-00008000\n"
                       "Performed graphics memory stuck bit test on range 00010000-00018000\n"
                       "Performed graphics memory stuck bit test on range 00020000-00028000\n"
                       "Performed graphics memory stuck bit test on range 00030000-00038000\n"),
              std::string::npos)
        << log;
}

TEST_F(MemoryTest, EndBeyondTheMappedMemoryStopsAtTheLastMappedByte)
{
    Build();
    // End 0x2000000 lies past the 12 MB mapped here, so the walk stops at 0xBFFFFF and the machine
    // records no stray access.
    g_options.memory_test_start = 0xBF0000;
    g_options.memory_test_end = 0x2000000;
    EXPECT_EQ(Run({stuck_bit_row}), 0u);
    EXPECT_TRUE(LogHas("stuck bit test on range 00bf0000-00bfffff\n")) << Log();
    EXPECT_EQ(pc_->strays().count(), 0u);
}

TEST_F(MemoryTest, StuckWordFailsTheAlternatingZeroesAtItsChunkOffset)
{
    // The word at offset 0x1800 always reads 0xAAAAAAAA, so the 0x55555555 pattern fails. The
    // address is logged relative to the chunk start 0x1000, which gives 0x800.
    Build("graphics.stuck_word = 0x1800:0xAAAAAAAA\n");
    g_options.memory_test_start = 0x1000;
    g_options.memory_test_end = 0x3000;
    EXPECT_EQ(Run({stuck_bit_row}), 1u);
    const std::string log = Log();
    EXPECT_NE(log.find("  Test Point:\t\t1 - Memory alternating zeroes"), std::string::npos) << log;
    EXPECT_NE(log.find("  Correct : Actual: \t55555555 : aaaaaaaa, 4 bytes\n"), std::string::npos);
    EXPECT_NE(log.find("  Additional Info:\tAddress = 0x800"), std::string::npos);
    EXPECT_NE(screen_.find("Graphics Memory Stuck Bit (memory_stuck_bit)"), std::string::npos);
    EXPECT_LT(cells_with(PROGRESS_COLOUR), 2000u);   // a stopped walk leaves the bar as it was
}

TEST_F(MemoryTest, RefusedRangesFailWithAMessageAndTouchNothing)
{
    struct Case {
        std::uint32_t start, end, percent, distrib;
    };
    // Three refused settings are tried: a start past the last mapped byte, a start equal to the
    // end, and a distribution of 0. Each gives one failed subsection for the two rows and no
    // memory access.
    for (const Case c : {Case{0xC00000, 0xD00000, 100, 1}, Case{0x2000, 0x2000, 100, 1},
                         Case{0, 0x10000, 50, 0}}) {
        Build();
        g_options.memory_test_start = c.start;
        g_options.memory_test_end = c.end;
        g_options.memory_test_percent = c.percent;
        g_options.memory_test_distrib = c.distrib;
        EXPECT_EQ(Run({stuck_bit_row, address_row}), 1u) << c.start;
        EXPECT_TRUE(LogHas("refused")) << Log();
        EXPECT_TRUE(LogHas("Invalid memory test range"));
        EXPECT_EQ(pc_->strays().count(), 0u);
        // Each case builds its own machine and folder, so the fixture is torn down before the next
        // Build.
        TearDown();
    }
}

TEST_F(MemoryTest, DataLineWalksTheUnalignedLastWord)
{
    Build();
    EXPECT_EQ(Run({data_line_row}), 0u);
    // The walked word is the last whole word of the 12 MB, 0xBFFFFB through 0xBFFFFF.
    EXPECT_TRUE(LogHas("Performed graphics memory data line test on address 00bffffb\n")) << Log();
    // The 64 points are a walking one and then a walking zero for each of the 32 data bits.
    EXPECT_EQ(g_test_run.current.test_point_count, 64u);
    EXPECT_EQ(dos::peek32(Aperture(0xBFFFFB)), 0u);
    EXPECT_NE(screen_.find("                      Performing memory data line test...\n"), std::string::npos);
}

TEST_F(MemoryTest, DataLineStopsAtAStuckDataBit)
{
    Build("graphics.stuck_bits = 0xBFFFFB:0x00000100:0x00000000\n");   // data line 8 stuck at 0
    EXPECT_EQ(Run({data_line_row}), 1u);
    const std::string log = Log();
    EXPECT_NE(log.find("Memory walking zeroes"), std::string::npos) << log;
    // The walking zero of bit 0, 0xFFFFFFFE, reads back with bit 8 also clear as 0xFFFFFEFE, and
    // the walk ends there.
    EXPECT_NE(log.find("  Correct : Actual: \tfffffffe : fffffefe, 4 bytes\n"), std::string::npos);
    EXPECT_NE(log.find("  Additional Info:\tPattern = 0xfffffffe"), std::string::npos);
    EXPECT_EQ(g_test_run.current.test_point_count, 2u);   // the walking one of bit 0 passed
}

TEST_F(MemoryTest, AddressWalkOverTwelveMegabytesUsesTwentyFiveOffsets)
{
    Build();
    EXPECT_EQ(Run({address_row}), 0u);
    // The 625 points are 25 squared, for the 25 offsets the test name counts over 12 MB.
    EXPECT_EQ(g_test_run.current.test_point_count, 625u);
    EXPECT_TRUE(LogHas("Performed graphics memory address line test on range 00000000-00bfffff\n")) << Log();
    // The byte at offset 0x800000 is left at 0 after the walk.
    EXPECT_EQ(dos::peek8(Aperture(0x800000)), 0);
}

TEST_F(MemoryTest, ShortedAddressLineReadsTheMarkWhereZeroWasWritten)
{
    Build("graphics.alias_line = 2\n");
    EXPECT_EQ(Run({address_row}), 1u);
    const std::string log = Log();
    EXPECT_NE(log.find("Memory address line walk"), std::string::npos) << log;
    EXPECT_NE(log.find("  Correct : Actual:\t0 : ff, 1 byte \n"), std::string::npos);
    EXPECT_NE(log.find("  Additional Info:\tAddress = 0x4"), std::string::npos);
}

TEST_F(MemoryTest, BurstRangeEndsAtTheByteBeforeTheEnd)
{
    Build();
    g_options.memory_test_end = 0x100000;
    // Mask bit 6 selects the 64-byte block size; the mask 0x09 used further down selects 1 and 8
    // bytes through bits 0 and 3.
    g_options.burst_mask = 0x40;
    EXPECT_EQ(Run({burst_row}), 0u);
    // The logged block size is the end option 0x100000, while the tested range ends at 0xFFFFF,
    // one byte before it.
    EXPECT_TRUE(LogHas("BlockSize - 100000\n")) << Log();
    EXPECT_TRUE(LogHas("Performed graphics memory 64 byte block burst test on range 00000000-000fffff\n"));
}

TEST_F(MemoryTest, BurstOverTheDefaultRangeLogsItsBlockSizeAndLeavesTheRangeZero)
{
    // The simulated keyboard answers ^C at the first poll. The run is therefore aborted by the
    // user yet counts no failed subsection, and the whole range still reads 0 afterward.
    Build("keyboard.keys = ^C\n");   // broken off at the first keyboard poll
    g_options.burst_mask = 0x40;
    EXPECT_EQ(Run({burst_row}), 0u);
    EXPECT_TRUE(LogHas("BlockSize - bfffff\n")) << Log();
    EXPECT_TRUE(LogHas("burst test on range 00000000-00bfffff\n"));
    EXPECT_TRUE(LogHas("\nThe testing was aborted by the user.\n"));
    for (std::uint32_t offset : {0x0u, 0x5A5A4u, 0xBFFFFCu, 0xBFFFFFu})
        EXPECT_EQ(dos::peek8(Aperture(offset)), 0u) << offset;   // the whole range reads 0
}

TEST_F(MemoryTest, BurstMaskSelectsSizesAndBlanksTheScreenBetweenThem)
{
    Build();
    g_options.memory_test_end = 0x8000;
    g_options.burst_mask = 0x01;
    EXPECT_EQ(Run({burst_row}), 0u);
    // The first character cell keeps its content when only one size runs; with two sizes the
    // screen is blanked between them, which leaves a space there.
    EXPECT_NE(dos::peek8(TEXT_SCREEN), 0x20);   // one size: the screen is never blanked
    // TearDown is called by hand so a second machine and folder can be built within the same test.
    TearDown();

    Build();
    g_options.memory_test_end = 0x8000;
    g_options.burst_mask = 0x09;
    EXPECT_EQ(Run({burst_row}), 0u);
    const std::string log = Log();
    EXPECT_NE(log.find("Performed graphics memory 1 byte block burst test on range 00000000-00007fff\n"
                       "Performed graphics memory 8 byte block burst test on range 00000000-00007fff\n"),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find(" 2 byte block"), std::string::npos);
    EXPECT_EQ(dos::peek8(TEXT_SCREEN), 0x20);
    EXPECT_EQ(cells_with(PROGRESS_COLOUR), 2000u);
    EXPECT_NE(screen_.find("8 byte block size"), std::string::npos);
    // Two selected sizes give two subtests.
    EXPECT_EQ(g_test_run.current.subtest_count, 2u);
}

TEST_F(MemoryTest, BurstByteStuckAt5AFailsTheA5PatternAndEndsTheSizes)
{
    // The byte at 0x10 always reads 0x5A, so the 0xA5 pattern of the first size fails. No further
    // size runs, which leaves one subtest.
    Build("graphics.stuck_byte = 0x10:0x5A\n");
    g_options.memory_test_end = 0x10000;
    EXPECT_EQ(Run({burst_row}), 1u);
    const std::string log = Log();
    EXPECT_NE(log.find("  Test Point:\t\t1 - Memory burst A5 pattern"), std::string::npos) << log;
    EXPECT_NE(log.find("  Correct : Actual:\ta5 : 5a, 1 byte \n"), std::string::npos);
    EXPECT_NE(log.find("  Additional Info:\tAddress = 0x10"), std::string::npos);
    EXPECT_EQ(log.find("2 byte block burst"), std::string::npos);
    EXPECT_EQ(g_test_run.current.subtest_count, 1u);
}

TEST_F(MemoryTest, BurstOverTwoBytesNeverDividesByZero)
{
    Build();
    // A guard byte just past the last attribute byte of the screen shows whether the bar ever
    // writes beyond 2000 cells.
    dos::poke8(TEXT_SCREEN + TEXT_SCREEN_BYTES + 1, 0x55);   // past the 2000 cells
    g_options.memory_test_start = 0x1000;
    g_options.memory_test_end = 0x1001;   // the burst range is the one byte 0x1000
    g_options.burst_mask = 0x01;
    EXPECT_EQ(Run({burst_row}), 0u);
    // Even a one-byte range fills all 2000 cells of the bar, and the guard byte stays 0x55.
    EXPECT_TRUE(LogHas("1 byte block burst test on range 00001000-00001000\n")) << Log();
    EXPECT_EQ(cells_with(PROGRESS_COLOUR), 2000u);
    EXPECT_EQ(dos::peek8(TEXT_SCREEN + TEXT_SCREEN_BYTES + 1), 0x55);
}

TEST_F(MemoryTest, LocalMemoryCellsShowInTheirOwnColourWhenAsked)
{
    Build();
    g_options.memory_test_end = 0x10000;
    g_options.show_local_memory = 1;
    ::testing::internal::CaptureStdout();
    begin_test_run();
    // The run is driven by hand because mappedStart must be moved after Init and before the
    // handler runs.
    ASSERT_EQ(g_cmmgr().Init(gfxBus, gfxDevice), 1);
    g_cmmgr().mappedStart = g_cmmgr().ApertureBase() + 0x8000;   // the first half is local memory
    TestEntry row = stuck_bit_row;
    EXPECT_EQ(row.handler(&row), 0);
    end_test_run();
    ::testing::internal::GetCapturedStdout();
    // Half of the 0x10000 range lies below mappedStart, so about 1000 cells (within 2) take the
    // local colour and the rest take the normal one.
    EXPECT_NEAR(cells_with(PROGRESS_LOCAL_COLOUR), 1000, 2);
    EXPECT_EQ(cells_with(PROGRESS_LOCAL_COLOUR) + cells_with(PROGRESS_COLOUR), 2000u);
}

TEST(ProgressBar, NeverPassesTheScreen)
{
    // An empty total draws the full bar, and a count past the total is held at 2000. Half the
    // total gives 999 cells and a count three short of 0xBFFFFF gives 1998, so the bar reaches
    // 2000 only at the end.
    EXPECT_EQ(progress_cells(0, 0), 2000u);
    EXPECT_EQ(progress_cells(64, 63), 2000u);
    EXPECT_EQ(progress_cells(1, 2), 999u);
    EXPECT_EQ(progress_cells(0xBFFFFC, 0xBFFFFF), 1998u);
}

// The step is where the cells first pass their value: every `done` below it keeps the cells
// of `from`, checked against progress_cells on every value over whole walks.
TEST(ProgressBar, StepsAreWhereTheCellsFirstRise)
{
    // Totals from 1 to 0x2FFFFF, below, at and above 2000 cells, are walked one count at a time up
    // to twice the total plus 2, well past the end.
    for (const std::uint32_t total : {1u, 3u, 63u, 1999u, 2000u, 4001u, 65537u, 0x2FFFFFu}) {
        std::uint32_t from = 0;
        std::uint32_t step = next_progress_step(from, total);
        for (std::uint32_t done = 1; done <= 2 * total + 2; ++done) {
            if (done < step) {
                ASSERT_EQ(progress_cells(done, total), progress_cells(from, total)) << total << " " << done;
                continue;
            }
            ASSERT_EQ(done, step) << total;
            ASSERT_GT(progress_cells(done, total), progress_cells(from, total)) << total << " " << done;
            from = done;
            step = next_progress_step(from, total);
        }
        EXPECT_EQ(progress_cells(from, total), 2000u) << total;
        // Once the bar is full no further step exists, which is marked by UINT32_MAX; a total of 0
        // has no step from any start.
        EXPECT_EQ(step, UINT32_MAX) << total;
    }
    EXPECT_EQ(next_progress_step(5, 0), UINT32_MAX);
}

TEST_F(MemoryTest, ProgressBarKeepsOneCounterAndStopsAtTheLastCell)
{
    Build();
    dos::poke8(TEXT_SCREEN + TEXT_SCREEN_BYTES + 1, 0x55);
    ProgressBar bar;
    // The first call paints 10 cells in 0x17. The later call to 5 is below the counter, so nothing
    // is repainted in 0x27.
    bar.Advance(10, 0x17);
    bar.Advance(5, 0x27);   // nothing below the counter is drawn again
    EXPECT_EQ(cells_with(0x17), 10u);
    EXPECT_EQ(cells_with(0x27), 0u);
    // The call with 5000 is held at TEXT_SCREEN_BYTES. It paints the 1990 remaining cells in 0x27
    // and leaves the guard byte past the screen untouched.
    bar.Advance(5000, 0x27);
    EXPECT_EQ(bar.Counter(), TEXT_SCREEN_BYTES);
    EXPECT_EQ(cells_with(0x27), 1990u);
    EXPECT_EQ(dos::peek8(TEXT_SCREEN + TEXT_SCREEN_BYTES + 1), 0x55);
}

} // namespace
