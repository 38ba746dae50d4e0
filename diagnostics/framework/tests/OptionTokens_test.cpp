// The token reader: the INI file's words first, then the command line, lower-cased, with
// the limits of the token list enforced.

#include "OptionParseFixture.h"

#include "diagnostics/framework/OptionTokens.h"

using Tokens = std::vector<std::string>;

TEST_F(OptionParseTest, IniWordsComeFirstWithCommentsAndSemicolonsEndingWords)
{
    // A ';' at the start of a word comments out the rest of the line, so "-o debug on" is dropped.
    // A ';' inside a word only ends that word, so "-t;x" gives "-t" and "x". CR, tab and repeated
    // spaces separate words, and every word is lower-cased, command line words included.
    write_ini("-o color on ; comment -o debug on\r\n-t;x\n\t-O\tHALT_On_Error  OFF;\n;whole line\n");
    const ParseOutcome o = parse({"-F", "My.Log"});
    ASSERT_TRUE(o.tokens_built) << o.err;
    EXPECT_EQ(o.tokens, (Tokens{"-o", "color", "on", "-t", "x", "-o", "halt_on_error", "off", "-f", "my.log"}));
}

TEST_F(OptionParseTest, IniFileThatEndsInsideACommentOrAWord)
{
    // A file that ends inside a comment or a word, with no final newline, still yields its words.
    // An empty file adds none.
    write_ini("-o debug on ;no newline");
    EXPECT_EQ(parse({}).tokens, (Tokens{"-o", "debug", "on"}));
    write_ini("-o debug on");
    EXPECT_EQ(parse({}).tokens, (Tokens{"-o", "debug", "on"}));
    write_ini("");
    ParseOutcome empty = parse({"-h"});
    EXPECT_EQ(empty.tokens, (Tokens{"-h"}));
}

TEST_F(OptionParseTest, ControlCharactersAndQuotesInTheIniFile)
{
    // Control characters and bytes above 0x7E end a word; quotes have no meaning.
    write_ini("-o\x01mode\x7f\"101\"\xe9x\n");
    // \x01, \x7f and \xe9 each split words, while the quotes stay part of the word "\"101\"".
    EXPECT_EQ(parse({}).tokens, (Tokens{"-o", "mode", "\"101\"", "x"}));
}

TEST_F(OptionParseTest, MissingIniFileIsAWarningOnStandardOutput)
{
    // A missing INI file only prints this warning on standard output; the command line tokens are
    // still built and parsed.
    const ParseOutcome o = parse({"-o", "color", "on"});
    ASSERT_TRUE(o.tokens_built);
    EXPECT_EQ(o.out, "Warning - Unable to open INI file " + folder_.file("PRAXOTEK.INI") + "\n");
    EXPECT_EQ(o.tokens, (Tokens{"-o", "color", "on"}));
    EXPECT_EQ(o.result, OPTIONS_GO_ON);
}

TEST_F(OptionParseTest, IniNameComesFromTheCommandLineOnly)
{
    std::ofstream(folder_.file("OTHER.INI")) << "-o color on\n";
    const std::string other = folder_.file("OTHER.INI");
    // Only the first two characters matter, so "-Ifoo" also names the INI file. Its three words
    // come first, followed by the five command line words, making 8.
    for (const char* flag : {"-i", "-ini", "-Ifoo"}) {
        const ParseOutcome o = parse({"-o", "debug", "on", flag, other});
        ASSERT_TRUE(o.tokens_built) << flag;
        EXPECT_EQ(o.out, "") << flag;
        ASSERT_EQ(o.tokens.size(), 8u) << flag;
        EXPECT_EQ(o.tokens[0], "-o");
        EXPECT_EQ(o.tokens[1], "color");
        EXPECT_EQ(o.result, OPTIONS_GO_ON) << flag << o.err;
        EXPECT_STREQ(g_file_names.ini, other.c_str());
    }
}

TEST_F(OptionParseTest, IniOptionAsTheLastArgumentIsRefusedBeforeAnythingIsRead)
{
    write_ini("-o color on\n");
    for (const char* flag : {"-i", "-ini", "-I"}) {
        // The missing name is found before the INI file is opened, so nothing reaches standard
        // output and no tokens are built.
        const ParseOutcome o = parse({"-h", flag});
        EXPECT_FALSE(o.tokens_built) << flag;
        EXPECT_EQ(o.err, "No filename specified for -i option\n");
        EXPECT_EQ(o.out, "");
    }
}

TEST_F(OptionParseTest, IniOptionAsTheLastWordOfTheIniFileIsAnError)
{
    // In the INI file the same mistake only shows up in the parse, after color on has already been
    // applied.
    write_ini("-o color on -i\n");
    const ParseOutcome o = parse({});
    ASSERT_TRUE(o.tokens_built);
    EXPECT_EQ(o.result, OPTIONS_ERROR);
    EXPECT_EQ(o.err, "No filename specified for -i option\n");
    EXPECT_EQ(g_options.color, 1u);
}

TEST_F(OptionParseTest, FindIniNameLooksAtEveryArgument)
{
    char name[FILE_NAME_SIZE] = "unchanged";
    const char* last[] = {"praxotek", "-i", "a.ini", "-iB"};
    // Returns 0 when the last argument is an -i with nothing after it, or when the name does not
    // fit. Otherwise it returns 1: the last -i wins, and with no -i at all the name keeps its
    // value.
    EXPECT_EQ(find_ini_name_option(4, last, name, sizeof name), 0);
    const char* twice[] = {"praxotek", "-i", "a.ini", "-ixx", "b.ini"};
    EXPECT_EQ(find_ini_name_option(5, twice, name, sizeof name), 1);
    EXPECT_STREQ(name, "b.ini");
    const char* none[] = {"praxotek", "-o", "-x"};
    EXPECT_EQ(find_ini_name_option(3, none, name, sizeof name), 1);
    EXPECT_STREQ(name, "b.ini");
    const std::string too_long(256, 'n');
    const char* long_name[] = {"praxotek", "-i", too_long.c_str()};
    EXPECT_EQ(find_ini_name_option(3, long_name, name, sizeof name), 0);
    EXPECT_STREQ(name, "b.ini");
}

TEST_F(OptionParseTest, IniNameLongerThanAWordIsAccepted)
{
    // The path is longer than the 19-character limit, which applies to words but not to the INI
    // name.
    const std::string dir = folder_.file("a_folder_with_a_long_name");
    std::filesystem::create_directories(dir);
    const std::string ini = dir + "/settings_for_this_machine.ini";
    std::ofstream(ini) << "-o color on\n";
    const ParseOutcome o = parse({"-i", ini});
    ASSERT_TRUE(o.tokens_built) << o.err;
    EXPECT_EQ(o.result, OPTIONS_GO_ON) << o.err;
    EXPECT_EQ(g_options.color, 1u);
}

TEST_F(OptionParseTest, WordOfNineteenCharactersFitsAndTwentyIsRefused)
{
    // 19 characters is the longest word allowed. The error quotes the first 19 followed by "...",
    // and this holds for the command line and the INI file alike.
    const std::string nineteen = "-o_abcdefghijklmnop";
    ASSERT_EQ(nineteen.size(), 19u);
    EXPECT_TRUE(parse({nineteen}).tokens_built);
    EXPECT_EQ(parse({nineteen}).tokens.back(), nineteen);

    const ParseOutcome arg = parse({"-o", nineteen + "q"});
    EXPECT_FALSE(arg.tokens_built);
    EXPECT_EQ(arg.err, "Option \"" + nineteen + "...\" is too long (at most 19 characters)\n");

    write_ini("-o " + nineteen + "QRSTUVWXYZ on\n");
    const ParseOutcome ini = parse({});
    EXPECT_FALSE(ini.tokens_built);
    EXPECT_EQ(ini.err, "Option \"" + nineteen + "...\" is too long (at most 19 characters)\n");
}

TEST_F(OptionParseTest, AHundredAndFiftyWordsFitAndOneMoreIsRefused)
{
    // 100 lines of three words give 300. 49 lines give 147, so three command line words reach
    // exactly 150 and a fourth makes 151.
    std::string ini;
    for (int i = 0; i < 100; ++i)
        ini += "-o color on;\n"; // 300 words: far too many
    write_ini(ini);
    const ParseOutcome full_ini = parse({});
    EXPECT_FALSE(full_ini.tokens_built);
    EXPECT_EQ(full_ini.err, "Too many options (at most 150 words in the INI file and command line together)\n");

    std::string fifty;
    for (int i = 0; i < 49; ++i)
        fifty += "-o color on\n";
    write_ini(fifty); // 147 words
    const ParseOutcome fits = parse({"-o", "debug", "on"});
    ASSERT_TRUE(fits.tokens_built) << fits.err;
    EXPECT_EQ(fits.tokens.size(), 150u);
    EXPECT_EQ(fits.result, OPTIONS_GO_ON);
    EXPECT_EQ(g_options.debug, 1u);

    const ParseOutcome over = parse({"-o", "debug", "on", "-h"});
    EXPECT_FALSE(over.tokens_built);
    EXPECT_EQ(over.err, "Too many options (at most 150 words in the INI file and command line together)\n");
}
