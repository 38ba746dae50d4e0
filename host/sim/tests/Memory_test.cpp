/*
 * Checks the simulated memory map through the dos peek, poke, copy and DPMI mapping calls on the
 * fixture's machine `m`. RAM regions hold what is written. Addresses no region answers read all
 * ones and are logged in `m.strays()`. Devices attached with `memory().attach` are reached only
 * through a linear address returned by `dpmi_map_physical`, and only those accesses advance the
 * virtual clock.
 */
#include "SimFixture.h"

#include <array>
#include <vector>

namespace {

// A device window that remembers its accesses and answers offset | 0xA0000000.
class probe_device : public sim::memory_device {
public:
    // The answer carries the offset, so a test can see which offset reached the device: offset
    // 0x2020 reads 0xA0002020.
    uint32_t read(uint32_t offset, unsigned size) override {
        reads.push_back({offset, size});
        return 0xA0000000u | offset;
    }
    void write(uint32_t offset, unsigned size, uint32_t value) override { writes.push_back({offset, size, value}); }
    // For reads `value` stays 0; writes fill all three fields.
    struct access {
        uint32_t offset;
        unsigned size;
        uint32_t value = 0;
    };
    std::vector<access> reads, writes;
};

}  // namespace

using Memory = SimTest;

TEST_F(Memory, ConventionalTextScreenAndExtendedRamHoldWhatIsWritten) {
    // The addresses sit at the ends of conventional RAM, the text screen and extended RAM. Each
    // value is XORed with its address, so a word landing at another address reads back wrong:
    // 0xB8000 holds 0xCAF5700D.
    for (uint32_t a : {0x00500u, 0x9FFFCu, 0xB8000u, 0xBFFFCu, 0x100000u, 0x40FFFFCu}) {
        dos::poke32(a, 0xCAFEF00D ^ a);
        EXPECT_EQ(dos::peek32(a), 0xCAFEF00D ^ a) << std::hex << a;
    }
    // The low byte lands at the lower address.
    dos::poke16(0x1000, 0xBEEF);
    EXPECT_EQ(dos::peek8(0x1000), 0xEF);
    EXPECT_EQ(dos::peek8(0x1001), 0xBE);
    // In-range accesses must leave no stray entries.
    EXPECT_EQ(m.strays().count(), 0u);
}

TEST_F(Memory, UnansweredAddressesReadAllOnesAndAreRecorded) {
    EXPECT_EQ(dos::peek32(0xA0000), 0xFFFFFFFFu);             // no VGA window
    EXPECT_EQ(dos::peek16(0x30000000), 0xFFFFu);              // unmapped linear
    dos::poke8(0xC0000, 0x12);                                // into ROM
    EXPECT_EQ(dos::peek8(0xC0000), 0x55);                     // the video ROM's signature stays
    // The ROM read is answered, so only the 0xA0000 read, the linear read and the ROM write are
    // counted, in that order.
    ASSERT_EQ(m.strays().count(), 3u);
    EXPECT_EQ(m.strays().entries()[1].where, sim::stray_access::space::linear);
    EXPECT_EQ(m.strays().entries()[2].where, sim::stray_access::space::rom_write);
}

TEST_F(Memory, AccessAcrossTheEndOfRamIsSplit) {
    dos::poke8(0x9FFFF, 0x11);
    // 0x9FFFF is the last byte of conventional RAM. The upper byte comes from the unanswered
    // 0xA0000 as 0xFF, giving 0xFF11.
    EXPECT_EQ(dos::peek16(0x9FFFF), 0xFF11);  // the second byte lies in no region
}

TEST_F(Memory, BlockCopiesAndFill) {
    // 10000 bytes from 0x200FF0 cross several 4 KiB page boundaries.
    std::vector<uint8_t> in(10000);
    for (size_t i = 0; i < in.size(); ++i) in[i] = static_cast<uint8_t>(i * 7);
    dos::copy_to_linear(0x200FF0, in);
    std::vector<uint8_t> out(in.size());
    dos::copy_from_linear(0x200FF0, out);
    EXPECT_EQ(in, out);
    // 0x8000 bytes from 0xB8000 end at 0xBFFFF, so the word at 0xBFFFC is all fill.
    dos::fill_linear(0xB8000, 0x20, 0x8000);
    EXPECT_EQ(dos::peek32(0xBFFFC), 0x20202020u);
}

TEST_F(Memory, PhysicalMappingHasItsOwnLinearBaseAndReachesTheDevice) {
    auto dev = std::make_shared<probe_device>();
    ASSERT_TRUE(m.memory().attach(0xFED00000, 0x80000, dev, "probe"));
    uint32_t linear = 0;
    ASSERT_TRUE(dos::dpmi_map_physical(0xFED00000, 0x80000, linear));
    EXPECT_NE(linear, 0xFED00000u);
    // The device sees offsets relative to its base: linear + 0x2020 arrives as 0x2020.
    EXPECT_EQ(dos::peek32(linear + 0x2020), 0xA0002020u);
    dos::poke32(linear + 0x2174, 1);
    ASSERT_EQ(dev->writes.size(), 1u);
    EXPECT_EQ(dev->writes[0].offset, 0x2174u);
    // The physical base used as a pointer reaches nothing.
    EXPECT_EQ(dos::peek32(0xFED02020), 0xFFFFFFFFu);
    // Still one read: the access at the physical address never reached the device.
    EXPECT_EQ(dev->reads.size(), 1u);
    ASSERT_TRUE(dos::dpmi_unmap_physical(linear));
    EXPECT_EQ(dos::peek32(linear + 0x2020), 0xFFFFFFFFu);
}

TEST_F(Memory, MappingKeepsThePageOffsetAndRefusesBadRanges) {
    uint32_t a = 0, b = 0, c = 0;
    ASSERT_TRUE(dos::dpmi_map_physical(0xE0001234, 0x100, a));
    // The low 12 bits of the physical address carry over into the linear address.
    EXPECT_EQ(a & 0xFFF, 0x234u);
    ASSERT_TRUE(dos::dpmi_map_physical(0xE0000000, 0x1000, b));
    EXPECT_NE(a & ~0xFFFu, b & ~0xFFFu);
    // A zero length, a range that wraps past 4 GiB and a range in the ROM area are each refused.
    EXPECT_FALSE(dos::dpmi_map_physical(0xE0000000, 0, c));
    EXPECT_FALSE(dos::dpmi_map_physical(0xFFFFF000, 0x2000, c));
    EXPECT_FALSE(dos::dpmi_map_physical(0xC0000, 0x1000, c));
}

TEST_F(Memory, DeviceAccessesAdvanceTheClockPlainRamDoesNot) {
    m.memory().attach(0xFED00000, 0x1000, std::make_shared<probe_device>(), "probe");
    uint32_t linear = 0;
    ASSERT_TRUE(dos::dpmi_map_physical(0xFED00000, 0x1000, linear));
    uint64_t t0 = m.clock().now_us();
    dos::peek32(0x100000);
    EXPECT_EQ(m.clock().now_us(), t0);
    dos::peek32(linear);
    // One device access costs exactly one default clock step.
    EXPECT_EQ(m.clock().now_us(), t0 + sim::virtual_clock::default_step_us);
}

TEST_F(Memory, OverlappingRegionsAreRefused) {
    auto dev = std::make_shared<probe_device>();
    // 0xB0000 + 0x10000 covers the text screen at 0xB8000. A page ending exactly at 4 GiB is
    // accepted.
    EXPECT_FALSE(m.memory().attach(0xB0000, 0x10000, dev, "overlaps the text screen"));
    EXPECT_FALSE(m.memory().attach(0xFFFFF000, 0x2000, dev, "passes 4 GiB"));
    EXPECT_TRUE(m.memory().attach(0xFFFFF000, 0x1000, dev, "last page"));
}
