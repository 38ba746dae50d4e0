// The program road's parts in the test process: the test loop in both orders, the PCD
// mapping, the bus-master enabler, the start-up checks, the CRC file's preparation and the
// text screen.

#include "diagnostics/BusMaster.h"
#include "diagnostics/ProgramRoad.h"
#include "diagnostics/StartupChecks.h"
#include "diagnostics/TestTable.h"
#include "diagnostics/TextScreen.h"
#include "diagnostics/device/CMMgr.h"
#include "diagnostics/framework/DCtrl.h"
#include "diagnostics/framework/Framework.h"
#include "diagnostics/framework/TestRunState.h"

#include "host/dos/Memory.h"
#include "host/sim/DefaultMachine.h"

#include "ProgramRun.h"

#include <cstring>
#include <tuple>
#include <string>
#include <vector>

namespace {

// Names of the rows whose handler ran, in run order; SetUp clears it before each test.
std::vector<std::string> g_ran;
// The row name at which recording_handler returns 1; empty means every row returns 0.
std::string g_stop_at;

// Handler for the fake rows: records the row's name and returns 1 only for the g_stop_at row,
// which the run_test_table tests below show ends the loop with 1.
std::int32_t recording_handler(TestEntry* entry)
{
    g_ran.emplace_back(entry->name);
    return g_stop_at == entry->name ? 1 : 0;
}

// SetUp and TearDown reset the program's globals (run state, options, file names, test table) so
// no test sees another's table or options.
class RoadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_ran.clear();
        g_stop_at.clear();
        reset_test_run_state();
        g_options = default_options(0);
        reset_file_names();
        reset_test_table();
    }
    void TearDown() override
    {
        reset_test_table();
        reset_file_names();
        g_options = default_options(0);
        reset_test_run_state();
        // The chipset manager and backend exist only if start() was called, and they are torn down
        // in reverse of the order start() built them.
        if (pc_) {
            destroy_global_cmmgr();
            backend_.reset();
        }
    }

    // A simulated PC with these settings as the backend, and a chipset manager on it.
    sim::machine& start(const std::string& settings = "")
    {
        std::string error;
        auto parsed = sim::config::parse(settings, error);
        EXPECT_TRUE(parsed) << error;
        auto pc = sim::build_machine(*parsed, error);
        EXPECT_TRUE(pc) << error;
        // Kept as a raw pointer because ownership moves into backend_ on the next line; it stays
        // valid as long as backend_ lives.
        pc_ = pc.get();
        backend_ = std::make_unique<dos::scoped_backend>(std::move(pc));
        // Built after the backend is installed, so the manager works on this simulated PC.
        reset_global_cmmgr();
        return *pc_;
    }

    // A table of fake rows: name, order, enabled.
    void rows(std::initializer_list<std::tuple<const char*, std::uint16_t, std::uint32_t>> list)
    {
        // The whole table is zeroed, so every row after the list has no name, no handler and
        // enabled 0.
        std::memset(g_test_table, 0, sizeof g_test_table);
        int i = 0;
        for (const auto& [name, order, enabled] : list) {
            TestEntry& row = g_test_table[i++];
            std::strcpy(row.name, name);
            row.order = order;
            row.enabled = enabled;
            row.handler = recording_handler;
            row.display_class = DISPLAY_CLASS_ONCE;
        }
    }

    sim::machine* pc_ = nullptr;
    std::unique_ptr<dos::scoped_backend> backend_;
};

using Names = std::vector<std::string>;

} // namespace

TEST_F(RoadTest, ShippedTableHasTenRowsAllEnabledWithoutOrders)
{
    const char* names[] = {"pci_info",         "cpu_info",       "memory_info",      "bios_info", "bios_crc",
                           "ddc_info",         "memory_data_line", "memory_address", "memory_stuck_bit",
                           "registers"};
    for (int i = 0; i < SHIPPED_TEST_ROWS; ++i) {
        EXPECT_STREQ(g_test_table[i].name, names[i]);
        EXPECT_EQ(g_test_table[i].enabled, 1u);
        EXPECT_EQ(g_test_table[i].order, 0);
        // Index 8 is memory_stuck_bit, the only row shown per device.
        EXPECT_EQ(g_test_table[i].display_class, i == 8 ? DISPLAY_CLASS_PER_DEVICE : DISPLAY_CLASS_ONCE) << names[i];
    }
    for (std::size_t i = SHIPPED_TEST_ROWS; i < TEST_TABLE_ROWS; ++i) {
        EXPECT_EQ(g_test_table[i].handler, nullptr);
        EXPECT_EQ(g_test_table[i].name[0], '\0');
        EXPECT_EQ(g_test_table[i].enabled, 0u);
    }
}

TEST_F(RoadTest, TableOrderRunsEnabledRowsUpToTheFirstStop)
{
    start();
    // Only enabled == 1 runs: "b" (0) and "c" (2) are skipped, and "d" is skipped for its null
    // handler, leaving a, e, f.
    rows({{"a", 0, 1}, {"b", 0, 0}, {"c", 0, 2}, {"d", 0, 1}, {"e", 0, 1}, {"f", 0, 1}});
    g_test_table[3].handler = nullptr; // a row whose handler is not there yet
    DCtrl displays(DISPLAY_NONE);
    EXPECT_EQ(run_test_table(test_table(), displays, TEST_ORDER_TABLE), 0);
    EXPECT_EQ(g_ran, (Names{"a", "e", "f"})) << "enabled must be exactly 1";

    g_ran.clear();
    g_stop_at = "e";
    // A stop at "e" returns 1 and "f" never runs.
    EXPECT_EQ(run_test_table(test_table(), displays, TEST_ORDER_TABLE), 1);
    EXPECT_EQ(g_ran, (Names{"a", "e"}));
}

TEST_F(RoadTest, OrderNumbersRunAscendingAndFinishTheStoppingOrder)
{
    start();
    // Rows run by ascending order number, rows sharing one in table order: b(1), a(2), d(2), e(3);
    // "c" has order 0 and "f" is disabled.
    rows({{"a", 2, 1}, {"b", 1, 1}, {"c", 0, 1}, {"d", 2, 1}, {"e", 3, 1}, {"f", 1, 0}});
    DCtrl displays(DISPLAY_NONE);
    EXPECT_EQ(run_test_table(test_table(), displays, TEST_ORDER_BY_NUMBER), 0);
    EXPECT_EQ(g_ran, (Names{"b", "a", "d", "e"})) << "order 0 never runs";

    g_ran.clear();
    g_stop_at = "a";
    // Stopping at "a" still runs "d", which shares order 2, but not "e" at order 3.
    EXPECT_EQ(run_test_table(test_table(), displays, TEST_ORDER_BY_NUMBER), 1);
    EXPECT_EQ(g_ran, (Names{"b", "a", "d"})) << "the rest of order 2 still runs";
}

TEST_F(RoadTest, OptionsOrderTheShippedTable)
{
    start();
    rows({{"pci_info", 0, 1}, {"cpu_info", 0, 1}, {"memory_info", 0, 1}});
    OptionTokens rows_on;
    // Each "-t name on" numbers rows in the order they are named, so memory_info runs before
    // pci_info; cpu_info, never named, does not run.
    for (const char* t : {"-t", "memory_info", "on", "-t", "pci_info", "on"})
        rows_on.append(t);
    ASSERT_EQ(parse_options(rows_on, test_table()), OPTIONS_GO_ON);
    DCtrl displays(DISPLAY_NONE);
    run_test_table(test_table(), displays, TEST_ORDER_BY_NUMBER);
    EXPECT_EQ(g_ran, (Names{"memory_info", "pci_info"}));
}

TEST_F(RoadTest, PcdMapping)
{
    struct Case {
        int code;
        int mapped;
        const char* word;
    } cases[] = {{0, 1, "Pass"}, {1, 6, "User Break"}, {2, 2, "Failed"}, {3, 3, "Other Error"}, {255, 255, "Other Error"}};
    for (const Case& c : cases) {
        const char* word = nullptr;
        EXPECT_EQ(pcd_exit_code(c.code, &word), c.mapped);
        EXPECT_STREQ(word, c.word);
    }
}

TEST_F(RoadTest, BusMasterEnablesDecodingAndPutsTheCommandBack)
{
    sim::machine& pc = start();
    sim::pci_function* gfx = pc.pci().find(0, 2, 0);
    ASSERT_NE(gfx, nullptr);
    // Command register: only bits 0x0007 can be written, and it starts at 0x0002.
    gfx->set(0x04, 2, 0x0002);
    gfx->set_writable(0x04, 2, 0x0007);
    gfx->set(0x06, 2, 0x8090);                 // a latched parity error
    // Status bits 0xF900 clear when written with 1, so writing the read value back would clear the
    // latched 0x8000.
    gfx->set_write_one_to_clear(0x06, 2, 0xF900);
    {
        wa_BusMaster enabler;
        EXPECT_EQ(enabler.failed, 0u);
        EXPECT_EQ(enabler.restore, 1u);
        // saved packs status over command: 0x8090 << 16 | 0x0002 = 0x80900002.
        EXPECT_EQ(enabler.saved, 0x80900002u);
        EXPECT_EQ(gfx->get(0x04, 2), 0x0007u);
        EXPECT_EQ(gfx->get(0x06, 2), 0x8090u) << "the status half is written as 0";
    }
    // Leaving the scope destroys the enabler, which writes the saved command back.
    EXPECT_EQ(gfx->get(0x04, 2), 0x0002u);
    EXPECT_EQ(gfx->get(0x06, 2), 0x8090u);
}

TEST_F(RoadTest, BusMasterUsesTheGraphicsDeviceThatWasFound)
{
    sim::machine& pc = start();
    // Move the graphics device to 0:3.0 and leave an unrelated function at 0:2.0.
    auto moved = std::make_unique<sim::pci_function>(0x8086, 0x4102, 0x030000);
    moved->set(0x04, 2, 0x0000);
    moved->set_writable(0x04, 2, 0x0007);
    sim::pci_function* gfx = moved.get();
    pc.pci().add(0, 3, 0, std::move(moved));
    sim::pci_function* other = pc.pci().find(0, 2, 0);
    // A different device ID at offset 0x02, so this function is not taken for the graphics device.
    other->set(0x02, 2, 0x1234);
    other->set(0x04, 2, 0x0000);
    other->set_writable(0x04, 2, 0x0007);
    reset_global_cmmgr();
    ASSERT_EQ(gfxDevice, 3);
    wa_BusMaster enabler;
    EXPECT_EQ(enabler.failed, 0u);
    EXPECT_EQ(gfx->get(0x04, 2), 0x0007u);
    // The enabler writes the command of the device found at 0:3.0 and leaves 0:2.0 untouched.
    EXPECT_EQ(other->get(0x04, 2), 0x0000u);
}

TEST_F(RoadTest, BusMasterFailsWhenTheBitsDoNotStick)
{
    sim::machine& pc = start();
    sim::pci_function* gfx = pc.pci().find(0, 2, 0);
    gfx->set(0x04, 2, 0x0002);
    // With no writable bits the written 0x0007 does not stick, so the enabler reports failure and
    // has nothing to restore.
    gfx->set_writable(0x04, 2, 0x0000);
    wa_BusMaster enabler;
    EXPECT_EQ(enabler.failed, 1u);
    EXPECT_EQ(enabler.restore, 0u);
}

TEST_F(RoadTest, StartUpChecksPassOnTheSupportedPlatform)
{
    start();
    ::testing::internal::CaptureStdout();
    // On the default PC the checks return 1 and print nothing.
    EXPECT_EQ(check_startup_requirements(), 1);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(integrated_graphics_active(), 1);
}

TEST_F(RoadTest, FailedChipsetChecksForgetWhereTheDevicesWere)
{
    // Host bridge and graphics IDs that the checks do not support.
    start("pci.host_bridge = 8086:2A00\npci.graphics = 8086:2A02\n");
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(check_startup_requirements(), 0);
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_TRUE(contains(out, "Error: Supported memory controller hub not found!\n\n"));
    EXPECT_TRUE(contains(out, "Error: Supported graphics controller not found!\n\n"));
    // After the failure the remembered bus and device numbers are all 0xFFFF.
    EXPECT_EQ(mchBus, 0xFFFF);
    EXPECT_EQ(mchDevice, 0xFFFF);
    EXPECT_EQ(gfxBus, 0xFFFF);
    EXPECT_EQ(gfxDevice, 0xFFFF);
}

TEST_F(RoadTest, IntegratedGraphicsReadsTheHostBridge)
{
    start("graphics.integrated = no\n");
    EXPECT_EQ(integrated_graphics_active(), 0);
}

TEST_F(RoadTest, CrcFileIsPreparedByTheMode)
{
    ProgramFolder folder;
    const std::string name = folder.file("PRAXOTEK.CRC").string();
    set_file_name(g_file_names.crc, name.c_str());

    g_options.crc_file_mode = CRC_FILE_READ;
    // With no file, read mode creates an empty one.
    prepare_crc_file();
    EXPECT_EQ(read_whole_file(name), "") << "created empty";

    folder.write("PRAXOTEK.CRC", "00000001 0101 00000002\r\n");
    // Read, add and auto keep an existing file's contents; only create empties it.
    for (std::uint8_t mode : {CRC_FILE_READ, CRC_FILE_ADD, CRC_FILE_AUTO}) {
        g_options.crc_file_mode = mode;
        prepare_crc_file();
        EXPECT_EQ(read_whole_file(name), "00000001 0101 00000002\r\n") << int(mode);
    }
    g_options.crc_file_mode = CRC_FILE_CREATE;
    prepare_crc_file();
    EXPECT_EQ(read_whole_file(name), "") << "create empties it";
}

TEST_F(RoadTest, TextScreenColoursByExitCode)
{
    start();
    // Attribute bytes sit at odd addresses; 0xBFFFF is the last one of the 32 KiB screen, so both
    // ends are checked.
    dos::poke8(0xB8000, 'P');
    struct Case {
        std::uint32_t color;
        int code;
        int attribute;
    } cases[] = {{1, 0, 0x2F}, {1, 1, 0x07}, {1, 2, 0x4F}, {0, 2, 0x07}, {0, 3, 0x07}};
    for (const Case& c : cases) {
        // Reset to 0x11 before each case so that every case must write its own attribute.
        dos::fill_linear(0xB8001, 0x11, 1);
        color_text_screen(c.color, c.code);
        EXPECT_EQ(dos::peek8(0xB8001), c.attribute) << c.color << " " << c.code;
        EXPECT_EQ(dos::peek8(0xBFFFF), c.attribute);
        EXPECT_EQ(dos::peek8(0xB8000), 'P') << "characters stay";
    }
    // With colour on, codes 3 and 255 leave the screen's attributes as they were.
    for (int code : {3, 255}) {
        dos::poke8(0xB8001, 0x11);
        color_text_screen(1, code);
        EXPECT_EQ(dos::peek8(0xB8001), 0x11) << code;
    }
}

TEST_F(RoadTest, NoTextScreenNoColouring)
{
    sim::machine& pc = start();
    ASSERT_TRUE(pc.memory().remove(0xB8000));
    // The strays count reads and writes that reach no memory, so the difference counts accesses to
    // the removed screen.
    const std::size_t strays = pc.strays().count();
    color_text_screen(1, 0);
    EXPECT_LE(pc.strays().count() - strays, 4u) << "only the probe touches the missing screen";
}
