#include "host/dos/Dos.h"
#include "host/sim/DefaultMachine.h"
#include "host/sim/GraphicsInstall.h"
#include "host/sim/tests/GraphicsRecorder.h"
#include "host/sim/tests/RegisterRecorder.h"
#include "testsupport/CaseName.h"

#include <gtest/gtest.h>

namespace {

constexpr uint32_t APERTURE = 0xD0000000;
constexpr uint32_t REGISTERS = 0xFEB00000;

// A simulated PC built from a configuration text, with the aperture and the register
// window mapped as the program maps them.
class FaultMachine {
public:
    explicit FaultMachine(const char* text)
    {
        std::string error;
        auto settings = sim::config::parse(text, error);
        EXPECT_TRUE(settings) << error;
        auto built = sim::build_machine(*settings, error);
        EXPECT_TRUE(built) << error;
        machine = built.get();
        scope_ = std::make_unique<dos::scoped_backend>(std::move(built));
        EXPECT_TRUE(dos::dpmi_map_physical(APERTURE, 0xC00000, aperture));
        EXPECT_TRUE(dos::dpmi_map_physical(REGISTERS, 0x80000, registers));
    }
    sim::graphics_device& gfx() { return *sim::graphics_of(*machine); }

    sim::machine* machine = nullptr;
    uint32_t aperture = 0;
    uint32_t registers = 0;

private:
    std::unique_ptr<dos::scoped_backend> scope_;
};

std::string build_error(const char* text)
{
    std::string error;
    auto settings = sim::config::parse(text, error);
    if (!settings)
        return error;
    return sim::build_machine(*settings, error) ? std::string() : error;
}

TEST(GraphicsFaults, StuckWordKeepsItsValueAndSparesItsNeighbours)
{
    FaultMachine m("graphics.stuck_word = 0x100:0xAAAAAAAA\n");
    dos::poke32(m.aperture + 0x100, 0x55555555);
    dos::poke32(m.aperture + 0x104, 0x55555555);
    EXPECT_EQ(dos::peek32(m.aperture + 0x100), 0xAAAAAAAAu);
    EXPECT_EQ(dos::peek8(m.aperture + 0x101), 0xAA);
    EXPECT_EQ(dos::peek32(m.aperture + 0x104), 0x55555555u);
    EXPECT_EQ(dos::peek32(m.aperture + 0x1100), 0u);   // another page, through the fast path
}

TEST(GraphicsFaults, StuckByteAndStuckBitsChangeOnlyTheirBits)
{
    FaultMachine m("graphics.stuck_byte = 0x10:0x5A, 0x20:0x00\n"
                   "graphics.stuck_bits = 0x2000:0x00000100:0x00000100\n");
    dos::poke8(m.aperture + 0x10, 0xA5);
    EXPECT_EQ(dos::peek8(m.aperture + 0x10), 0x5A);
    dos::poke32(m.aperture + 0x10, 0xA5A5A5A5);
    EXPECT_EQ(dos::peek32(m.aperture + 0x10), 0xA5A5A55Au);
    dos::poke8(m.aperture + 0x20, 0xFF);
    EXPECT_EQ(dos::peek8(m.aperture + 0x20), 0x00);
    dos::poke32(m.aperture + 0x2000, 0);
    EXPECT_EQ(dos::peek32(m.aperture + 0x2000), 0x100u);
    dos::poke32(m.aperture + 0x2000, 0xFFFFFFFF);
    EXPECT_EQ(dos::peek32(m.aperture + 0x2000), 0xFFFFFFFFu);
}

TEST(GraphicsFaults, ShortedAddressLineAliasesTheUpperHalf)
{
    for (const unsigned line : {2u, 20u}) {   // inside a page, and across pages
        const std::string text = "graphics.alias_line = " + std::to_string(line) + "\n";
        FaultMachine m(text.c_str());
        const uint32_t upper = 1u << line;
        dos::poke8(m.aperture + 0, 0x00);
        dos::poke8(m.aperture + upper, 0xFF);
        EXPECT_EQ(dos::peek8(m.aperture + 0), 0xFF) << line;
        dos::poke32(m.aperture + upper + 8, 0x12345678);
        EXPECT_EQ(dos::peek32(m.aperture + 8), 0x12345678u) << line;
    }
}

TEST(GraphicsFaults, StuckRegisterBitReadsItsValue)
{
    FaultMachine m("graphics.stuck_register = 0x60000:0x00010000:0x00010000\n");
    dos::poke32(m.registers + 0x60000, 0);
    EXPECT_EQ(dos::peek32(m.registers + 0x60000), 0x00010000u);
    EXPECT_EQ(m.gfx().peek_register(0x60000), 0u);
}

TEST(GraphicsFaults, FaultsAddedLaterReachPagesAlreadyInUse)
{
    FaultMachine m("");
    dos::poke32(m.aperture + 0x40, 1);
    EXPECT_EQ(dos::peek32(m.aperture + 0x40), 1u);
    m.gfx().faults().stick_memory(0x40, 4, 0xFFFFFFFF, 0xDEADBEEF);
    EXPECT_EQ(dos::peek32(m.aperture + 0x40), 0xDEADBEEFu);
    m.gfx().faults().clear();
    EXPECT_EQ(dos::peek32(m.aperture + 0x40), 1u);
}

TEST(GraphicsFaults, MalformedFaultKeysStopTheSimulator)
{
    for (const char* text : {"graphics.stuck_byte = 0x10:0x1FF\n", "graphics.stuck_bits = 0x10:0xFF\n",
                             "graphics.stuck_word = 0x10\n", "graphics.stuck_register = a:b:c\n",
                             "graphics.alias_line = 27\n"}) {
        EXPECT_NE(build_error(text), "") << text;
    }
    EXPECT_EQ(build_error("graphics.stuck_word = 0x10:0 , 0x20:0xFFFFFFFF\n"), "");
}

// The aperture's fast path follows the page table: a rewritten entry, a new table and
// translation switched off each take effect at the next access.
// A page table of the test's own in extended RAM, its first entry on page_a, made the
// aperture's table.
constexpr uint32_t table = 0x200000, page_a = 0x300000, page_b = 0x301000;
void UseOwnTable(const FaultMachine& m)
{
    dos::poke32(table, page_a | 1);
    dos::poke32(m.registers + 0x2020, table | 1);
}

TEST(GraphicsAperture, FastPathFollowsTheTable)
{
    FaultMachine m("");
    UseOwnTable(m);
    const sim::graphics_recorder events(m.gfx());
    dos::poke32(m.aperture + 0x10, 0xA);
    EXPECT_EQ(dos::peek32(page_a + 0x10), 0xAu);
    dos::poke32(table, page_b | 1);
    EXPECT_EQ(dos::peek32(m.aperture + 0x10), 0u);
    dos::poke32(m.aperture + 0x10, 0xB);
    EXPECT_EQ(dos::peek32(page_b + 0x10), 0xBu);
    dos::poke32(table, 0);   // invalid: reads 0, writes dropped
    dos::poke32(m.aperture + 0x10, 0xC);
    EXPECT_EQ(dos::peek32(m.aperture + 0x10), 0u);
    EXPECT_EQ(dos::peek32(page_b + 0x10), 0xBu);
    EXPECT_FALSE(events.untranslated().empty());
    dos::poke32(m.registers + 0x2020, 0);   // off: the reserved memory directly
    dos::poke32(m.aperture + 0x10, 0xD);
    EXPECT_EQ(dos::peek32(page_b + 0x10), 0xBu);
    EXPECT_EQ(dos::peek32(m.aperture + 0x10), 0xDu);
}

TEST(GraphicsAperture, FastPathAccessesMoveTheClock)
{
    FaultMachine m("");
    const uint64_t before = m.machine->clock().now_us();
    for (int i = 0; i < 10; ++i)
        dos::poke32(m.aperture + 4 * i, i);
    EXPECT_EQ(m.machine->clock().now_us() - before, 10u * m.machine->clock().step_us());
}

// A table entry rewritten in physical memory by the machine itself, or through another
// mapping of its page, between two of the program's accesses to a page it reaches
// directly, takes effect at the next access.
TEST(GraphicsAperture, TableEntriesRewrittenElsewhereReachTheNextAccess)
{
    FaultMachine m("");
    UseOwnTable(m);
    dos::poke32(m.aperture + 0x20, 0x11111111);
    EXPECT_EQ(dos::peek32(m.aperture + 0x20), 0x11111111u);
    const uint8_t entry[4] = {0x01, 0x10, 0x30, 0x00};   // page_b, valid
    ASSERT_TRUE(m.machine->memory().load(table, entry));
    EXPECT_EQ(dos::peek32(m.aperture + 0x20), 0u);
    dos::poke32(m.aperture + 0x20, 0x22222222);
    EXPECT_EQ(dos::peek32(page_b + 0x20), 0x22222222u);
    EXPECT_EQ(dos::peek32(page_a + 0x20), 0x11111111u);
    uint32_t mapped = 0;
    ASSERT_TRUE(dos::dpmi_map_physical(table, 0x1000, mapped));
    dos::poke32(mapped, page_a | 1);
    EXPECT_EQ(dos::peek32(m.aperture + 0x20), 0x11111111u);
}

// Writing and reading back a word value by value: the index of the first value that reads
// back wrong, and two clock steps a value on the aperture, as poke32 and peek32 give.
TEST(GraphicsAperture, WriteReadBackStopsAtTheFirstValueThatReadsBackWrong)
{
    FaultMachine m("graphics.stuck_bits = 0x40:0x1:0x1\n");
    const uint32_t values[] = {0xAAAAAAAA, 0x55555555, 0xFFFFFFFF, 0};
    uint32_t last = 0;
    const uint64_t before = m.machine->clock().now_us();
    EXPECT_EQ(dos::write_read_back32(m.aperture + 0x1000, values, last), 4u);
    EXPECT_EQ(last, 0u);
    EXPECT_EQ(m.machine->clock().now_us() - before, 8u * m.machine->clock().step_us());
    EXPECT_EQ(dos::write_read_back32(m.aperture + 0x40, values, last), 0u);   // bit 0 reads 1
    EXPECT_EQ(last, 0xAAAAAAABu);
    EXPECT_EQ(dos::write_read_back32(m.aperture + 0x42, values, last), 4u);   // unaligned, spared
}

struct WritableCase {
    uint32_t offset;
    uint32_t writable;
};

// The registers the register test checks hold exactly their writable bits.
class GraphicsRegisterMasks : public ::testing::TestWithParam<WritableCase> {};

TEST_P(GraphicsRegisterMasks, WritesChangeOnlyTheWritableBits)
{
    const WritableCase c = GetParam();
    FaultMachine m("");
    const uint32_t at = m.registers + c.offset;
    const uint32_t reset = dos::peek32(at);
    const sim::register_recorder registers(m.gfx());
    dos::poke32(at, 0xFFFFFFFF);
    EXPECT_EQ(dos::peek32(at), reset | c.writable);
    dos::poke32(at, 0);
    EXPECT_EQ(dos::peek32(at), reset & ~c.writable);
    ASSERT_FALSE(registers.accesses().empty());
    EXPECT_TRUE(registers.accesses().back().in_map);
}

INSTANTIATE_TEST_SUITE_P(Table, GraphicsRegisterMasks, ::testing::Values(
    WritableCase{0x30000, 0x00000001}, WritableCase{0x30010, 0x00FFFFFF}, WritableCase{0x30024, 0x00FFFFFF},
    WritableCase{0x60000, 0x1FFF0FFF}, WritableCase{0x60004, 0x1FFF1FFF}, WritableCase{0x60008, 0x1FFF1FFF},
    WritableCase{0x6000C, 0x1FFF0FFF}, WritableCase{0x60010, 0x1FFF1FFF}, WritableCase{0x60014, 0x1FFF1FFF},
    WritableCase{0x6001C, 0x0FFF0FFF}, WritableCase{0x61100, 0xC0008C18}, WritableCase{0x70008, 0xFFFFFFFF}),
    [](const auto& info) { return "Register0x" + case_name::hex(info.param.offset, 5); });

TEST(GraphicsRegisters, CrtControllerIsReachedThroughIndexAndData)
{
    FaultMachine m("");
    dos::poke8(m.registers + 0x3D4, 0x0A);
    dos::poke8(m.registers + 0x3D5, dos::peek8(m.registers + 0x3D5) | 0x20);
    EXPECT_EQ(m.gfx().crt_register(0x0A) & 0x20, 0x20);
    dos::poke8(m.registers + 0x3D4, 0x0B);
    EXPECT_EQ(dos::peek8(m.registers + 0x3D5), 0);
}

} // namespace
