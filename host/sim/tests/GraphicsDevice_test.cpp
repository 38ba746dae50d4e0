/*
 * Tests of graphics_device on a sparse byte-map memory: register reads and writes and their masks,
 * page-table translation of the aperture, command-ring execution, the ring modes and the config
 * options. The fixture builds the device over its own memory with a callback that adds up the
 * milliseconds the device asks the clock to advance. Recorders attached to the device capture
 * untranslated accesses and register accesses for the tests to check. Rings are programmed through
 * four registers each and run by writing the tail.
 */
#include "host/sim/GraphicsDevice.h"
#include "host/sim/tests/GraphicsRecorder.h"
#include "host/sim/tests/RegisterRecorder.h"
#include "testsupport/CaseName.h"

#include <gtest/gtest.h>

#include <map>

namespace sim {
namespace {

// System memory as a sparse byte map.
class sparse_memory : public device_memory {
public:
    // Bytes never written read as 0.
    uint8_t read8(uint32_t physical) override
    {
        auto it = bytes.find(physical);
        return it == bytes.end() ? 0 : it->second;
    }
    void write8(uint32_t physical, uint8_t value) override { bytes[physical] = value; }
    // Little-endian: bytes 44 33 22 11 at physical, physical+1, ... read as 0x11223344.
    uint32_t read32(uint32_t physical)
    {
        uint32_t v = 0;
        for (unsigned i = 0; i < 4; ++i)
            v |= uint32_t{read8(physical + i)} << (8 * i);
        return v;
    }
    void write32(uint32_t physical, uint32_t value)
    {
        for (unsigned i = 0; i < 4; ++i)
            write8(physical + i, static_cast<uint8_t>(value >> (8 * i)));
    }
    std::map<uint32_t, uint8_t> bytes;
};

constexpr uint32_t RING_START = 0xA00000;   // graphics address of the ring
constexpr uint32_t MARKER = 0x00200000;     // system memory the device writes

// Members are built in declaration order, so memory and advanced_ms exist before the device that
// refers to them, and events is built after the device it watches.
class GraphicsDeviceTest : public ::testing::Test {
protected:
    explicit GraphicsDeviceTest(graphics_config config = {})
        : device(config, memory, [this](uint32_t ms) { advanced_ms += ms; })
    {
    }

    // Ring registers sit 0x10 apart: +0 tail, +4 head, +8 start, +C control. Control 0x3000 goes
    // first, so zeroing the tail does not start a run (see TailWriteWhileStoppedDoesNotRun).
    void set_up_ring(unsigned ring = 0)
    {
        const uint32_t base = gfx_reg::ring0 + 0x10 * ring;
        device.write_register(base + 0xC, 0x3000, 4);
        device.write_register(base + 0x0, 0, 4);
        device.write_register(base + 0x4, 0, 4);
        device.write_register(base + 0x8, RING_START, 4);
        position = 0;
    }
    void emit(uint32_t dword)
    {
        device.write_aperture32(RING_START + position, dword);
        position += 4;
    }
    // A filler dword pads the tail to a multiple of 8. For example, five dwords at position 20
    // become 24. Control 0x3001 followed by the tail write starts the run.
    void run(unsigned ring = 0)
    {
        const uint32_t base = gfx_reg::ring0 + 0x10 * ring;
        if (position % 8)
            emit(0x00018000);
        device.write_register(base + 0xC, 0x3001, 4);
        device.write_register(base + 0x0, position, 4);
    }
    uint32_t head(unsigned ring = 0) { return device.read_register(gfx_reg::ring0 + 0x10 * ring + 4, 4); }
    uint32_t status() { return device.read_register(gfx_reg::engine_status, 4); }

    sparse_memory memory;
    uint32_t advanced_ms = 0;
    graphics_device device;
    graphics_recorder events{device};
    uint32_t position = 0;
};

TEST_F(GraphicsDeviceTest, FirmwareLeavesTranslationOnOverStolenMemory)
{
    // Bit 0 is the translation enable, and the rest above the page offset is the table's address,
    // which lies in stolen memory.
    const uint32_t control = device.read_register(gfx_reg::page_table_control, 4);
    EXPECT_EQ(control & 1, 1u);
    EXPECT_TRUE(device.in_stolen(control & 0xFFFFF000));
    device.write_aperture32(0x123456, 0xCAFEF00D);
    EXPECT_EQ(device.read_aperture32(0x123456), 0xCAFEF00Du);
    EXPECT_TRUE(device.in_stolen(*device.translate(0x123456)));
    EXPECT_TRUE(events.untranslated().empty());
}

TEST_F(GraphicsDeviceTest, InvalidEntryDropsWritesAndReadsZero)
{
    // A table in system memory with one valid entry, for page 1.
    memory.write32(0x100000 + 4, 0x300000 | 1);
    // Table at 0x100000 whose entry 1 maps page 1 to 0x300000. Aperture 0x1010 is page 1 offset
    // 0x10, so it lands at 0x300010.
    device.write_register(gfx_reg::page_table_control, 0x100000 | 1, 4);
    device.write_aperture32(0x1010, 0x11223344);
    EXPECT_EQ(memory.read32(0x300010), 0x11223344u);
    // Entry 0 is invalid: the write is dropped, the read gives 0, both are recorded as
    // untranslated and the error register is set.
    device.write_aperture32(0x0010, 0x55667788);
    EXPECT_EQ(device.read_aperture32(0x0010), 0u);
    EXPECT_EQ(events.untranslated(), (std::vector<uint32_t>{0x0010, 0x0010}));
    EXPECT_NE(device.read_register(gfx_reg::page_table_error, 4), 0u);
}

TEST_F(GraphicsDeviceTest, AccessOutsideTheMapReadsOnesAndIsTold)
{
    const sim::register_recorder registers(device);
    // An offset outside the register map reads all ones at the access width, and each access is
    // logged with in_map false.
    EXPECT_EQ(device.read_register(0x5000, 4), 0xFFFFFFFFu);
    EXPECT_EQ(device.read_register(0x5000, 1), 0xFFu);
    device.write_register(0x5004, 7, 4);
    const auto& log = registers.accesses();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_FALSE(log[0].in_map);
    EXPECT_TRUE(log[2].write);
    EXPECT_EQ(log[2].offset, 0x5004u);
}

TEST_F(GraphicsDeviceTest, WritableMaskAndSubWordAccess)
{
    device.write_register(gfx_reg::vga_control, 0xFFFFFFFF, 4);
    // Only bit 31 of vga_control takes a write.
    EXPECT_EQ(device.read_register(gfx_reg::vga_control, 4), 0x80000000u);
    EXPECT_EQ(device.read_register(gfx_reg::error_mask, 2), 0xFF7Bu);
    device.write_register(gfx_reg::vga_seq_index, 1, 1);
    device.write_register(gfx_reg::vga_seq_data, 0x20, 1);
    EXPECT_EQ(device.read_register(gfx_reg::vga_seq_data, 1), 0x20u);
    // The upper 16 bits act as a write mask for the lower 16: 0xF0000 | 5 sets the low bits to 5,
    // and 0xF0000 alone clears them.
    device.write_register(gfx_reg::parser_mode, 0xF0000 | 0x5, 4);
    EXPECT_EQ(device.read_register(gfx_reg::parser_mode, 4), 0x5u);
    device.write_register(gfx_reg::parser_mode, 0xF0000, 4);
    EXPECT_EQ(device.read_register(gfx_reg::parser_mode, 4), 0u);
}

TEST_F(GraphicsDeviceTest, RingRunsNoopsStoresAndBatches)
{
    set_up_ring();
    emit(0x00400000 | 0x100FF);            // no-op writing its identifier
    emit(0x0200000A);                      // flush
    emit(0x10000001);                      // store dword
    emit(MARKER);
    emit(0x5A5AA5A5);
    run();
    // The head catches up with the tail once the run is done.
    EXPECT_EQ(head(), position);
    EXPECT_EQ(status(), ENGINE_IDLE);
    EXPECT_EQ(device.read_register(gfx_reg::noop_id, 4), 0x100FFu);
    EXPECT_EQ(memory.read32(MARKER), 0x5A5AA5A5u);

    // A batch written into the ring behind the head, started from the ring.
    const uint32_t batch = RING_START + position;
    emit(0x00400000 | 0x10BFF);
    emit(0x05000000);
    // The ring is stopped with head and tail moved past the batch dwords, so those dwords are not
    // run from the ring itself.
    device.write_register(gfx_reg::ring0 + 0xC, 0x3000, 4);
    device.write_register(gfx_reg::ring0 + 4, position, 4);
    device.write_register(gfx_reg::ring0, position, 4);
    emit(0x18800080);
    // The batch address is masked to an 8-byte boundary.
    emit(batch & 0x07FFFFF8);
    emit(0);
    run();
    EXPECT_EQ(head(), position);
    // The no-op identifier shows that the batch's no-op ran.
    EXPECT_EQ(device.read_register(gfx_reg::noop_id, 4), 0x10BFFu);
    EXPECT_EQ(status(), ENGINE_IDLE);
}

TEST_F(GraphicsDeviceTest, UnknownInstructionStopsTheEngine)
{
    set_up_ring();
    emit(0x02000000);
    emit(0x7D000002);
    emit(0);
    emit(0);
    emit(0);
    run();
    // The engine stops at the unknown header: the head stays at 4, the header is captured, error
    // bit 0 is set and the engine is not idle.
    EXPECT_EQ(head(), 4u);
    EXPECT_EQ(device.read_register(gfx_reg::parser_error_header, 4), 0x7D000002u);
    EXPECT_EQ(device.read_register(gfx_reg::error_status, 2) & 1, 1u);
    EXPECT_NE(status(), ENGINE_IDLE);
}

TEST_F(GraphicsDeviceTest, TailWriteWhileStoppedDoesNotRun)
{
    set_up_ring();
    emit(0x00400000 | 0x7);
    // The ring is stopped, so the no-op is never run and noop_id stays 0.
    device.write_register(gfx_reg::ring0, position + 4, 4);
    EXPECT_EQ(device.read_register(gfx_reg::noop_id, 4), 0u);
}

// Expected outcome of one ring mode running a 16-byte store program.
struct ModeCase {
    ring_mode mode;
    bool head_reaches_tail;
    bool idle;
    bool marker_written;
    uint32_t advanced;
};

class GraphicsDeviceModes : public ::testing::TestWithParam<ModeCase> {};

TEST_P(GraphicsDeviceModes, ModeShapesTheRun)
{
    const ModeCase c = GetParam();
    graphics_config config;
    config.mode = c.mode;
    sparse_memory memory;
    uint32_t advanced = 0;
    graphics_device device(config, memory, [&](uint32_t ms) { advanced += ms; });
    device.write_register(gfx_reg::ring0 + 0xC, 0x3000, 4);
    device.write_register(gfx_reg::ring0 + 0x8, RING_START, 4);
    // Stores 0x1234 at MARKER, then a filler dword makes 16 bytes.
    const uint32_t program[] = {0x10000001, MARKER, 0x1234, 0x00018000};
    for (uint32_t i = 0; i < 4; ++i)
        device.write_aperture32(RING_START + 4 * i, program[i]);
    device.write_register(gfx_reg::ring0 + 0xC, 0x3001, 4);
    device.write_register(gfx_reg::ring0, 16, 4);
    // Tail 16 is the end of the program.
    EXPECT_EQ(device.read_register(gfx_reg::ring0 + 4, 4) == 16, c.head_reaches_tail);
    EXPECT_EQ(device.read_register(gfx_reg::engine_status, 4) == ENGINE_IDLE, c.idle);
    EXPECT_EQ(memory.read32(MARKER) == 0x1234, c.marker_written);
    EXPECT_EQ(advanced, c.advanced);
}

// hung never moves the head or writes. busy finishes but never goes idle. no_marker goes idle
// without the store. stall runs as normal but asks for 10000 ms of clock.
INSTANTIATE_TEST_SUITE_P(All, GraphicsDeviceModes, ::testing::Values(
    ModeCase{ring_mode::normal, true, true, true, 0},
    ModeCase{ring_mode::deferred, true, true, true, 0},
    ModeCase{ring_mode::hung, false, false, false, 0},
    ModeCase{ring_mode::busy, true, false, true, 0},
    ModeCase{ring_mode::no_marker, true, true, false, 0},
    ModeCase{ring_mode::stall, true, true, true, 10000}),
    [](const auto& info) -> std::string {
        switch (info.param.mode) {
        case ring_mode::normal: return "normal";
        case ring_mode::deferred: return "deferred";
        case ring_mode::hung: return "hung";
        case ring_mode::busy: return "busy";
        case ring_mode::no_marker: return "no_marker";
        case ring_mode::stall: return "stall";
        }
        // Names any value outside the listed enumerators by its number.
        return "mode" + std::to_string(static_cast<int>(info.param.mode));
    });

TEST(GraphicsDeviceConfig, UnsupportedRingReadsStartZeroAndTranslationCanStartOff)
{
    graphics_config config;
    // Bit 1 marks ring 1 unsupported, so its start register ignores writes and reads 0 while ring
    // 2 keeps its value. A null advance callback is accepted.
    config.unsupported_rings = 0x2;
    config.firmware_translation = false;
    sparse_memory memory;
    graphics_device device(config, memory, nullptr);
    EXPECT_EQ(device.read_register(gfx_reg::page_table_control, 4), 0u);
    device.write_register(gfx_reg::ring1 + 8, RING_START, 4);
    device.write_register(gfx_reg::ring2 + 8, RING_START, 4);
    EXPECT_EQ(device.read_register(gfx_reg::ring1 + 8, 4), 0u);
    EXPECT_EQ(device.read_register(gfx_reg::ring2 + 8, 4), RING_START);
    // With translation off the aperture reaches the reserved memory directly.
    device.write_aperture32(0x40, 9);
    // Without translation, aperture offset 0x40 maps to stolen_base + 0x40.
    EXPECT_EQ(*device.translate(0x40), config.stolen_base + 0x40);
    EXPECT_EQ(device.read_aperture32(0x40), 9u);
}

TEST(GraphicsRegisterMap, RowsDoNotOverlap)
{
    // Rows are sorted by offset, and each one ends at or before the start of the next.
    const auto map = graphics_register_map();
    for (std::size_t i = 1; i < map.size(); ++i)
        EXPECT_GE(map[i].offset, map[i - 1].offset + map[i - 1].width) << map[i].name;
}

} // namespace
} // namespace sim
