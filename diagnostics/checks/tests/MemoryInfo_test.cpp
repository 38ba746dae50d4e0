// The memory information test on the simulated PC.

#include "diagnostics/device/CMMgr.h"
#include "diagnostics/checks/InfoTests.h"
#include "diagnostics/checks/MemoryInfo.h"

#include "InfoFixture.h"

namespace {

class MemoryInfoTest : public InfoTest {
protected:
    // Builds the machine, probes its memory and runs the row with no table entry. The row is
    // expected to return 0 for every setting here, so each result is judged only from the log
    // text.
    std::string run(const std::string& settings = "")
    {
        start(settings);
        g_cmmgr().ProbeMemory();
        EXPECT_EQ(test_memory_info(nullptr), 0);
        return log_text();
    }
};

}  // namespace

TEST_F(MemoryInfoTest, TheDefaultMachine)
{
    // With the default figures, 1024 MB less 16 MB for graphics and 1 MB for TSEG leaves 1007 MB
    // of low usable DRAM.
    const std::string log = run();
    EXPECT_TRUE(contains(log, "System Memory Info:\n"
                              "\tPhysical Memory Size:\t\t1024 MB\n"
                              "\t    Top of Low Usable DRAM:\t1007 MB\n"
                              "\t    Allocated to TSEG:\t\t1 MB\n"
                              "\t    Allocated To Graphics:\t16 MB\n"
                              "\nPhysical Configuration:\n\tChannel A:\n\t    DIMM not supported\n"
                              "\n\tDRAM Technology:\n"
                              "\t    Channel A:\t\t\tDDR2 (Dual Data Rate 2)\n"
                              "\t    System Memory Frequency:\t533 MHz\n"))
        << log;
}

TEST_F(MemoryInfoTest, EightMegabytesStolenAndOneForTsegLeave1015)
{
    // Stolen code 3 gives 8 MB, so 1024 - 8 - 1 = 1015 MB.
    const std::string log = run("graphics.stolen_code = 3\n");
    EXPECT_TRUE(contains(log, "\t    Top of Low Usable DRAM:\t1015 MB\n")) << log;
    EXPECT_TRUE(contains(log, "\t    Allocated To Graphics:\t8 MB\n"));
}

TEST_F(MemoryInfoTest, MessageResultsChooseSizeTechnologyAndFrequency)
{
    // Each case changes one message-port answer or code and checks the single line it chooses.
    // Frequency answers 1 and 7 both show 800 MHz, and TSEG code 3 and stolen code 9 both show 0
    // MB.
    struct Case {
        const char* settings;
        const char* line;
    } cases[] = {
        {"memory.message.D0010000 = 0x10\n", "\tPhysical Memory Size:\t\t512 MB\n"},
        {"memory.message.D0010000 = 0x18\n", "\tPhysical Memory Size:\t\t2048 MB\n"},
        {"memory.message.D0010000 = 0x0\n", "\tPhysical Memory Size:\t\t256 MB\n"},
        {"memory.message.D0010000 = 0x1008\n", "\t    Channel A:\t\t\tDDR (Dual Data Rate)\n"},
        {"memory.message.D0010100 = 0x0\n", "\t    System Memory Frequency:\t400 MHz\n"},
        {"memory.message.D0010100 = 0x1\n", "\t    System Memory Frequency:\t800 MHz\n"},
        {"memory.message.D0010100 = 0x7\n", "\t    System Memory Frequency:\t800 MHz\n"},
        {"memory.tseg_code = 2\n", "\t    Allocated to TSEG:\t\t8 MB\n"},
        {"memory.tseg_code = 3\n", "\t    Allocated to TSEG:\t\t0 MB\n"},
        {"graphics.stolen_code = 9\n", "\t    Allocated To Graphics:\t0 MB\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        // run rebuilds the machine for each case but not the run state, so the run state is reset
        // before each case.
        reset_test_run_state();
        EXPECT_TRUE(contains(run(c.settings), c.line));
    }
}

TEST_F(MemoryInfoTest, TheMessagePortAnswersThroughRegisterD4)
{
    start("memory.message.12345678 = 0xCAFE\n");
    EXPECT_EQ(read_message_port(0x12345678), 0xCAFEu);
    // An address with no configured answer reads back 0.
    EXPECT_EQ(read_message_port(0x87654321), 0u);
}

TEST(MemoryFrequency, IndexAndNames)
{
    // Indices 0 to 6 map to themselves and 7 maps to 16, whose name is the range error text, even
    // though the name table holds its own entry at 7.
    EXPECT_EQ(memory_frequency_index(0), 0);
    EXPECT_EQ(memory_frequency_index(6), 6);
    EXPECT_EQ(memory_frequency_index(7), 16);
    EXPECT_STREQ(memory_frequency_name(7), "Quarn Reserved");
    EXPECT_STREQ(memory_frequency_name(14), "1067");
    EXPECT_STREQ(memory_frequency_name(16), "ERROR! Index range");
}
