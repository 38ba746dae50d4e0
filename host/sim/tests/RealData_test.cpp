// The simulated PC carrying a real machine's data: configuration-space files and dumps,
// an option ROM image, an EDID file and its damage, timed keys, the display-off fault.

#include "SimFixture.h"

#include "host/sim/GraphicsDevice.h"
#include "host/sim/GraphicsInstall.h"
#include "host/sim/RealDataFiles.h"
#include "host/sim/VideoBiosInstall.h"
#include "testsupport/FileBytes.h"

#include <filesystem>

#include <sys/stat.h>

namespace {

// Each test gets its own folder under the test temp directory, named after the test, so tests
// never share files; the destructor removes the folder and everything written into it.
class RealData : public ::testing::Test {
protected:
    RealData()
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = std::filesystem::path(::testing::TempDir()) / (std::string("realdata_") + info->name());
        std::filesystem::create_directories(folder_);
    }
    ~RealData() override { std::filesystem::remove_all(folder_); }

    // Returns the full path as text, ready to follow "key = " in configuration text.
    std::string write(const char* name, const std::vector<uint8_t>& bytes) const
    {
        const auto path = folder_ / name;
        testsupport::WriteFile(path, std::string(bytes.begin(), bytes.end()));
        return path.string();
    }
    std::string write_text(const char* name, const std::string& text) const
    {
        const auto path = folder_ / name;
        testsupport::WriteFile(path, text);
        return path.string();
    }
    // Parses the text, then builds a machine from it. Both steps write the same error string, so
    // on a null result it holds the reason from whichever step failed.
    std::unique_ptr<sim::machine> machine(const std::string& text, std::string& error) const
    {
        auto settings = sim::config::parse(text, error);
        return settings ? sim::build_machine(*settings, error) : nullptr;
    }

    std::filesystem::path folder_;
};

// A 256-byte space of a network function 10EC:8168, revision 0x15, IRQ 10.
std::vector<uint8_t> network_space()
{
    // Every byte the head and the lines below do not set stays 0.
    std::vector<uint8_t> space(256, 0);
    // Little-endian fields: vendor 10EC at 0x00, device 8168 at 0x02, command 0x0407, status
    // 0x0010, revision 0x15 at 0x08, and the class byte 0x02 at 0x0B.
    const uint8_t head[] = {0xEC, 0x10, 0x68, 0x81, 0x07, 0x04, 0x10, 0x00, 0x15, 0x00, 0x00, 0x02};
    std::copy(std::begin(head), std::end(head), space.begin());
    // 0x3C is the interrupt line: 10.
    space[0x3C] = 0x0A;
    // The capabilities pointer leads to 0x40, where capability 1 stands and the zero next-pointer
    // at 0x41 ends the list.
    space[0x34] = 0x40;
    space[0x40] = 0x01;  // power management, end of list
    return space;
}

// Renders the space as dump text: a title line, one row per 16 bytes ("00:" through "f0:" for 256
// bytes), then a blank line that ends the function's block.
std::string as_dump(const std::vector<uint8_t>& space)
{
    std::string text = "03:00.0 Ethernet controller: a network function (rev 15)\n";
    // 24 characters is more than the widest cell, a three-character offset such as "f0:" or a
    // three-character byte " 4a".
    char cell[24];
    // The inner loop reads 16 bytes per row, so the size must be a multiple of 16, as 256 is.
    for (size_t at = 0; at < space.size(); at += 16) {
        std::snprintf(cell, sizeof cell, "%02zx:", at);
        text += cell;
        for (size_t i = 0; i < 16; ++i) {
            std::snprintf(cell, sizeof cell, " %02x", space[at + i]);
            text += cell;
        }
        text += "\n";
    }
    return text + "\n";
}

TEST_F(RealData, ConfigurationSpaceFromABinaryOrADump)
{
    const std::vector<uint8_t> space = network_space();
    // The same bytes, given once as a raw binary and once as a text dump, must give the same
    // function.
    for (const std::string& file : {write("net.config", space), write_text("net.lspci", as_dump(space))}) {
        std::string error;
        // The key names bus 3, device 0, function 0, which is what find(3, 0, 0) looks up.
        auto m = machine("pci.config.3:0.0 = " + file + "\n", error);
        ASSERT_NE(m, nullptr) << error;
        sim::pci_function* f = m->pci().find(3, 0, 0);
        ASSERT_NE(f, nullptr) << file;
        // get(offset, size) reads little-endian: EC 10 68 81 gives 0x816810EC.
        EXPECT_EQ(f->get(0, 4), 0x816810ECu) << file;
        EXPECT_EQ(f->get(0x08, 1), 0x15u);
        EXPECT_EQ(f->get(0x3C, 1), 0x0Au);
        EXPECT_EQ(f->get(0x40, 1), 0x01u);
        // 0x100 is past the 256 bytes the file holds.
        EXPECT_EQ(f->get(0x100, 4), 0u) << "bytes the file does not hold read 0";
    }
}

TEST_F(RealData, HostBridgeFromAFileBringsItsConfigurationWindow)
{
    std::vector<uint8_t> bridge(256, 0);
    const uint8_t head[] = {0x86, 0x80, 0x00, 0x2A, 0x06, 0x00, 0x90, 0x20, 0x03, 0x00, 0x00, 0x06};
    std::copy(std::begin(head), std::end(head), bridge.begin());
    // Bytes 0x60 to 0x63 form the window register: 0xF0 in the top byte gives base 0xF0000000, and
    // bit 0 at 0x60 enables it without being part of the expected base.
    bridge[0x63] = 0xF0;
    bridge[0x60] = 0x01;   // the window at 0xF0000000, enabled
    std::string error;
    auto m = machine("pci.config.0:0.0 = " + write("bridge.config", bridge) + "\n", error);
    ASSERT_NE(m, nullptr) << error;
    EXPECT_EQ(m->pci().find(0, 0, 0)->get(0, 4), 0x2A008086u);
    EXPECT_EQ(m->pci().window_base(), 0xF0000000u);

    // The first 64 bytes end before 0x60, so no window register is loaded.
    const std::vector<uint8_t> header_only(bridge.begin(), bridge.begin() + 64);
    auto short_header = machine("pci.config.0:0.0 = " + write("bridge64.config", header_only) + "\n", error);
    ASSERT_NE(short_header, nullptr) << error;
    EXPECT_EQ(short_header->pci().window_base(), 0u) << "a 64-byte header holds no window register";
}

TEST_F(RealData, BadDataFilesAreConfigurationErrors)
{
    const std::string dump = as_dump(network_space());
    // Each case gives a key, the file handed to it and a piece of text the error must hold. The
    // cases are 100 bytes (not an allowed size), two dumps in one file, a dump that jumps from row
    // 00 to row 20, a missing path, a folder, a zero-byte ROM, a ROM of 0x20001 bytes and a
    // 129-byte EDID.
    const struct {
        const char* key;
        std::string file;
        const char* reason;
    } cases[] = {
        {"pci.config.3:0.0", write("short.config", std::vector<uint8_t>(100, 1)), "64, 256 or 4096"},
        {"pci.config.3:0.0", write_text("two.lspci", dump + dump), "one function a file"},
        {"pci.config.3:0.0", write_text("gap.lspci", "00: 86 80 02 41\n20: 00 00\n"), "expected"},
        {"pci.config.3:0.0", (folder_ / "absent").string(), "no such file"},
        {"monitor.edid_file", folder_.string(), "not a regular file"},
        {"rom.image", write("empty.rom", {}), "empty"},
        {"rom.image", write("huge.rom", std::vector<uint8_t>(0x20001, 0)), "larger than"},
        {"monitor.edid_file", write("odd.edid", std::vector<uint8_t>(129, 0)), "128 or 256"},
    };
    for (const auto& c : cases) {
        std::string error;
        // Each case must fail, and its error must name both the reason and the key followed by ":
        // ".
        EXPECT_EQ(machine(std::string(c.key) + " = " + c.file + "\n", error), nullptr) << c.key << " " << c.file;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_NE(error.find(std::string(c.key) + ": "), std::string::npos) << "the error names the key: " << error;
    }
    // Bad values rather than bad files: an unknown damage kind, a key time that is not a number,
    // and a display switch that is neither yes nor no.
    std::string error;
    EXPECT_EQ(machine("monitor.edid_damage = crumpled\n", error), nullptr);
    EXPECT_EQ(machine("keyboard.at.soon = y\n", error), nullptr);
    EXPECT_EQ(machine("graphics.display_off = maybe\n", error), nullptr);
}

// Every data file is taken only as a regular file within its limit: a folder, a FIFO or a
// device (through a link) is refused at once, unread, and so is one byte over the limit;
// the error names the key's line, the key and the file.
TEST_F(RealData, EachDataFileKindTakesOnlyARegularFileWithinItsLimit)
{
    struct Kind {
        const char* key;
        size_t limit;
    };
    const Kind kinds[] = {
        {"pci.config.3:0.0", sim::config_space_file_limit},
        {"rom.image", sim::option_rom_file_limit},
        {"monitor.edid_file", sim::edid_file_limit},
    };
    const std::string fifo = (folder_ / "data.fifo").string();
    // Nothing writes to the FIFO, so opening it to read would wait for a writer; the check must
    // refuse it without reading.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string zero = (folder_ / "zero").string(), random = (folder_ / "random").string();
    // Links to devices check that the file's type is taken from what the link points to; both
    // devices would give bytes without end if read.
    std::filesystem::create_symlink("/dev/zero", zero);
    std::filesystem::create_symlink("/dev/urandom", random);
    for (const Kind& kind : kinds) {
        // One byte past this kind's limit. Since the limit differs per kind, the file is rewritten
        // under the same name each time.
        const std::string over = write("over.bin", std::vector<uint8_t>(kind.limit + 1, 0x20));
        const struct {
            std::string file;
            std::string reason;
        } cases[] = {
            {folder_.string(), folder_.string() + ": not a regular file"},
            {fifo, fifo + ": not a regular file"},
            {zero, zero + ": not a regular file"},
            {random, random + ": not a regular file"},
            {over, over + ": larger than " + std::to_string(kind.limit) + " bytes"},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(kind.key) + " = " + c.file);
            std::string error;
            EXPECT_EQ(machine(std::string("# a real machine's data\n") + kind.key + " = " + c.file + "\n", error), nullptr);
            EXPECT_NE(error.find(std::string("line 2: ") + kind.key + ": " + c.reason), std::string::npos) << error;
        }
    }
    // The FIFO is still there after every attempt.
    EXPECT_TRUE(std::filesystem::is_fifo(fifo)) << "nothing replaced it";
}

TEST_F(RealData, OptionRomImageAndEdidFileReachTheProgram)
{
    // An option ROM's 0x55 0xAA signature, with byte 2 giving its size in 512-byte units: 4 × 512
    // = 2048, the vector's length.
    std::vector<uint8_t> rom(2048, 0x11);
    rom[0] = 0x55;
    rom[1] = 0xAA;
    rom[2] = 4;
    std::vector<uint8_t> edid(256, 0x22);
    std::string error;
    auto owned = machine("rom.image = " + write("video.rom", rom) + "\nmonitor.edid_file = " + write("panel.edid", edid) + "\n",
                         error);
    ASSERT_NE(owned, nullptr) << error;
    // The machine becomes the backend that dos::peek reads; ownership moves into the scope, so
    // later access goes through current_backend.
    dos::scoped_backend scope(std::move(owned));
    // Little-endian: 55 AA at 0xC0000 reads back as 0xAA55.
    EXPECT_EQ(dos::peek16(0xC0000), 0xAA55);
    EXPECT_EQ(dos::peek8(0xC0000 + 2047), 0x11);
    // 0xC0000 + 2048 is the first byte after the image.
    EXPECT_EQ(dos::peek8(0xC0000 + 2048), 0xFF) << "past the image the region reads all ones";
    // The EDID file reaches the video BIOS byte for byte, all 256 bytes.
    EXPECT_EQ(sim::video_bios_of(static_cast<sim::machine&>(dos::current_backend()))->config().edid, edid);
}

// The low byte of the sum of the first `count` bytes.
int byte_sum(const std::vector<uint8_t>& bytes, size_t count)
{
    // ByteSum takes the bytes as a string; a block is valid when byte_sum(block, 128) is 0.
    return testsupport::ByteSum(std::string(bytes.begin(), bytes.begin() + long(count)));
}

TEST_F(RealData, EdidDamageBeyondTheChecksum)
{
    std::string error;
    // With no EDID file, the damage applies to the EDID the machine has by itself.
    auto header = machine("monitor.edid_damage = header\n", error);
    ASSERT_NE(header, nullptr) << error;
    const auto& bad = sim::video_bios_of(*header)->config().edid;
    // The first 8 bytes must not be the fixed header 00 FF FF FF FF FF FF 00.
    EXPECT_NE(std::vector<uint8_t>(bad.begin(), bad.begin() + 8),
              (std::vector<uint8_t>{0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00}));
    // The damaged block still sums to 0 modulo 256, so a reader that checks only the checksum
    // would accept it.
    EXPECT_EQ(byte_sum(bad, 128), 0) << "only the header tells: the checksum still holds";

    auto truncated = machine("monitor.edid_damage = truncated\n", error);
    ASSERT_NE(truncated, nullptr) << error;
    const auto& cut = sim::video_bios_of(*truncated)->config().edid;
    // A truncated EDID is one 128-byte block.
    ASSERT_EQ(cut.size(), 128u);
    EXPECT_EQ(cut[0x01], 0xFF) << "the header is still there";
    // Bytes 64 to 127 read 0xFF, as if the transfer had stopped halfway through the block.
    for (size_t i = 64; i < 128; ++i)
        EXPECT_EQ(cut[i], 0xFF) << "byte " << i << ": the transfer stopped after 64 bytes";

    // Header damage together with an EDID 2.0 structure is refused, and the error names the damage
    // key.
    EXPECT_EQ(machine("monitor.edid = 2.0\nmonitor.edid_damage = header\n", error), nullptr)
        << "an EDID 2.0 structure has no fixed header";
    EXPECT_NE(error.find("monitor.edid_damage"), std::string::npos) << error;
}

TEST_F(RealData, BadChecksumOfATwoBlockEdidFileIsTheFirstBlocks)
{
    std::vector<uint8_t> edid(256, 0);
    const uint8_t header[8] = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
    std::copy(std::begin(header), std::end(header), edid.begin());
    // 0x7E is the extension count: one block follows.
    edid[0x7E] = 1;   // one extension block
    // The first 127 bytes sum to 6 × 0xFF + 1 = 1531, whose low byte is 0xFB, so byte 127 becomes
    // 5 and the block sums to 256, that is 0.
    edid[127] = uint8_t(0 - byte_sum(edid, 127));
    // The extension block starts with tag 0x02; the rest of it is zero.
    edid[128] = 0x02;
    // The extension's first 127 bytes sum to 2, so byte 255 becomes 0xFE.
    edid[255] = uint8_t(0 - byte_sum(std::vector<uint8_t>(edid.begin() + 128, edid.end()), 127));
    std::string error;
    // A bad checksum asked for on a two-block file must damage only the first block; the second
    // block is left as it was.
    auto m = machine("monitor.edid_file = " + write("two.edid", edid) + "\nmonitor.edid_checksum = bad\n", error);
    ASSERT_NE(m, nullptr) << error;
    const auto& read = sim::video_bios_of(*m)->config().edid;
    ASSERT_EQ(read.size(), 256u);
    EXPECT_NE(byte_sum(read, 128), 0) << "a reader of the first block sees the bad checksum";
    EXPECT_EQ(read[255], edid[255]);
}

TEST_F(RealData, TimedKeysArriveAtTheirVirtualTime)
{
    std::string error;
    // "a" is typed at the start, "z" is what a read gets when nothing is waiting, and "b^C" (b,
    // then Ctrl-C) is due at 5, which this test reaches by advancing the clock to 5000.
    auto m = machine("keyboard.keys = a\nkeyboard.default = z\nkeyboard.at.5 = b^C\n", error);
    ASSERT_NE(m, nullptr) << error;
    // The typed key comes first; once the queue is empty a read returns the default.
    EXPECT_EQ(m->read_key(), 'a');
    EXPECT_EQ(m->read_key(), 'z') << "nothing typed yet";
    m->clock().advance_to(5000);
    EXPECT_EQ(m->read_key(), 'b');
    // Only the b was read, so the Ctrl-C is still queued.
    EXPECT_EQ(m->keys().pending(), 1u) << "the Ctrl-C waits for the next keyboard call";
}

TEST_F(RealData, DisplayOffFaultKeepsTheScreenDark)
{
    std::string error;
    auto m = machine("graphics.display_off = yes\n", error);
    ASSERT_NE(m, nullptr) << error;
    // The fault is set when the machine is built, so the screen is off before anything runs.
    EXPECT_FALSE(sim::graphics_of(*m)->screen_on());
}

TEST(ConfigDump, ReadsTheLinesOfOneFunction)
{
    std::string error;
    // A title line, then four 16-byte rows, give 64 bytes.
    auto bytes = sim::parse_config_dump("00:02.0 VGA compatible controller: x\n"
                                        "00: 86 80 02 41 07 00 90 00 07 00 00 03 00 00 00 00\n"
                                        "10: 00 00 b0 fe 00 00 00 00 08 00 00 d0 00 00 00 00\n"
                                        "20: 00 00 00 00 00 00 00 00 00 00 00 00 86 80 02 41\n"
                                        "30: 00 00 00 00 90 00 00 00 00 00 00 00 0b 01 00 00\n",
                                        error);
    ASSERT_TRUE(bytes) << error;
    ASSERT_EQ(bytes->size(), 64u);
    // 0x0B is the class byte (0x03), and 0x3C is the interrupt line (0x0B).
    EXPECT_EQ((*bytes)[0x0B], 0x03);
    EXPECT_EQ((*bytes)[0x3C], 0x0B);
    // A row with a token that is not hex, "zz", fails as a whole.
    EXPECT_FALSE(sim::parse_config_dump("00: 86 80 zz\n", error));
}

}  // namespace
