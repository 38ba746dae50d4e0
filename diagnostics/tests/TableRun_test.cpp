// The shipped test table end to end: every row passes on a healthy simulated PC, and each
// injected fault fails its own row, which the final report names.

#include "ProgramRun.h"

namespace {

const char* const row_titles[] = {
    "PCI Device Information (pci_info) ",
    "CPU Information (cpu_info) ",
    "Memory Information (memory_info) ",
    "Video BIOS Information (bios_info) ",
    "Video BIOS Tests (bios_crc) ",
    "Display Data Channel Information (ddc_info) ",
    "Graphics Memory Data Line (memory_data_line) ",
    "Graphics Memory Address Line (memory_address) ",
    "Graphics Memory Stuck Bit (memory_stuck_bit) ",
    "Register Read/Write Test (registers) ",
};

// The part of the log from the final report on.
std::string final_report(const std::string& log)
{
    const std::size_t at = log.find("Final report");
    return at == std::string::npos ? std::string() : log.substr(at);
}

// A fault, the row it fails and the test point the report names.
struct FaultCase {
    const char* settings;
    const char* failed_test;
    const char* test_point;
};

// The data line word ends one byte before the end of the 12 MiB mapped (0xBFFFFB-0xBFFFFE),
// so bit 0 of the word at 0xBFFFFC is its bit 8. 0x1004 is no power of two: only the stuck
// bit test reaches it. 0x60000 is HTOTAL_A in the register table.
const FaultCase fault_cases[] = {
    {"graphics.stuck_bits = 0xBFFFFC:0x1:0x0\n", "Test 007 - Graphics Memory Data Line (memory_data_line)",
     "Memory walking zeroes"},
    {"graphics.alias_line = 4\n", "Test 008 - Graphics Memory Address Line (memory_address)",
     "Memory address line walk"},
    {"graphics.stuck_word = 0x1000:0x12345678\n", "Test 008 - Graphics Memory Address Line (memory_address)",
     "Memory address line walk"},
    {"graphics.stuck_bits = 0x1004:0x1:0x1\n", "Test 009 - Graphics Memory Stuck Bit (memory_stuck_bit)",
     "Memory alternating ones"},
    {"graphics.stuck_register = 0x60000:0x1:0x0\n", "Test 010 - Register Read/Write Test (registers)",
     "Register ones test"},
    {"rom.valid_checksum = no\n", "Test 005 - Video BIOS Tests (bios_crc)",
     "Video BIOS checksum (expected vs calculated)."},
};

const std::vector<std::string> small_range = {"-o", "memory_test_end", "10000"};

} // namespace

class TableRun : public ::testing::Test {
protected:
    ProgramFolder folder_;
};

TEST_F(TableRun, HealthyPcPassesEveryRowOverTheWholeRange)
{
    const ProgramRun r = folder_.run({});
    EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
    for (const char* title : row_titles)
        EXPECT_TRUE(contains(r.log, title)) << title;
    EXPECT_TRUE(contains(final_report(r.log), "All the selected tests passed with no failures.")) << r.log;
}

TEST_F(TableRun, EachFaultFailsItsTestAndTheReportNamesIt)
{
    for (const FaultCase& c : fault_cases) {
        const ProgramRun r = folder_.run(small_range, c.settings);
        const std::string report = final_report(r.log);
        EXPECT_EQ(r.exit_code, 2) << c.settings << r.out << r.err;
        EXPECT_TRUE(contains(report, "The following test failed:")) << c.settings << report;
        EXPECT_TRUE(contains(report, c.failed_test)) << c.settings << report;
        EXPECT_TRUE(contains(report, c.test_point)) << c.settings << report;
        std::filesystem::remove(folder_.file("PRAXOTEK.LOG"));
    }
}

TEST_F(TableRun, HaltOnErrorStopsAtTheFirstFailure)
{
    const std::string two_faults = "rom.valid_checksum = no\ngraphics.stuck_bits = 0xBFFFFC:0x1:0x0\n";
    std::vector<std::string> halt = small_range;
    halt.insert(halt.end(), {"-o", "halt_on_error", "on"});
    const ProgramRun halted = folder_.run(halt, two_faults);
    EXPECT_EQ(halted.exit_code, 2) << halted.out << halted.err;
    EXPECT_TRUE(contains(final_report(halted.log), "Test 005 - Video BIOS Tests (bios_crc)")) << halted.log;
    EXPECT_FALSE(contains(halted.log, "Graphics Memory Data Line (memory_data_line) ")) << "no row after the failure runs";
    EXPECT_FALSE(contains(halted.log, "Register Read/Write Test (registers) "));
    std::filesystem::remove(folder_.file("PRAXOTEK.LOG"));

    std::vector<std::string> go_on = small_range;
    go_on.insert(go_on.end(), {"-o", "halt_on_error", "off"});
    const ProgramRun whole = folder_.run(go_on, two_faults);
    const std::string report = final_report(whole.log);
    EXPECT_EQ(whole.exit_code, 2) << whole.out << whole.err;
    EXPECT_TRUE(contains(report, "Test 005 - Video BIOS Tests (bios_crc)")) << report;
    EXPECT_TRUE(contains(report, "Test 007 - Graphics Memory Data Line (memory_data_line)")) << report;
    EXPECT_TRUE(contains(whole.log, "Register Read/Write Test (registers) ")) << "the rest of the table still runs";
}
