/*
 * Tests of the simulated clock, the DOS interrupt 0x21 functions and the keyboard, run through the
 * SimTest fixture. Each test either moves the virtual clock in microseconds, loads keys or sets
 * DOS state, and then observes the result through dos:: calls or the int21 helper. The signal test
 * swaps process-wide SIGINT and SIGQUIT handlers and puts the old ones back at its end.
 */
#include "SimFixture.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

using Clock = SimTest;

// Every clock_ms read moves the clock on by one step, and advance_by takes microseconds, so 5000
// us shows up as 5 ms.
TEST_F(Clock, EveryReadAdvancesByTheStepAndWaitsReachTheirDeadline) {
    uint32_t a = dos::clock_ms();
    m.clock().advance_by(5000);
    uint32_t b = dos::clock_ms();
    EXPECT_EQ(b - a, 5u);
    uint64_t t = m.clock().now_us();
    dos::delay_ms(2000);
    // delay_ms lands exactly on its deadline: 2000 ms is 2,000,000 us, with no extra step added.
    EXPECT_EQ(m.clock().now_us(), t + 2000000);
    // A polling loop on the clock ends.
    uint32_t start = dos::clock_ms();
    int loops = 0;
    while (dos::clock_ms() - start < 100) ++loops;
    // Each read adds 10 us, so 100 ms is about 10000 reads; the start read and the final read keep
    // the count just under 10000.
    EXPECT_GT(loops, 9990);  // 100 ms in 10 us steps
    EXPECT_LT(loops, 10000);
}

TEST_F(Clock, BiosTickCountFollowsTheClockFromTheStartTime) {
    // 09:00:00 is 32400 s after midnight: 589,891 ticks.
    uint32_t t0 = dos::bios_tick_count();
    EXPECT_EQ(t0, 589891u);
    // 100 ticks of 54,925 us each move the count by exactly 100.
    m.clock().advance_by(54925 * 100);
    EXPECT_EQ(dos::bios_tick_count(), t0 + 100);
    // Two tick-count reads were made, each counted as one interrupt disable, and interrupts are
    // enabled again afterwards.
    EXPECT_TRUE(m.cpu().interrupts_enabled);
    EXPECT_EQ(m.cpu().interrupt_disables, 2u);
}

TEST_F(Clock, DateAndTimeStartFixedAndAreSettable) {
    dos::date_time t = dos::local_time();
    EXPECT_EQ(t.year, 2024);
    EXPECT_EQ(t.month, 1);
    EXPECT_EQ(t.day, 2);
    EXPECT_EQ(t.hour, 9);
    EXPECT_EQ(t.weekday, 2);
    m.clock().set_start({1999, 12, 31, 23, 59, 59, 0, 0});
    // 2 s after 23:59:59 on 1999-12-31 rolls the year, month and day over, to 00:00:01 on
    // 2000-01-01.
    m.clock().advance_by(2000000);
    t = dos::local_time();
    EXPECT_EQ(t.year, 2000);
    EXPECT_EQ(t.month, 1);
    EXPECT_EQ(t.day, 1);
    EXPECT_EQ(t.weekday, 6);
    EXPECT_EQ(t.second, 1);
}

// Events run in deadline order, not in the order they were scheduled, and the cancelled one never
// runs.
TEST_F(Clock, TimedEventsRunWhenTheClockPassesThem) {
    std::vector<int> ran;
    uint64_t now = m.clock().now_us();
    m.clock().schedule(now + 300, [&] { ran.push_back(3); });
    m.clock().schedule(now + 100, [&] { ran.push_back(1); });
    uint64_t cancelled = m.clock().schedule(now + 200, [&] { ran.push_back(2); });
    m.clock().cancel(cancelled);
    // At now+150 only the event at now+100 is due.
    m.clock().advance_by(150);
    EXPECT_EQ(ran, std::vector<int>{1});
    // The 1 ms delay carries the clock past now+300, so event 3 runs next.
    dos::delay_ms(1);
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
}

TEST_F(Clock, TimeStampCounterRunsWithTheClock) {
    uint64_t a = dos::rdtsc();
    m.clock().advance_by(1000);
    uint64_t b = dos::rdtsc();
    // The counter runs at 2000 per microsecond and also counts the clock step added by a read.
    EXPECT_EQ(b - a, (1000 + sim::virtual_clock::default_step_us) * 2000);
}

using Dos = SimTest;

namespace {
// Loads AX, BX and DX, leaves the other registers at their defaults, simulates INT 0x21 and
// returns the registers as the service left them.
dos::rm_registers int21(uint16_t ax, uint16_t bx = 0, uint16_t dx = 0) {
    dos::rm_registers r;
    r.set_ax(ax);
    r.set_bx(bx);
    r.set_dx(dx);
    dos::dpmi_simulate_real_mode_interrupt(0x21, r);
    return r;
}
}  // namespace

TEST_F(Dos, VersionTimeAndDiskSpace) {
    dos::rm_registers v = int21(0x3001);
    // Function 30h returns the major version in AL and the minor in AH, here 6.22.
    EXPECT_EQ(v.al(), 6);
    EXPECT_EQ(v.ah(), 22);
    dos::rm_registers t = int21(0x2C00);
    // Function 2Ch reports the fixture's 09:00 start time as CH = 9 and CL = 0.
    EXPECT_EQ(t.ch(), 9);
    EXPECT_EQ(t.cl(), 0);
    dos::rm_registers d = int21(0x1900);
    // Function 19h counts drives from 0, so 2 is C:. Function 36h counts them from 1, hence AL +
    // 1.
    EXPECT_EQ(d.al(), 2);
    dos::rm_registers s = int21(0x3600, 0, d.al() + 1);
    // AX sectors per cluster × BX free clusters × CX bytes per sector = 64 × 16000 × 512 =
    // 524,288,000 bytes.
    EXPECT_EQ(uint32_t{s.ax()} * s.bx() * s.cx(), 64u * 16000u * 512u);
    EXPECT_EQ(int21(0x3600, 0, 1).ax(), 0xFFFF);  // drive A: is not there
}

TEST_F(Dos, DeviceNamesOpenAsCharacterDevices) {
    uint16_t h = 0;
    // A device name opens only once it is in the device set, and the lookup ignores case.
    EXPECT_FALSE(dos::open_read("EMMXXXX0", h));
    m.dos().devices.insert("EMMXXXX0");
    ASSERT_TRUE(dos::open_read("emmxxxx0", h));
    dos::rm_registers info = int21(0x4400, h);
    EXPECT_FALSE(info.carry());
    // IOCTL 4400h sets DL bit 7 for a character device. After the close, the handle is refused
    // with carry set.
    EXPECT_NE(info.dl() & 0x80, 0);
    EXPECT_TRUE(dos::close_handle(h));
    EXPECT_TRUE(int21(0x4400, h).carry());
}

TEST_F(Dos, FilesInTheWorkingDirectoryOpenAsFiles) {
    // The per-process folder keeps parallel runs apart. The working directory is put back before
    // the folder is removed.
    auto dir = std::filesystem::temp_directory_path() / ("hostsim_dos_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto cwd = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    std::ofstream("$MMXXXX0") << "not a driver";
    uint16_t h = 0;
    ASSERT_TRUE(dos::open_read("$MMXXXX0", h));
    EXPECT_EQ(int21(0x4400, h).dl() & 0x80, 0);
    dos::close_handle(h);
    std::filesystem::current_path(cwd);
    std::filesystem::remove_all(dir);
}

TEST_F(Dos, BreakCheckingIsRecorded) {
    // Function 3301h sets break checking from DL, and 3300h reads it back in DL.
    int21(0x3301, 0, 1);
    EXPECT_TRUE(m.dos().break_checking);
    EXPECT_EQ(int21(0x3300).dl(), 1);
}

namespace {
// Written from the signal handler, hence volatile sig_atomic_t.
volatile std::sig_atomic_t interrupts_seen = 0;
volatile std::sig_atomic_t breaks_seen = 0;
extern "C" void count_signal(int s) {
    if (s == SIGINT) interrupts_seen = interrupts_seen + 1;
    if (s == SIGQUIT) breaks_seen = breaks_seen + 1;
}
}  // namespace

using Keyboard = SimTest;

TEST_F(Keyboard, ScriptThenDefaultKey) {
    // The script gives "n" and " ". Once it is used up, read_key returns the default key 'y' and
    // key_available stays true.
    m.keys().type_text("n ");
    EXPECT_TRUE(dos::key_available());
    EXPECT_EQ(dos::read_key(), 'n');
    EXPECT_EQ(dos::read_key(), ' ');
    EXPECT_TRUE(dos::key_available());
    EXPECT_EQ(dos::read_key(), 'y');
    m.keys().set_default_key('q');
    EXPECT_EQ(dos::read_key(), 'q');
}

TEST_F(Keyboard, CtrlCAndCtrlBreakRaiseTheBreakSignals) {
    auto old_int = std::signal(SIGINT, count_signal);
    auto old_quit = std::signal(SIGQUIT, count_signal);
    interrupts_seen = 0;
    breaks_seen = 0;
    m.keys().type('a');
    m.keys().type(sim::keyboard::ctrl_c);
    m.keys().type(sim::keyboard::ctrl_break);
    EXPECT_EQ(dos::read_key(), 'a');
    EXPECT_EQ(interrupts_seen, 0);
    // Reading 'a' raises nothing. The status check consumes both break keys, raising SIGINT for
    // Ctrl-C and SIGQUIT for Ctrl-Break, and leaves the queue empty.
    EXPECT_EQ(int21(0x0B00).al(), 0xFF);  // the keyboard status check sees the breaks
    EXPECT_EQ(interrupts_seen, 1);
    EXPECT_EQ(breaks_seen, 1);
    EXPECT_EQ(m.keys().pending(), 0u);
    std::signal(SIGINT, old_int);
    std::signal(SIGQUIT, old_quit);
}

TEST(KeyScript, EscapesAndBreaks) {
    std::vector<int> keys;
    ASSERT_TRUE(sim::parse_key_script("a\\s^C\\x1B\\n^B\\\\", keys));
    EXPECT_EQ(keys, (std::vector<int>{'a', ' ', sim::keyboard::ctrl_c, 0x1B, '\n', sim::keyboard::ctrl_break, '\\'}));
    keys.clear();
    EXPECT_FALSE(sim::parse_key_script("\\q", keys));
    EXPECT_FALSE(sim::parse_key_script("\\x4", keys));
}
