/*
 * Tests of the batch run and of start-up, each driving a CZulApp through the fixture's Start with
 * a command line and checking the boxes shown, the exit status, the bytes written and whether the
 * main window is visible. In these cases Start returns false when the run ended without leaving
 * the window to a user and true when the window stays open. The fixture's image is 32 bytes beside
 * its script and settings file. Windows().Reset() between runs in one test clears the window state
 * the previous app left.
 */
#include "ZulAppTestSupport.h"

#include "imageeditor/app/CMainFrame.h"
#include "imageeditor/app/ZulExitStatus.h"
#include "imageeditor/document/CZulDoc.h"
#include "imageeditor/document/LinkFile.h"

// With three paths the output is the image itself; the run shows no box, writes the link file
// vga.ztf naming the script, and leaves the main window hidden.
TEST_F(ZulAppTest, BatchRunSavesOverTheImageWithTheChecksumFixedAndEnds)
{
    ScopedMessageBoxAnswerer boxes;
    CZulApp app;
    EXPECT_FALSE(Start(app, {"-s", imagePath, scriptPath, settingsPath}));
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(app.ExitInstance(), ZulSuccess);

    const std::string saved = ReadFile(imagePath);
    ASSERT_EQ(saved.size(), 32u);
    EXPECT_EQ(ByteSum(saved), 0);
    EXPECT_EQ(ReadLinkFile((folder / "vga.ztf").string()), scriptPath);
    // Without settings (see the next-but-one test) bytes 0 and 1 hold 1 and 2, so the settings
    // file changed them to 0x5A and 0xC3.
    EXPECT_EQ(static_cast<unsigned char>(saved[0]), 0x5A);
    EXPECT_EQ(static_cast<unsigned char>(saved[1]), 0xC3);
    // The image keeps every other byte; only the last one (the checksum) changed.
    for (std::size_t i = 2; i + 1 < saved.size(); ++i)
        EXPECT_EQ(saved[i], static_cast<char>(i + 1)) << i;
    // The checksum byte of this image (bytes 3..31 and the two values) is fixed.
    EXPECT_EQ(static_cast<unsigned char>(saved[31]), 0xF6);
    EXPECT_FALSE(MainFrameOf(app)->IsWindowVisible());
}

TEST_F(ZulAppTest, BatchRunWithAFourthPathSavesThereAndLeavesTheImage)
{
    ScopedMessageBoxAnswerer boxes;
    CZulApp app;
    const std::string before = ReadFile(imagePath);
    // "/s" opens the batch run as "-s" and "-silent" do; the fourth path is the output, so the
    // image keeps its bytes.
    EXPECT_FALSE(Start(app, {"/s", imagePath, scriptPath, settingsPath, outputPath}));
    EXPECT_EQ(ReadFile(imagePath), before);
    const std::string saved = ReadFile(outputPath);
    ASSERT_EQ(saved.size(), 32u);
    EXPECT_EQ(ByteSum(saved), 0);
}

TEST_F(ZulAppTest, BatchRunWithoutTheSettingsFileSavesWithoutApplying)
{
    ScopedMessageBoxAnswerer boxes;
    CZulApp app;
    // The settings file does not exist: the step is left out without a box, and the save still
    // succeeds.
    EXPECT_FALSE(Start(app, {"-silent", imagePath, scriptPath, (folder / "none.ssf").string()}));
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(app.GetExitStatus(), ZulSuccess);
    const std::string saved = ReadFile(imagePath);
    ASSERT_EQ(saved.size(), 32u);
    EXPECT_EQ(saved[0], 1);
    EXPECT_EQ(saved[1], 2);
    // Unchanged image: bytes 0..30 hold 1..31, summing to 496, and 496 + 0x10 = 512, so this
    // checksum already fits.
    EXPECT_EQ(static_cast<unsigned char>(saved[31]), 0x10);
}

// With a user to answer boxes, a missing image or script shows one box owned by no window, then
// leaves the main window visible with no document, the image untouched and status 4.
TEST_F(ZulAppTest, AMissingImageOrScriptSaysInvalidCommandLineAndOpensTheWindow)
{
    const std::string missing = (folder / "missing.dat").string();
    const std::vector<std::vector<std::string>> cases = {
        {"-s", missing, scriptPath, settingsPath},
        {"-s", imagePath, (folder / "missing.zsf").string(), settingsPath},
    };
    for (const auto& arguments : cases) {
        Windows().Reset();
        ScopedMessageBoxAnswerer boxes;
        CZulApp app;
        const std::string before = ReadFile(imagePath);
        EXPECT_TRUE(Start(app, arguments));
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, "Invalid Command Line Options");
        EXPECT_EQ(boxes.Boxes()[0].caption, "ERROR");
        EXPECT_EQ(boxes.Boxes()[0].owner, nullptr);
        EXPECT_TRUE(MainFrameOf(app)->IsWindowVisible());
        EXPECT_TRUE(app.GetDocTemplate()->GetDocuments().empty());
        EXPECT_EQ(ReadFile(imagePath), before);
        EXPECT_EQ(app.GetExitStatus(), ZulInvalidCommandLine);
    }
}

TEST_F(ZulAppTest, AScriptThatFailsToParseSaysSoThenInvalidCommandLine)
{
    // The stray EndPage lines make the parse fail: a Script Error box comes first, then the
    // command-line box, and the status is 5, not 4.
    WriteFile(scriptPath, "Page \"One\" EditNum $nothing, \"A\", HEX EndPage EndPage EndPage\n");
    ScopedMessageBoxAnswerer boxes;
    CZulApp app;
    const std::string before = ReadFile(imagePath);
    EXPECT_TRUE(Start(app, {"-s", imagePath, scriptPath, settingsPath}));
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_EQ(boxes.Boxes()[0].text.rfind("Script Error: ", 0), 0u);
    EXPECT_EQ(boxes.Boxes()[1].text, "Invalid Command Line Options");
    EXPECT_EQ(ReadFile(imagePath), before);
    EXPECT_TRUE(MainFrameOf(app)->IsWindowVisible());
    EXPECT_EQ(app.GetExitStatus(), ZulScriptError);
}

// No message-box answerer is set up here, and unlike the runs above Start returns false, so the
// run ends without the window and ExitInstance still gives status 4.
TEST_F(ZulAppTest, WithoutAUserAFailedBatchRunEndsWithoutTheWindow)
{
    CZulApp app;
    EXPECT_FALSE(Start(app, {"-s", (folder / "missing.dat").string(), scriptPath, settingsPath}));
    EXPECT_EQ(app.ExitInstance(), ZulInvalidCommandLine);
}

TEST_F(ZulAppTest, SettingsNotAppliedRefuseTheSaveAndEndWithSix)
{
    // The settings name $nothing, which the script does not define, so the settings are not
    // applied completely: the save is refused with a box and status 6, and the image keeps its
    // bytes.
    WriteFile(settingsPath, "\r\nPAGE One\r\n$a 5A\r\n$nothing 12\r\n");
    ScopedMessageBoxAnswerer boxes;
    CZulApp app;
    const std::string before = ReadFile(imagePath);
    EXPECT_FALSE(Start(app, {"-s", imagePath, scriptPath, settingsPath}));
    ASSERT_FALSE(boxes.Boxes().empty());
    EXPECT_EQ(boxes.Boxes().back().text, "Please appply the correct settings.");
    EXPECT_EQ(ReadFile(imagePath), before);
    EXPECT_EQ(app.ExitInstance(), ZulSettingsNotApplied);
}

TEST_F(ZulAppTest, ASaveThatFailsEndsWithSeven)
{
    ScopedMessageBoxAnswerer boxes;
    CZulApp app;
    // The output's folder "no" does not exist, so writing fails after the settings were applied:
    // status 7.
    EXPECT_FALSE(Start(app, {"-s", imagePath, scriptPath, settingsPath, (folder / "no" / "out.dat").string()}));
    ASSERT_FALSE(boxes.Boxes().empty());
    EXPECT_EQ(boxes.Boxes().back().text.rfind("Unable to save the file ", 0), 0u);
    EXPECT_EQ(app.ExitInstance(), ZulSaveFailed);
}

// After a settings file the whole page tree is walked again, so an item anywhere that cannot
// show its value refuses the save; without one only the page that is shown counts.
TEST_F(ZulAppTest, AnItemThatCannotShowItsValueCountsOnEveryPageOnlyAfterASettingsFile)
{
    // Offsets: $a at 0, $b at 1, then 100 skipped bytes put $far at 102, past the 32-byte image,
    // so the item on page Two cannot show its value while page One can.
    WriteFile(scriptPath, "StructDef $a 1 byte $b 1 byte SKIP 100 bytes $far 1 byte EndStruct\n"
                          "BeginInfoBlock PPVer 3 Image 0 Thru EOF At EOF EndInfoBlock\n"
                          "Page \"One\" Title \"t1\" EditNum $a, \"A\", HEX EndPage\n"
                          "Page \"Two\" Title \"t2\" EditNum $far, \"Far\", HEX EndPage\n");
    struct Case {
        bool withSettings;
        int status;
    };
    for (const Case c : {Case{true, ZulSettingsNotApplied}, Case{false, ZulSuccess}}) {
        SCOPED_TRACE(c.withSettings ? "with a settings file" : "without a settings file");
        Windows().Reset();
        ScopedMessageBoxAnswerer boxes;
        CZulApp app;
        const std::string settings = c.withSettings ? settingsPath : (folder / "none.ssf").string();
        // The settings file is written in both cases, but the second case names none.ssf, so it is
        // not read.
        WriteFile(settingsPath, "\r\nPAGE One\r\n$a 5A\r\n");
        EXPECT_FALSE(Start(app, {"-s", imagePath, scriptPath, settings, outputPath}));
        EXPECT_EQ(app.ExitInstance(), c.status);
        // Only a successful run leaves an output; a refused save writes nothing.
        EXPECT_EQ(std::filesystem::exists(outputPath), c.status == ZulSuccess);
        std::filesystem::remove(outputPath);
    }
}

// A table whose size is a field of the image: $s (4 bytes at 1) gives the size and $p (1 byte
// at 0, holding 8) the place of $i. Where $s holds more than the image has, the table cannot
// show its value, and the save is refused until a settings file mends $s.
TEST_F(ZulAppTest, ATableThatCannotShowItsValueRefusesTheSaveUntilTheSettingsFileMendsIt)
{
    // $p is byte 0 and $s bytes 1..4; the table $i starts at $p's value and is $s bytes long.
    WriteFile(scriptPath, "StructDef $p 1 byte $s 4 bytes $i , $p , $s EndStruct\n"
                          "BeginInfoBlock PPVer 3 Image 0 Thru EOF At EOF EndInfoBlock\n"
                          "Page \"One\" Title \"t1\" Table $i \"T\", Column \"C\", 1 byte, HEX EndPage\n");
    struct Case {
        const char* what;
        std::string before; // the bytes of $s in the image
        std::string settings;
        int status;
    };
    // four reads as 4, so the table covers bytes 8..11 inside the image; tooLong and 40 00 00 00
    // (64 bytes from 8) run past byte 31.
    const std::string tooLong("\x02\x03\x04\x05", 4), four("\x04\0\0\0", 4);
    // The second case changes $p but leaves $s too long, so the table still cannot show its value;
    // the third makes a readable table unreadable.
    const Case cases[] = {
        {"mended by the settings file", tooLong, "\r\nPAGE One\r\n$s 04 00 00 00\r\nTABLE $i AA BB CC DD\r\n",
         ZulSuccess},
        {"not mended by the settings file", tooLong, "\r\nPAGE One\r\n$p 10\r\n", ZulSettingsNotApplied},
        {"made unreadable by the settings file", four, "\r\nPAGE One\r\n$s 40 00 00 00\r\n",
         ZulSettingsNotApplied},
        {"readable throughout", four, "\r\nPAGE One\r\nTABLE $i AA BB CC DD\r\n", ZulSuccess},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Windows().Reset();
        std::string image = ReadFile(imagePath);
        // $p = 8 puts the table at byte 8, clear of $p and $s.
        image[0] = 8;
        image.replace(1, 4, c.before);
        WriteFile(imagePath, image);
        WriteFile(settingsPath, c.settings);
        ScopedMessageBoxAnswerer boxes;
        CZulApp app;
        EXPECT_FALSE(Start(app, {"-s", imagePath, scriptPath, settingsPath, outputPath}));
        EXPECT_EQ(app.ExitInstance(), c.status);
        if (c.status != ZulSuccess) {
            ASSERT_FALSE(boxes.Boxes().empty());
            EXPECT_EQ(boxes.Boxes().back().text, "Please appply the correct settings.");
            EXPECT_FALSE(std::filesystem::exists(outputPath));
            continue;
        }
        EXPECT_TRUE(boxes.Boxes().empty());
        const std::string saved = ReadFile(outputPath);
        ASSERT_EQ(saved.size(), 32u);
        // The mended $s and the table's four bytes are saved, and the checksum is fixed over them.
        EXPECT_EQ(saved.substr(1, 4), four);
        EXPECT_EQ(saved.substr(8, 4), "\xAA\xBB\xCC\xDD");
        EXPECT_EQ(ByteSum(saved), 0);
        std::filesystem::remove(outputPath);
    }
}

// The batch run needs the lowercase flag first and at least three paths after it; anything else
// opens the empty window without a box and without touching the image.
TEST_F(ZulAppTest, WithoutTheBatchRunTheWindowOpensEmpty)
{
    // Too few paths, paths before the flag, a capital S, no flag at all.
    const std::vector<std::vector<std::string>> cases = {
        {"-s", imagePath, scriptPath},
        {imagePath, scriptPath, settingsPath, "-s"},
        {"-S", imagePath, scriptPath, settingsPath},
        {imagePath},
    };
    for (const auto& arguments : cases) {
        Windows().Reset();
        ScopedMessageBoxAnswerer boxes;
        CZulApp app;
        const std::string before = ReadFile(imagePath);
        EXPECT_TRUE(Start(app, arguments));
        EXPECT_TRUE(boxes.Boxes().empty());
        EXPECT_TRUE(app.GetDocTemplate()->GetDocuments().empty());
        EXPECT_TRUE(MainFrameOf(app)->IsWindowVisible());
        EXPECT_EQ(ReadFile(imagePath), before);
    }
}

TEST_F(ZulAppTest, DatPathMakesItsFolderCurrent)
{
    const std::filesystem::path data = folder / "data";
    std::filesystem::create_directories(data);
    // DatPath names a file; the folder that holds it becomes the current folder when the app
    // starts.
    SetRegistryText("DatPath", (data / "last.dat").string());
    CZulApp app;
    EXPECT_TRUE(Start(app, {}));
    EXPECT_EQ(std::filesystem::current_path(), data);
}

TEST_F(ZulAppTest, WithoutDatPathTheCurrentFolderStays)
{
    CZulApp app;
    EXPECT_TRUE(Start(app, {}));
    EXPECT_EQ(std::filesystem::current_path(), startFolder);
}

// A table over a field with a bit part, in the count Save All writes it (the whole field's
// bytes, the last partial byte masked): the batch run applies it and saves.
TEST_F(ZulAppTest, BatchRunAppliesATableLineOfAFieldWithABitPart)
{
    // $t is 12 bits after $a: all of byte 1 and the low 4 bits of byte 2.
    WriteFile(scriptPath, "StructDef $a 1 byte $t 12 bits EndStruct\n"
                          "BeginInfoBlock PPVer 3 Image 0 Thru EOF At EOF EndInfoBlock\n"
                          "Page \"One\" Title \"t1\" Table $t \"T\", Column \"C\", 1 byte, HEX EndPage\n");
    // The table line gives both bytes of $t; the high 4 bits of 0C lie outside the field.
    WriteFile(settingsPath, "\r\nPAGE One\r\nTABLE $t 5A 0C\r\n");
    ScopedMessageBoxAnswerer boxes;
    CZulApp app;
    EXPECT_FALSE(Start(app, {"-s", imagePath, scriptPath, settingsPath, outputPath}));
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Boxes()[0].text;
    EXPECT_EQ(app.ExitInstance(), ZulSuccess);
    const std::string saved = ReadFile(outputPath);
    ASSERT_EQ(saved.size(), 32u);
    EXPECT_EQ(static_cast<unsigned char>(saved[1]), 0x5A);
    // The low 4 bits of byte 2 (0x03) are the field's: C; its high 4 bits stay 0.
    EXPECT_EQ(static_cast<unsigned char>(saved[2]), 0x0C);
}
