// The PCI information test over simulated topologies.

#include "diagnostics/checks/InfoTests.h"
#include "diagnostics/checks/PciInfo.h"
#include "diagnostics/checks/PciNameTables.h"

#include "InfoFixture.h"

namespace {

class PciInfoTest : public InfoTest {
protected:
    // Builds the machine and runs the row with no table entry. The row is expected to return 0 for
    // every topology here, and the log is returned for checking.
    std::string run(const std::string& settings = "")
    {
        start(settings);
        EXPECT_EQ(test_pci_info(nullptr), 0);
        return log_text();
    }
};

// Calls a name lookup with a buffer of PCI_NAME_SIZE and returns the text it writes; the flag is
// passed through unchanged.
std::string name_of(void (*lookup)(std::uint32_t, std::uint32_t, char*, std::size_t, int), std::uint32_t vendor,
                    std::uint32_t device, int flag)
{
    char out[PCI_NAME_SIZE];
    lookup(vendor, device, out, sizeof out, flag);
    return out;
}

}  // namespace

TEST_F(PciInfoTest, TheSupportedPlatformShowsItsTwoFunctions)
{
    const std::string log = run();
    // Each function shown opens with one settings header, so two headers mean the default
    // machine's host bridge and graphics functions.
    EXPECT_EQ(count(log, "Setting\t\t\tValue\t\tDescription\n"), 2u);
    EXPECT_TRUE(contains(log, "Class:\t\t\t0x06\t\tBridge device\nSub-Class:\t\t0x00\t\tHost bridge\n"
                              "Device ID:\t\t0x4110\t\tQuarn(R) Dunmere Memory Controller Hub\n"
                              "Vendor ID:\t\t0x8086\t\tQuarn Corporation\n"
                              "Subsystem ID:\t\t0x4110\t\tUnknown\n"
                              "Subsystem Vendor ID:\t0x8086\t\tQuarn Corporation\n"
                              "Revision ID:\t\t0x00\n"
                              "Interrupt Line:\t\t0x00\t\tIRQ0\n"))
        << log;
    EXPECT_TRUE(contains(log, "Interface:\t\t0x00\t\tVGA-compatible controller\n"));
    // In the six base address registers, a set bit 0 marks an I/O register, a zero register shows
    // as not implemented, and the rest are memory-mapped.
    EXPECT_TRUE(contains(log, "Base Addr. Registers:\t0xFEB00000\tMemory-Mapped Register\n"
                              "\t\t\t0x0000E001\tI/O Register\n"
                              "\t\t\t0xD0000008\tMemory-Mapped Register\n"
                              "\t\t\t0xFEC00000\tMemory-Mapped Register\n"
                              "\t\t\t0x00000000\tNot Implemented\n"
                              "\t\t\t0x00000000\tNot Implemented\n"))
        << log;
    // The function whose capability list holds 0x10 counts as PCI Express; the one whose list
    // holds only 0x09 does not.
    EXPECT_TRUE(contains(log, "PCI Express Device:\tYes\t\t1 PCI Express device found\n"
                              "PCI Cap List ID's:\t0x05\t\tMessage Signaled Interrupts\n"
                              "\t\t\t0x10\t\tPCI Express\n"
                              "\t\t\t0x01\t\tPCI Power Management Interface\n\n\n"))
        << log;
    EXPECT_TRUE(contains(log, "PCI Express Device:\tNo\t\t0 PCI Express devices found\n"
                              "PCI Cap List ID's:\t0x09\t\tVender Specific\n"));
    // The default xpci selects nothing.
    EXPECT_FALSE(contains(log, "PCIEx Access Method"));
}

TEST_F(PciInfoTest, AMultiFunctionDeviceShowsEachFunctionPresent)
{
    // Function 0 of device 31 is marked multi, so functions 2 and 3 are also read. The five
    // headers are the two defaults plus these three.
    const std::string log = run("pci.function.0:31.0 = 8086:7000 060100 multi\n"
                                "pci.function.0:31.2 = 8086:7010 010180\n"
                                "pci.function.0:31.3 = 8086:7020 0C0500\n");
    EXPECT_EQ(count(log, "Setting\t\t\tValue\t\tDescription\n"), 5u);
    EXPECT_TRUE(contains(log, "Device ID:\t\t0x7000"));
    EXPECT_TRUE(contains(log, "Interface:\t\t0x80\t\tMaster IDE device, compatibility mode\n"));
    EXPECT_TRUE(contains(log, "Sub-Class:\t\t0x05\t\tSMBus controller\n"));
}

TEST_F(PciInfoTest, AnAbsentFunctionZeroIsNotProbedForMoreFunctions)
{
    // Function 1 of device 30 exists but function 0 does not, so the device is skipped and only
    // the two default headers appear.
    const std::string log = run("pci.function.0:30.1 = 8086:7010 010180\n");
    EXPECT_FALSE(contains(log, "0x7010"));
    EXPECT_EQ(count(log, "Setting\t\t\tValue"), 2u);
}

TEST_F(PciInfoTest, DeviceIdentifier5375BeyondDeviceZeroEndsTheBus)
{
    // Device identifier 0x5375 at device 3 of bus 0 ends the scan of that bus: neither it nor
    // device 5 is shown, while bus 1 is still scanned.
    const std::string log = run("pci.function.0:3.0 = 1234:5375 068000\n"
                                "pci.function.0:5.0 = 1234:1111 020000\n"
                                "pci.function.1:4.0 = 1234:2222 020000\n");
    EXPECT_FALSE(contains(log, "0x5375"));
    EXPECT_FALSE(contains(log, "0x1111"));
    // A vendor absent from the tables gives Unknown for the device, vendor and subsystem vendor
    // names.
    EXPECT_TRUE(contains(log, "Device ID:\t\t0x2222\t\tUnknown\n"));
    EXPECT_TRUE(contains(log, "Vendor ID:\t\t0x1234\t\tUnknown\n"));
    EXPECT_TRUE(contains(log, "Subsystem Vendor ID:\t0x1234\t\tUnknown\n"));
}

TEST_F(PciInfoTest, DeviceIdentifier5375AtDeviceZeroLimitsItsFunctions)
{
    // At device 0 of bus 2, the 0x5375 identifier is shown for functions 0 and 1, but function 2
    // is never read.
    const std::string log = run("pci.function.2:0.0 = 1234:5375 068000 multi\n"
                                "pci.function.2:0.1 = 1234:5375 068000\n"
                                "pci.function.2:0.2 = 1234:3333 068000\n");
    EXPECT_EQ(count(log, "Device ID:\t\t0x5375"), 2u);
    EXPECT_FALSE(contains(log, "0x3333"));
}

TEST_F(PciInfoTest, CapabilitiesAreListedInOrder)
{
    // Capabilities print in the configured chain order: 0x01, then 0x05, then 0x10. Holding 0x10
    // makes the function PCI Express.
    const std::string log = run("pci.function.3:0.0 = 8086:7777 028000 caps=01,05,10\n");
    EXPECT_TRUE(contains(log, "PCI Express Device:\tYes\t\t1 PCI Express device found\n"
                              "PCI Cap List ID's:\t0x01\t\tPCI Power Management Interface\n"
                              "\t\t\t0x05\t\tMessage Signaled Interrupts\n"
                              "\t\t\t0x10\t\tPCI Express\n"))
        << log;
    EXPECT_TRUE(contains(log, "Sub-Class:\t\t0x80\t\tOther network controller\n"));
}

TEST_F(PciInfoTest, AFunctionWithoutCapabilitiesSaysSo)
{
    // With no capability list, the line says None and the function is not PCI Express.
    const std::string log = run("pci.function.3:0.0 = 8086:7777 020000\n");
    EXPECT_TRUE(contains(log, "PCI Express Device:\tNo\t\t0 PCI Express devices found\n"
                              "PCI Cap List ID's:\tNone\t\tCapabilities list not implemented\n"));
}

TEST_F(PciInfoTest, AgpHostBridgesShowTheirRegisters)
{
    // Identifier 0x7190 is shown as series B, with control register 0x2080 taken from rB0 and
    // aperture size code 0x3B, shown as 16 MB, taken from rB4.
    const std::string log = run("pci.function.2:0.0 = 8086:7190 060000 rB0=0x2080 rB4=0x3B\n");
    EXPECT_TRUE(contains(log, "Quarn(R) AGP Host Bridge Chipset, series B:\n"
                              "AGP specific information follows:\n"
                              "Aperture Base\t\t0xE8000008\n"
                              "Status Register\t\t0x1F000203\n"
                              "Command Register\t0x00000302\tAGP side-Band Enabled\n"
                              "\t\t\t\t\tAGP Enabled\n"
                              "Control Register\t0x00002080\tCPU/AGP Synchronization Disabled\n"
                              "\t\t\t\t\tGTLB Enabled\n"
                              "Aperture Size\t\t0x3B\t\t16 MB\n\n\n"))
        << log;
}

TEST_F(PciInfoTest, SeriesLSynchronizationNeedsOnlyBit13)
{
    // On series L (0x7180), control value 0x2000 shows synchronization enabled, whereas 0x2080 on
    // series B showed it disabled. rA8=0 turns side-band and AGP off, and size code 0x15 shows 0
    // MB.
    const std::string log = run("pci.function.2:0.0 = 8086:7180 060000 rB0=0x2000 rA8=0 rB4=0x15\n");
    EXPECT_TRUE(contains(log, "series L:\n"));
    EXPECT_TRUE(contains(log, "AGP side-Band Disabled\n\t\t\t\t\tAGP Disabled\n"));
    EXPECT_TRUE(contains(log, "CPU/AGP Synchronization Enabled\n\t\t\t\t\tGTLB Disabled\n"));
    EXPECT_TRUE(contains(log, "Aperture Size\t\t0x15\t\t0 MB\n"));
}

TEST(PciXpci, FNibblesMatchAnything)
{
    // An F nibble in xpci matches any nibble of the identifiers word, which holds the device in
    // the high half and the vendor in the low half. Other nibbles must be equal, so 0 selects
    // nothing. For example, 0x41F28086 picks 0x41028086 but not 0x41038086, whose last device
    // nibble differs from 2.
    struct Case {
        std::uint32_t xpci, ids;
        int selected;
    } cases[] = {
        {0x00000000, 0x41028086, 0}, {0xFFFFFFFF, 0x41028086, 1}, {0xFFFF8086, 0x41028086, 1},
        {0xFFFF8086, 0x41021002, 0}, {0x4102FFFF, 0x41021002, 1}, {0x4102FFFF, 0x41108086, 0},
        {0x41F28086, 0x41028086, 1}, {0x41F28086, 0x41038086, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(xpci_selects(c.xpci, c.ids), c.selected) << std::hex << c.xpci << " " << c.ids;
}

TEST_F(PciInfoTest, XpciDumpsTheSelectedFunctionsThroughTheWindow)
{
    start("pci.function.4:0.0 = 1002:4102 030000\n");
    // 0x4102FFFF selects device 0x4102 from any vendor: the default graphics function and the
    // added 1002:4102 on bus 4. That gives two access-method lines.
    g_options.xpci = 0x4102FFFF;
    test_pci_info(nullptr);
    const std::string log = log_text();
    EXPECT_EQ(count(log, "PCIEx Access Method:\tPassed\t\tUsing PCIEx Config Access Method\n"), 2u);
    EXPECT_TRUE(contains(log, "\nPCI Device 0x4102 Registers on B0:D2:F0\n"
                              "          0   1   2   3   4   5   6   7   8   9   A   B   C   D   E   F   \n"
                              "         --  --  --  --  --  --  --  --  --  --  --  --  --  --  --  --  \n"
                              "    00x: 86  80  02  41  "))
        << log;
    // The graphics device is a PCI Express device although its list does not end on that
    // capability: its whole 4 KB space is shown.
    const std::size_t graphics = log.find("Registers on B0:D2:F0");
    const std::size_t other = log.find("Registers on B4:D0:F0");
    ASSERT_NE(other, std::string::npos);
    // The graphics dump reaches row FFx, which is 4 KB in 16-byte rows, while the bus 4 function
    // stops at row 0Fx, which is 256 bytes.
    EXPECT_NE(log.substr(graphics, other - graphics).find("\n    FFx: "), std::string::npos);
    EXPECT_EQ(log.substr(other).find("\n    10x: "), std::string::npos);
    EXPECT_NE(log.substr(other).find("\n    0Fx: "), std::string::npos);
}

TEST_F(PciInfoTest, WithoutAnsweringWindowTheDumpUsesThePorts)
{
    start("pci.window = no\n");
    // With the window not answering, an all-F xpci selects both default functions. Their
    // capabilities cannot be read, and the dump falls back to the legacy ports.
    g_options.xpci = 0xFFFFFFFF;
    test_pci_info(nullptr);
    const std::string log = log_text();
    EXPECT_EQ(count(log, "PCI Cap List ID's:\tN/A\t\tCAP ID's not accessable\n"), 2u);
    EXPECT_EQ(count(log, "PCIEx Access Method:\tFailed\t\tUsing Legacy PCI Config Access Method\n"), 2u);
    // The window does not answer, so neither function is known as PCI Express: 256 bytes.
    EXPECT_FALSE(contains(log, "\nNote:  PCI Express registers cannot be displayed!\n"));
    // The dump begins with the host bridge's identifiers in little-endian order: 8086, then 4110.
    EXPECT_TRUE(contains(log, "    00x: 86  80  10  41  "));
}

TEST_F(PciInfoTest, AnExpressFunctionShowsItsExtendedSpace)
{
    start("pci.function.3:0.0 = 8086:7777 028000 caps=10\n");
    // Capability 0x10 makes this function PCI Express, so selecting it dumps the extended space
    // past 0x100.
    g_options.xpci = 0x7777FFFF;
    test_pci_info(nullptr);
    const std::string log = log_text();
    EXPECT_TRUE(contains(log, "PCIEx Access Method:\tPassed"));
    EXPECT_TRUE(contains(log, "    10x: 01  00  01  00  "));  // the extended capability at 0x100
}

TEST(PciNames, MakerNamesGetTheRegisteredName)
{
    // Flag 1 gives the maker's registered name. Flag 0, an unlisted device, or another vendor with
    // the same device identifier each give Unknown.
    EXPECT_EQ(name_of(pci_device_name, 0x8086, 0x4102, 1), "Quarn(R) Dunmere Integrated Graphics Controller");
    EXPECT_EQ(name_of(pci_device_name, 0x8086, 0xA011, 1),
              "Mobile Quarn(R) Brennock Graphics (Quarn(R) Graphics Core, Quarn(R) Display Engine)");
    EXPECT_EQ(name_of(pci_device_name, 0x8086, 0x4102, 0), "Unknown");
    EXPECT_EQ(name_of(pci_device_name, 0x8086, 0x0001, 1), "Unknown");
    EXPECT_EQ(name_of(pci_device_name, 0x1234, 0x4102, 1), "Unknown");
}

TEST(PciNames, EveryFamilyIdentifierHasAMakerRow)
{
    for (std::uint16_t id : {0x4110, 0x4102, 0xA000, 0xA001, 0xA010, 0xA011, 0x29C0, 0x2A02, 0x2982, 0x27A6,
                             0x2776, 0x258A, 0x2592, 0x2582, 0x2572, 0x3586, 0x2562, 0x3578, 0x3575, 0x3577,
                             0x1130, 0x1132, 0x7127, 0x7126, 0x7190, 0x7180}) {
        // Every maker family identifier must give a name through the maker rows, with no '%' left
        // in it.
        const std::string name = name_of(pci_device_name, 0x8086, id, 1);
        EXPECT_NE(name, "Unknown") << std::hex << id;
        EXPECT_EQ(name.find('%'), std::string::npos) << name;
    }
}

TEST(PciNames, TablesGiveTheirTexts)
{
    char out[PCI_NAME_SIZE];
    // The vendor table holds 60 rows. The class, subclass, interface and capability lookups give
    // fixed texts, with Reserved, Unknown, an empty string or Not Defined where no entry is
    // listed.
    EXPECT_EQ(pci_vendor_table().size(), 60u);
    pci_vendor_name(0x9004, out, sizeof out);
    EXPECT_STREQ(out, "Adaptec");
    pci_vendor_name(0x1283, out, sizeof out);
    EXPECT_STREQ(out, "Integrated Techology Express, Inc.");
    pci_class_name(0x12, out, sizeof out);
    EXPECT_STREQ(out, "Reserved");
    pci_class_name(0xFF, out, sizeof out);
    EXPECT_STREQ(out, "No defined class code for device");
    pci_subclass_name(0x06, 0x04, out, sizeof out);
    EXPECT_STREQ(out, "PCI-to-PCI bridge");
    pci_subclass_name(0x06, 0x77, out, sizeof out);
    EXPECT_STREQ(out, "Unknown");
    pci_subclass_name(0x11, 0x80, out, sizeof out);
    EXPECT_STREQ(out, "Other data acquisition/signal processing controller");
    pci_interface_name(0x07, 0x00, 0x02, out, sizeof out);
    EXPECT_STREQ(out, "16550-compatible controller");
    pci_interface_name(0x06, 0x04, 0x01, out, sizeof out);
    EXPECT_STREQ(out, "PCI-to-PCI bridge, subtractive decode");
    pci_interface_name(0x06, 0x00, 0x00, out, sizeof out);
    EXPECT_STREQ(out, "");
    pci_capability_name(0x0D, out, sizeof out);
    EXPECT_STREQ(out, "PCI Bridge Subsystem Vender ID");
    pci_capability_name(0x12, out, sizeof out);
    EXPECT_STREQ(out, "Not Defined");
}

TEST(PciNames, ListedRowsNeverNameTheMakersDevices)
{
    // Listed rows never carry the maker's vendor identifier and each has a name; maker rows and
    // listed rows together number at most 317.
    for (const PciDeviceRow& row : pci_listed_device_rows()) {
        EXPECT_NE(row.vendor, PCI_MAKER_VENDOR);
        ASSERT_NE(row.name, nullptr);
    }
    EXPECT_LE(pci_maker_device_rows().size() + pci_listed_device_rows().size(), 317u);
}
