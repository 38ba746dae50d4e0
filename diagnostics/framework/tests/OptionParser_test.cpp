// The option parse: the option letters, -f, -t and the -o keywords with their values,
// gates and messages.

#include "OptionParseFixture.h"

#include "diagnostics/framework/HelpPages.h"

#include <functional>

namespace {

// compare over the first prefix.size() characters returns 0 only when they equal prefix; a shorter
// text compares unequal.
bool starts_with(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

// Both phrases of the normal help page must be present, so an error message or the debug page
// alone does not count as the normal help.
bool shows_normal_help(const std::string& out)
{
    return out.find("\nCommand line options:\n") != std::string::npos &&
           out.find("Refer to the user's guide") != std::string::npos;
}

} // namespace

// The INI words are parsed before the command line, so the INI's halt_on_error on is overridden.
// delay 7, set only in the INI, survives.
TEST_F(OptionParseTest, LaterTokensWinOverEarlierOnes)
{
    write_ini("-o halt_on_error on\n-o delay 7\n");
    const ParseOutcome o = parse({"-o", "halt_on_error", "off"});
    EXPECT_EQ(o.result, OPTIONS_GO_ON) << o.err;
    EXPECT_EQ(g_options.halt_on_error, 0u);
    EXPECT_EQ(g_options.delay, 7u);
}

// The parse stops at the first error: color on was already applied, the bad switch is reported,
// and debug on is never reached.
TEST_F(OptionParseTest, OptionsBeforeAnErrorStaySet)
{
    const ParseOutcome o = parse({"-o", "color", "on", "-o", "color", "maybe", "-o", "debug", "on"});
    EXPECT_EQ(o.result, OPTIONS_ERROR);
    EXPECT_EQ(o.err, "Invalid ON/OFF switch specified for -o color option\n");
    EXPECT_EQ(g_options.color, 1u);
    EXPECT_EQ(g_options.debug, 0u);
}

// A word without a dash is reported by its first two characters, "co". An unknown letter and a
// lone dash are quoted as given. Each of these errors also prints the normal help page on standard
// output.
TEST_F(OptionParseTest, TokenThatIsNoOptionShowsTheHelpPage)
{
    const ParseOutcome word = parse({"color"});
    EXPECT_EQ(word.result, OPTIONS_ERROR);
    EXPECT_EQ(word.err, "Invalid option specified \"co\"\n\n");
    EXPECT_TRUE(shows_normal_help(word.out));

    const ParseOutcome letter = parse({"-z"});
    EXPECT_EQ(letter.err, "Invalid option specified \"-z\"\n\n");
    EXPECT_TRUE(shows_normal_help(letter.out));

    const ParseOutcome dash = parse({"-"});
    EXPECT_EQ(dash.result, OPTIONS_ERROR);
    EXPECT_EQ(dash.err, "Invalid option specified \"-\"\n\n");
}

// Only the dash and the letter decide the option, after lower-casing, so "-help", "-hx" and "-H"
// all ask for help. The help request returns OPTIONS_HELP_SHOWN before the later -o is read, so
// color stays 0.
TEST_F(OptionParseTest, OnlyTheFirstTwoCharactersOfAnOptionCount)
{
    for (const char* flag : {"-h", "-help", "-hx", "-?", "-H"}) {
        const ParseOutcome o = parse({flag, "-o", "color", "on"});
        EXPECT_EQ(o.result, OPTIONS_HELP_SHOWN) << flag;
        EXPECT_TRUE(shows_normal_help(o.out)) << flag;
        EXPECT_EQ(g_options.color, 0u) << "parsing ends at the help request";
    }
    // "-other" is read as -o, so color and on become its keyword and value.
    EXPECT_EQ(parse({"-other", "color", "on"}).result, OPTIONS_GO_ON);
    EXPECT_EQ(g_options.color, 1u);
}

// In the supported family -& is an unknown option. In open_family it prints the debug page and
// writes nothing to standard error.
TEST_F(OptionParseTest, DebugHelpOnlyWhereTheGateOpensIt)
{
    const ParseOutcome closed = parse({"-&"});
    EXPECT_EQ(closed.result, OPTIONS_ERROR);
    EXPECT_EQ(closed.err, "Invalid option specified \"-&\"\n\n");
    EXPECT_TRUE(shows_normal_help(closed.out));

    use_family(open_family);
    const ParseOutcome open = parse({"-&"});
    EXPECT_EQ(open.result, OPTIONS_HELP_SHOWN);
    EXPECT_NE(open.out.find("Undocumented Debug Command line options:"), std::string::npos);
    EXPECT_EQ(open.err, "");
}

TEST_F(OptionParseTest, LogFileName)
{
    // Tokens are lower-cased, so the stored log name is "run1.log".
    EXPECT_EQ(parse({"-f", "RUN1.LOG"}).result, OPTIONS_GO_ON);
    EXPECT_STREQ(g_file_names.log, "run1.log");
    const ParseOutcome missing = parse({"-f"});
    EXPECT_EQ(missing.result, OPTIONS_ERROR);
    EXPECT_EQ(missing.err, "No filename specified for -f option\n");
}

TEST_F(OptionParseTest, IniOptionInTheTokensSkipsItsName)
{
    write_ini("-o color on\n");
    // The -i and its path are among the tokens. The parse has to step over the path, or it would
    // read the path as an option and fail.
    const ParseOutcome o = parse({"-i", folder_.file("PRAXOTEK.INI"), "-o", "debug", "on"});
    EXPECT_EQ(o.result, OPTIONS_GO_ON) << o.err;
    EXPECT_EQ(g_options.debug, 1u);
}

TEST_F(OptionParseTest, TestOptionSwitchesRows)
{
    // Switching one row off by name leaves the other rows, and its own order of 0, untouched.
    EXPECT_EQ(parse({"-t", "cpu_info", "off"}).result, OPTIONS_GO_ON);
    EXPECT_EQ(row("cpu_info").enabled, 0u);
    EXPECT_EQ(row("pci_info").enabled, 1u);
    EXPECT_EQ(row("cpu_info").order, 0);

    // The loops cover every TEST_TABLE_ROWS entry, not only the three rows added, so -t all
    // reaches the unused rows too.
    EXPECT_EQ(parse({"-t", "all", "off"}).result, OPTIONS_GO_ON);
    for (const TestEntry& r : table_)
        EXPECT_EQ(r.enabled, 0u);
    EXPECT_EQ(parse({"-t", "all", "on"}).result, OPTIONS_GO_ON);
    for (const TestEntry& r : table_) {
        EXPECT_EQ(r.enabled, 1u);
        EXPECT_EQ(r.order, 0) << "-t all gives no orders";
    }
}

TEST_F(OptionParseTest, TestSwitchedOnByNameJoinsTheOrderedRun)
{
    // A row switched on by name gets one more than the highest order in the table: with cpu_info
    // at 3, pci_info gets 4. Switching on a row that already has an order keeps that order.
    row("cpu_info").order = 3;
    EXPECT_EQ(parse({"-t", "pci_info", "on"}).result, OPTIONS_GO_ON);
    EXPECT_EQ(row("pci_info").order, 4);
    EXPECT_EQ(parse({"-t", "pci_info", "on", "-t", "cpu_info", "on"}).result, OPTIONS_GO_ON);
    EXPECT_EQ(row("pci_info").order, 4) << "a row keeps its order";
    EXPECT_EQ(row("cpu_info").order, 3);
    EXPECT_EQ(parse({"-t", "pci_info", "off"}).result, OPTIONS_GO_ON);
    EXPECT_EQ(row("pci_info").order, 4) << "off leaves the order";
}

TEST_F(OptionParseTest, FirstRowSwitchedOnGetsOrderOne)
{
    // With no orders set the highest is 0, so memory_info gets 1 and pci_info then gets 2.
    EXPECT_EQ(parse({"-t", "memory_info", "on", "-t", "pci_info", "on"}).result, OPTIONS_GO_ON);
    EXPECT_EQ(row("memory_info").order, 1);
    EXPECT_EQ(row("pci_info").order, 2);
}

TEST_F(OptionParseTest, TestOptionErrors)
{
    struct Case {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"-t", "pci_info"}, "No test specified for -t option\n"},
        {{"-t"}, "No test specified for -t option\n"},
        {{"-t", "nothing", "on"}, "Invalid test nothing specified for -t option\n"},
        {{"-t", "pci_info", "yes"}, "Invalid ON/OFF switch specified for -t option\n"},
        {{"-t", "all", "1"}, "Invalid ON/OFF switch specified for -t option\n"},
    };
    // Each case must fail with exactly its message. A missing on/off switch is reported with the
    // same text as a missing test name.
    for (const Case& c : cases) {
        const ParseOutcome o = parse(c.args);
        EXPECT_EQ(o.result, OPTIONS_ERROR) << c.args[0];
        EXPECT_EQ(o.err, c.err);
    }
}

// Rows of display class 4 take a number in place of on/off. Both rows start disabled so the test
// can see a number switch them on.
TEST_F(OptionParseTest, VesaRowsTakeNumbersWhereTheGateOpensThem)
{
    add_row("vesa_seq", 4).enabled = 0;
    add_row("vesa_mode", 4).enabled = 0;
    const ParseOutcome closed = parse({"-t", "vesa_seq", "3"});
    EXPECT_EQ(closed.result, OPTIONS_ERROR);
    EXPECT_EQ(closed.err, " for -t option\n");

    use_family(open_family);
    EXPECT_EQ(parse({"-t", "vesa_seq", "3", "-t", "vesa_mode", "0x117"}).result, OPTIONS_GO_ON);
    EXPECT_EQ(g_options.vesa_seq, 3u);
    EXPECT_EQ(g_options.vesa_mode, 0x117u);
    EXPECT_EQ(row("vesa_seq").enabled, 1u);
    EXPECT_EQ(row("vesa_mode").enabled, 1u);
    // A value of 0 switches the row off again. vesa_mode is read as hex, so "on" is refused as an
    // invalid hex value, and 200 and 4096 fall outside the accepted ranges.
    EXPECT_EQ(parse({"-t", "vesa_seq", "0"}).result, OPTIONS_GO_ON);
    EXPECT_EQ(row("vesa_seq").enabled, 0u);
    EXPECT_EQ(parse({"-t", "vesa_seq", "4096"}).err, "Value out of range! for -t option\n");
    EXPECT_EQ(parse({"-t", "vesa_mode", "200"}).err, "Value out of range! for -t option\n");
    EXPECT_EQ(parse({"-t", "vesa_mode", "on"}).err, "Invalid hex value specified for -t option\n");
}

TEST_F(OptionParseTest, OtherOptionNeedsKeywordAndValue)
{
    // A bare -o and a keyword without its value give the same message.
    for (std::vector<std::string> args : {std::vector<std::string>{"-o"}, {"-o", "color"}}) {
        const ParseOutcome o = parse(args);
        EXPECT_EQ(o.result, OPTIONS_ERROR);
        EXPECT_EQ(o.err, "No qualifier specified for -o option\n");
    }
    // An unknown keyword is named in the message.
    const ParseOutcome unknown = parse({"-o", "colour", "on"});
    EXPECT_EQ(unknown.err, "Invalid option colour specified for -o option\n");
}

// One -o keyword with one value: the family, whether it is accepted, the message, and a
// check of the option record.
struct KeywordCase {
    std::string keyword;
    std::string value;
    // Passed to use_family before the parse, which also resets g_options to that family's
    // defaults.
    std::uint32_t family;
    // Whether the parse must return OPTIONS_GO_ON rather than OPTIONS_ERROR.
    bool accepted;
    // The exact text expected on standard error, empty when the value is accepted.
    std::string err;
    // Runs after the parse against g_options. For refused values it often checks that the family's
    // default was left in place, such as r3d_mask 7, burst_mask 127 or memory_test_percent 100.
    std::function<bool()> check;
};

TEST_F(OptionParseTest, EveryKeywordWithItsGateAndValue)
{
    // S and O are short names for the supported and open families. g is a reference, so each
    // lambda reads g_options as the latest parse left it.
    const std::uint32_t S = supported_family;
    const std::uint32_t O = open_family;
    const OptionRecord& g = g_options;
    // Worked values: display "5:2" puts 5 in bits 16-23 and 2 in bits 24-31, giving 0x02050000. A
    // second number of 40, or a first of 16, is refused. x_reg_start 5000 is read as hex and
    // leaves x_reg_end at 0x7FFFF. xpci takes up to 32 bits, so the 33-bit "1ffffffff" is refused.
    // "PCD,std" ends with oem_pcd and ipe both 0.
    const KeywordCase cases[] = {
        {"halt_on_error", "off", S, true, "", [&] { return g.halt_on_error == 0; }},
        {"xbios", "on", S, false, "Invalid option xbios specified for -o option\n", [] { return true; }},
        {"xbios", "on", O, true, "", [&] { return g.xbios == 1; }},
        {"xcpu", "on", O, true, "", [&] { return g.xcpu == 1; }},
        {"xpci", "0x25828086", S, false, "Invalid option xpci specified for -o option\n", [] { return true; }},
        {"xpci", "0x25828086", O, true, "", [&] { return g.xpci == 0x25828086u; }},
        {"xpci", "ffffffff", O, true, "", [&] { return g.xpci == 0xFFFFFFFFu; }},
        {"xpci", "1ffffffff", O, false, "Invalid hex value specified for -o xpci option\n",
         [&] { return g.xpci == 0; }},
        {"engines", "15", O, true, "", [&] { return g.engines == 15; }},
        {"engines", "16", O, false, "Invalid byte value specified for -o engines option\n", [] { return true; }},
        {"gpce", "kwt", O, true, "", [&] { return g.gpce == GPCE_KWT; }},
        {"gpce", "bin", O, true, "", [&] { return g.gpce == GPCE_BIN; }},
        {"gpce", "txt", O, false, "Invalid BIN/KWT switch specified for -o gpce txt option\n", [] { return true; }},
        {"blit_mask", "3", O, true, "", [&] { return g.blit_mask == 3; }},
        // No family's gate opens r3d_mask or include/exclude_test (bits 0x20 and 0x80).
        {"r3d_mask", "5", O, false, "Invalid option r3d_mask specified for -o option\n", [&] { return g.r3d_mask == 7; }},
        {"burst_mask", "0", O, false, "Invalid byte value specified for -o burst_mask option\n",
         [&] { return g.burst_mask == 127; }},
        {"burst_mask", "96", O, true, "", [&] { return g.burst_mask == 96; }},
        {"include_test", "5", O, false, "Invalid option include_test specified for -o option\n",
         [&] { return g.include_exclude_test == 0; }},
        {"exclude_test", "5", 0x4, false, "Invalid option exclude_test specified for -o option\n",
         [&] { return g.include_exclude_test == 0; }},
        {"x_reg_start", "5000", O, true, "", [&] { return g.x_reg_start == 0x5000 && g.x_reg_end == 0x7FFFF; }},
        {"x_reg_end", "3000", O, true, "", [&] { return g.x_reg_start == 0x2000 && g.x_reg_end == 0x3000; }},
        {"x_reg_end", "1fff", O, false, "Value out of range! for -o x_reg_end option\n", [] { return true; }},
        {"subjective", "on", S, true, "", [&] { return g.subjective == 1; }},
        {"hcrc", "on", O, true, "", [&] { return g.hcrc == 1; }},
        {"test_order", "1", O, true, "", [&] { return g.test_order == 1; }},
        {"test_order", "2", O, false, "Value out of range! for -o test_order option\n", [] { return true; }},
        {"test_order", "1x", O, false, "Invalid value specified for -o test_order option\n", [] { return true; }},
        {"test_order", "1", S, false, "Invalid option test_order specified for -o option\n", [] { return true; }},
        {"metrics", "off", S, true, "", [&] { return g.metrics == 0; }},
        {"debug", "on", S, true, "", [&] { return g.debug == 1; }},
        {"color", "on", S, true, "", [&] { return g.color == 1; }},
        {"delay", "10", S, true, "", [&] { return g.delay == 10; }},
        {"delay", "ten", S, false, "Invalid decimal value specified for -o delay option\n", [] { return true; }},
        {"local_memory", "on", S, true, "", [&] { return g.local_memory == 1; }},
        {"show_local_memory", "on", S, false, "Invalid option show_local_memory specified for -o option\n",
         [] { return true; }},
        {"show_local_memory", "on", O, true, "", [&] { return g.show_local_memory == 1; }},
        {"memory_test_start", "0x100000", S, true, "", [&] { return g.memory_test_start == 0x100000; }},
        {"memory_test_end", "200000", S, true, "", [&] { return g.memory_test_end == 0x200000; }},
        {"memory_test_end", "zz", S, false, "Invalid hex value specified for -o memory_test_end option\n",
         [] { return true; }},
        {"memory_test_percent", "50", S, true, "", [&] { return g.memory_test_percent == 50; }},
        {"memory_test_percent", "150", S, false, " for -o memory_test_percent option\n",
         [&] { return g.memory_test_percent == 100; }},
        {"memory_test_distrib", "4", S, true, "", [&] { return g.memory_test_distrib == 4; }},
        {"memory_test_distrib", "0", S, false, "Value out of range! for -o memory_test_distrib option\n",
         [&] { return g.memory_test_distrib == 1; }},
        {"crc_file", "create", S, true, "", [&] { return g.crc_file_mode == CRC_FILE_CREATE; }},
        {"crc_file", "add", S, true, "", [&] { return g.crc_file_mode == CRC_FILE_ADD; }},
        {"crc_file", "read", O, true, "", [&] { return g.crc_file_mode == CRC_FILE_READ; }},
        {"crc_file", "auto", O, true, "", [&] { return g.crc_file_mode == CRC_FILE_AUTO; }},
        {"crc_file", "auto", S, false, "Invalid READ/CREATE/ADD switch specified for -o crc_file auto option\n",
         [&] { return g.crc_file_mode == CRC_FILE_READ; }},
        {"crc_file", "write", O, false,
         "Invalid READ/CREATE/ADD/AUTO switch specified for -o crc_file write option\n", [] { return true; }},
        {"ipe", "on", S, false, "Invalid option ipe specified for -o option\n", [] { return true; }},
        {"ipe", "on", O, true, "", [&] { return g.ipe == 1; }},
        {"display", "9", O, true, "", [&] { return g.display == 0x00090000u; }},
        {"display", "5:2", O, true, "", [&] { return g.display == 0x02050000u; }},
        {"display", "15:31", O, true, "", [&] { return g.display == 0x1F0F0000u; }},
        {"display", "3:40", O, false, "\nInvalid device option specified for -o display 3:40 option\n",
         [&] { return g.display == DISPLAY_NONE; }},
        {"display", "16", O, false, "\nInvalid device(s) specified for -o display 16 option\n", [] { return true; }},
        {"display", ":5", O, false, "\nInvalid device(s) specified for -o display 0 option\n", [] { return true; }},
        {"display", "9", S, false, "Invalid option display specified for -o option\n", [] { return true; }},
        {"oem", "pcd", S, false, "Invalid option oem specified for -o option\n", [] { return true; }},
        {"oem", "pcd", O, true, "", [&] { return g.oem_pcd == 1 && g.ipe == 1; }},
        {"oem", "PCD,std", O, true, "", [&] { return g.oem_pcd == 0 && g.ipe == 0; }},
        {"oem", "std,xyz", O, true, "", [&] { return g.oem_pcd == 0; }},
        {"oem", "pcd,xyz", O, false, "Invalid oem option specified for -o oem xyz option\n",
         [&] { return g.oem_pcd == 1; }},
    };
    // use_family runs for every case, so no case sees options left by the one before it.
    for (const KeywordCase& c : cases) {
        use_family(c.family);
        const ParseOutcome o = parse({"-o", c.keyword, c.value});
        const std::string what = c.keyword + " " + c.value;
        EXPECT_EQ(o.result, c.accepted ? OPTIONS_GO_ON : OPTIONS_ERROR) << what;
        EXPECT_EQ(o.err, c.err) << what;
        EXPECT_TRUE(c.check()) << what;
        // Errors in a keyword or its value, unlike unknown options, print no help page.
        EXPECT_FALSE(shows_normal_help(o.out)) << what;
    }
}

TEST_F(OptionParseTest, OnOffIsExact)
{
    // After lower-casing, the value must be exactly on or off: prefixes, digits, quotes and longer
    // words are all refused.
    for (const char* value : {"ON1", "o", "1", "\"on\"", "offf"}) {
        const ParseOutcome o = parse({"-o", "color", value});
        EXPECT_EQ(o.result, OPTIONS_ERROR) << value;
        EXPECT_EQ(o.err, "Invalid ON/OFF switch specified for -o color option\n") << value;
    }
    EXPECT_EQ(parse({"-o", "color", "ON"}).result, OPTIONS_GO_ON) << "tokens are lower-cased";
}

TEST_F(OptionParseTest, RegisterRangeIsPutInOrder)
{
    use_family(open_family);
    // A start above the end is swapped, giving the range 0x3000 to 0x5000.
    EXPECT_EQ(parse({"-o", "x_reg_start", "5000", "-o", "x_reg_end", "3000"}).result, OPTIONS_GO_ON);
    EXPECT_EQ(g_options.x_reg_start, 0x3000u);
    EXPECT_EQ(g_options.x_reg_end, 0x5000u);
}

TEST_F(OptionParseTest, RegisterRangeIsNormalisedAfterAFailedOptionToo)
{
    use_family(open_family);
    // Set after use_family, since that call would overwrite it. The range is still put in order
    // when a later keyword fails, and x_reg_start ends at 0x2000.
    g_options.x_reg_end = 0x3000;
    EXPECT_EQ(parse({"-o", "colour", "on"}).result, OPTIONS_ERROR);
    EXPECT_EQ(g_options.x_reg_start, 0x2000u);
}

// Values are hex, with or without 0x. "101-103" selects only its two ends. Values outside
// 0x100-0x1FF are dropped, and each value is read at its full width. A trailing ';' is ignored.
TEST_F(OptionParseTest, ModeList)
{
    struct Case {
        const char* value;
        std::vector<std::uint32_t> modes;
    } cases[] = {
        {"101,103", {0x101, 0x103}},
        {"101-103", {0x101, 0x103}},
        {"101,1000,103", {0x101, 0x103}},
        {"0x100,0x1ff", {0x100, 0x1FF}},
        {"117", {0x117}},
        {"101,10101", {0x101}},    // read at full width: 0x10101 is no mode
        {"101,fffffffff1,102", {0x101, 0x102}},
        {"1ff;", {0x1FF}},
    };
    for (const Case& c : cases) {
        const ParseOutcome o = parse({"-o", "mode", c.value});
        EXPECT_EQ(o.result, OPTIONS_GO_ON) << c.value << o.err;
        int selected = 0;
        // Counting over the whole range catches any mode selected beyond the expected ones.
        for (std::uint32_t m = 0x100; m <= 0x1FF; ++m)
            selected += mode_is_selected(m);
        EXPECT_EQ(selected, static_cast<int>(c.modes.size())) << c.value;
        for (std::uint32_t m : c.modes)
            EXPECT_EQ(mode_is_selected(m), 1) << c.value << " " << std::hex << m;
    }
}

TEST_F(OptionParseTest, ModeListWithoutAModeFails)
{
    // None of these values leaves a mode selected in range, so the whole option is refused and the
    // message adds both hints.
    for (const char* value : {"1000", "10101", "\"101\"", "ff,101", "xyz"}) {
        const ParseOutcome o = parse({"-o", "mode", value});
        EXPECT_EQ(o.result, OPTIONS_ERROR) << value;
        EXPECT_EQ(o.err, std::string("Invalid video mode specified for -o mode ") + value +
                             " option\n - Verify mode(s) in range ( 0x100 to 0x1FF )\n"
                             " - Verify modes are NOT enclosed in quotes in the INI file\n")
            << value;
        // ASSERT ends the check at the first set bit instead of reporting up to 256 failures.
        for (std::uint32_t m = 0x100; m <= 0x1FF; ++m)
            ASSERT_EQ(mode_is_selected(m), 0) << "the bitmap is cleared first";
    }
}

TEST_F(OptionParseTest, OemPcdEndsTheParseAtTheFirstWordThatIsNoOption)
{
    use_family(open_family);
    // With oem pcd on, a word that is no option ends the parse with success, so the later -o color
    // on is never applied. After -o ipe off, the same word is an error, quoted by its first two
    // characters.
    const ParseOutcome o = parse({"-o", "oem", "pcd", "harness_word", "-o", "color", "on"});
    EXPECT_EQ(o.result, OPTIONS_GO_ON) << o.err;
    EXPECT_EQ(g_options.oem_pcd, 1);
    EXPECT_EQ(g_options.color, 0u);
    const ParseOutcome off = parse({"-o", "ipe", "off", "harness_word"});
    EXPECT_EQ(off.result, OPTIONS_ERROR);
    EXPECT_TRUE(starts_with(off.err, "Invalid option specified \"ha\""));
}
