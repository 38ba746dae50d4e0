// Opening a document: the link file, the script parse, its failures.

#include "DocumentTestSupport.h"

#include "imageeditor/document/LinkFile.h"
#include "imageeditor/image/BinaryData.h"
#include "imageeditor/script/PreparserYacc.h"
#include "testsupport/InputKinds.h"

namespace {

using Texts = std::vector<std::string>;

TEST_F(DocumentTest, OpenReadsTheScriptNamedByTheLinkFile)
{
    ScopedMessageBoxAnswerer boxes;
    ASSERT_TRUE(doc->OnOpenDocument(imagePath.c_str()));
    EXPECT_TRUE(boxes.Boxes().empty());
    // An open with a link file shows no box. The views receive exactly these two hints, in this
    // order.
    EXPECT_EQ(log, (Texts{"view:hint 4", "view:hint 6 1"}));
    ASSERT_EQ(doc->GetPages().GetCount(), 2u);
    EXPECT_EQ(Page(0).name, "One");
    EXPECT_EQ(Page(0).items, (Texts{"t1"}));
    EXPECT_EQ(Page(1).name, "Two");
    EXPECT_EQ(doc->GetCurrentPage(), nullptr);
    // The title joins the image and script file names and adds " Ver " with the script's version
    // text.
    EXPECT_EQ(doc->GetTitleText(), "vga.dat/vga.zsf Ver 3");
    EXPECT_EQ(doc->GetImage().GetSize(), 32u);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->EvaluateSymbol("$b"), 2u);
}

TEST_F(DocumentTest, OpenWithoutLinkFileAsksForTheScriptAndWritesTheLinkFile)
{
    // With the link file gone, the open must ask for the script through the prompt.
    std::filesystem::remove(linkPath);
    std::string asked;
    doc->SetScriptPrompt([&](const std::string& image, std::string& script) {
        asked = image;
        script = scriptPath;
        return true;
    });
    ASSERT_TRUE(doc->OnOpenDocument(imagePath.c_str()));
    EXPECT_EQ(asked, imagePath);
    // The link file written after the prompt has the same form as the fixture's: the script path
    // followed by one zero byte.
    EXPECT_EQ(ReadFile(linkPath), scriptPath + std::string(1, '\0'));
    EXPECT_EQ(doc->GetScriptPath(), scriptPath);
}

TEST_F(DocumentTest, CancelledScriptQuestionEndsTheOpen)
{
    std::filesystem::remove(linkPath);
    // A prompt that declines ends the open with no link file written and no pages.
    doc->SetScriptPrompt([](const std::string&, std::string&) { return false; });
    EXPECT_FALSE(doc->OnOpenDocument(imagePath.c_str()));
    EXPECT_FALSE(std::filesystem::exists(linkPath));
    EXPECT_EQ(doc->GetPages().GetCount(), 0u);

    // A document with no prompt set cannot get a script either, so its open fails too.
    CZulDoc unanswered(std::make_unique<RecordingItemFactory>(), std::make_unique<RecordingPageDriver>(log));
    EXPECT_FALSE(unanswered.OnOpenDocument(imagePath.c_str()));
}

TEST_F(DocumentTest, ScriptErrorShowsOneBoxAndDeletesTheLinkFile)
{
    // Declaring $a twice is a script error.
    WriteFile(scriptPath, "StructDef $a 1 byte $a 1 byte EndStruct\n");
    ScopedMessageBoxAnswerer boxes;
    EXPECT_FALSE(doc->OnOpenDocument(imagePath.c_str()));
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Script Error: Symbol $a already exists in table");
    EXPECT_EQ(boxes.Boxes()[0].caption, "ERROR");
    EXPECT_EQ(boxes.Boxes()[0].style & MB_ICONERROR, MB_ICONERROR);
    // After a script error the link file is deleted, so a later open of this image asks for the
    // script again.
    EXPECT_FALSE(std::filesystem::exists(linkPath));
}

TEST_F(DocumentTest, MissingScriptFileIsAScriptError)
{
    WriteFile(linkPath, (folder / "gone.zsf").string() + std::string(1, '\0'));
    ScopedMessageBoxAnswerer boxes;
    EXPECT_FALSE(doc->OnOpenDocument(imagePath.c_str()));
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Script Error: Could not open file " + (folder / "gone.zsf").string());
}

// A missing image fails the open with one box. Its link file survives because this is not a script
// error.
TEST_F(DocumentTest, UnreadableImageKeepsTheLinkFile)
{
    const std::string missing = (folder / "missing.dat").string();
    const std::string missingLink = (folder / "missing.ztf").string();
    WriteFile(missingLink, scriptPath + std::string(1, '\0'));
    ScopedMessageBoxAnswerer boxes;
    EXPECT_FALSE(doc->OnOpenDocument(missing.c_str()));
    EXPECT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(missingLink));
}

TEST_F(DocumentTest, ALongLinkFileGivesItsFirst260Characters)
{
    // A link file of 300 characters with no zero byte gives its first 260 characters as the script
    // path. That path is refused as longer than 259 characters.
    WriteFile(linkPath, std::string(300, 'x'));
    ScopedMessageBoxAnswerer boxes;
    EXPECT_FALSE(doc->OnOpenDocument(imagePath.c_str()));
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Script Error: Could not open file " + std::string(260, 'x') +
                                         ": the path is longer than 259 characters");
}

TEST_F(DocumentTest, VersionTextAndNoVersion)
{
    // PPVer in the info block supplies the version text shown in the title.
    WriteFile(scriptPath, "StructDef $a 1 byte EndStruct BeginInfoBlock PPVer \"1.2a\" Image 0 Thru 1 "
                          "At 2 EndInfoBlock Page \"P\" Title \"T\" EndPage");
    ASSERT_TRUE(doc->OnOpenDocument(imagePath.c_str()));
    EXPECT_EQ(doc->GetTitleText(), "vga.dat/vga.zsf Ver 1.2a");

    // A script without PPVer yields a title with no " Ver" part.
    CZulDoc plain(std::make_unique<RecordingItemFactory>(), std::make_unique<RecordingPageDriver>(log));
    WriteFile(scriptPath, "StructDef $a 1 byte EndStruct BeginInfoBlock Image 0 Thru 1 At 2 "
                          "EndInfoBlock Page \"P\" Title \"T\" EndPage");
    ASSERT_TRUE(plain.OnOpenDocument(imagePath.c_str()));
    EXPECT_EQ(plain.GetTitleText(), "vga.dat/vga.zsf");
}

TEST_F(DocumentTest, ConditionsReadTheOpenedImage)
{
    // The #if is evaluated against the opened image. $one lands at address 1 only because byte 0
    // of the image equals 1.
    WriteFile(scriptPath, "StructDef $a 1 byte\n#if $a == 1\n$one 1 byte\n#endif\nEndStruct\n"
                          "BeginInfoBlock Image 0 Thru 1 At 2 EndInfoBlock Page \"P\" Title \"T\" EndPage");
    ASSERT_TRUE(doc->OnOpenDocument(imagePath.c_str()));
    EXPECT_EQ(doc->GetSymbolAddress("$one"), 1u);
}

} // namespace

// The image and its link file when they are no file to read: the open says so naming the
// file, within no time, and writes, reads or deletes nothing else.
TEST_F(DocumentTest, AnImageThatIsNoFileToReadFailsBeforeItsLinkFile)
{
    const std::string bad = (folder / "bad.dat").string();
    const std::string badLink = (folder / "bad.ztf").string();
    // Each input kind is tried in turn at bad.dat. MakeInput uses BinaryData::MaxFileSize, and
    // OneByteOver is the only kind refused for size rather than type.
    for (testsupport::InputKind kind : testsupport::AllInputKinds()) {
        SCOPED_TRACE(testsupport::InputKindName(kind));
        testsupport::MakeInput(kind, bad, BinaryData::MaxFileSize);
        // The folder is listed before and after the open to show nothing was written, replaced or
        // deleted.
        const auto before = testsupport::FolderContents(folder);
        bool asked = false;
        // A fresh document per kind carries nothing over from the previous failure. Its prompt
        // records whether the open got that far.
        CZulDoc other(std::make_unique<RecordingItemFactory>(), std::make_unique<RecordingPageDriver>(log));
        other.SetScriptPrompt([&](const std::string&, std::string& script) {
            asked = true;
            script = scriptPath;
            return true;
        });
        ScopedMessageBoxAnswerer boxes;
        EXPECT_FALSE(other.OnOpenDocument(bad.c_str()));
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        const std::string why = kind == testsupport::InputKind::OneByteOver ? "larger than 67108864 bytes"
                                                                            : "not a regular file";
        EXPECT_EQ(boxes.Boxes()[0].text, "Unable to open the file " + bad + ".\n" + bad + ": " + why);
        // The image is checked before the link file, so the prompt is never reached and no link
        // file appears.
        EXPECT_FALSE(asked);
        EXPECT_FALSE(std::filesystem::exists(badLink));
        EXPECT_EQ(testsupport::FolderContents(folder), before);
    }
}

TEST_F(DocumentTest, ALinkFileThatIsNoFileToReadIsNamedAndKept)
{
    std::string asked;
    doc->SetScriptPrompt([&](const std::string& image, std::string& script) {
        asked = image;
        script = scriptPath;
        return true;
    });
    for (testsupport::InputKind kind : testsupport::AllInputKinds()) {
        SCOPED_TRACE(testsupport::InputKindName(kind));
        // The link file is made as each kind with the LinkFileRead limit. OneByteOver then gets
        // its content rewritten below.
        testsupport::MakeInput(kind, linkPath, LinkFileRead);
        if (kind == testsupport::InputKind::OneByteOver) {
            // Only the first 260 bytes are read: the path and its zero byte, then anything.
            std::string content = scriptPath + std::string(1, '\0');
            // The content is padded with 'x' to LinkFileRead + 1 bytes, so the path and its zero
            // byte come first and the excess follows.
            content += std::string(LinkFileRead + 1 - content.size(), 'x');
            WriteFile(linkPath, content);
        }
        const auto before = testsupport::FolderContents(folder);
        // The prompt's record is cleared per kind, so an empty value proves this open never asked.
        asked.clear();
        ScopedMessageBoxAnswerer boxes;
        const BOOL opened = doc->OnOpenDocument(imagePath.c_str());
        switch (kind) {
        case testsupport::InputKind::Folder:
            // No link file there: the script is asked for, and the folder is not replaced.
            EXPECT_TRUE(opened);
            EXPECT_EQ(asked, imagePath);
            ASSERT_EQ(boxes.Boxes().size(), 1u);
            EXPECT_EQ(boxes.Boxes()[0].text, "Could not write " + linkPath + "\n" + linkPath + ": not a regular file");
            break;
        // A fifo or a link to /dev/zero as the link file fails the open without asking. The box
        // uses the image's heading but names the link file.
        case testsupport::InputKind::Fifo:
        case testsupport::InputKind::LinkToDevZero:
            EXPECT_FALSE(opened);
            EXPECT_TRUE(asked.empty());
            ASSERT_EQ(boxes.Boxes().size(), 1u);
            EXPECT_EQ(boxes.Boxes()[0].text,
                      "Unable to open the file " + imagePath + ".\n" + linkPath + ": not a regular file");
            break;
        case testsupport::InputKind::OneByteOver:
            EXPECT_TRUE(opened);
            EXPECT_TRUE(boxes.Boxes().empty());
            EXPECT_EQ(doc->GetScriptPath(), scriptPath);
            break;
        }
        // No kind of link file changes the folder, not even the Folder kind, where writing the
        // link file fails.
        EXPECT_EQ(testsupport::FolderContents(folder), before);
        // DeleteContents empties the document so the next kind opens from scratch.
        doc->DeleteContents();
    }
}

// A script that is no file to read is a script error naming it: the open fails at once and
// the link file goes, as after any script error.
TEST_F(DocumentTest, AScriptThatIsNoFileToReadIsAScriptErrorNamingIt)
{
    const std::string bad = (folder / "bad.zsf").string();
    for (testsupport::InputKind kind : testsupport::AllInputKinds()) {
        SCOPED_TRACE(testsupport::InputKindName(kind));
        // Each kind of script is made with the PreparserYacc::MaxScriptSize limit. The link file
        // is then pointed at it.
        testsupport::MakeInput(kind, bad, PreparserYacc::MaxScriptSize);
        WriteFile(linkPath, bad + std::string(1, '\0'));
        ScopedMessageBoxAnswerer boxes;
        EXPECT_FALSE(doc->OnOpenDocument(imagePath.c_str()));
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        const std::string why = kind == testsupport::InputKind::OneByteOver ? "larger than 67108864 bytes"
                                                                            : "not a regular file";
        EXPECT_EQ(boxes.Boxes()[0].text, "Script Error: Could not open file " + bad + ": " + why);
        EXPECT_FALSE(std::filesystem::exists(linkPath));
        // symlink_status checks the entry itself, so a link whose target is unreadable still
        // counts as present.
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(bad))) << "the script stays";
    }
}
