/*
 * Tests of how a document opens, saves and asks about saving, and how it keeps its views, run
 * against BytesDocument, whose contents are a file's raw bytes and which logs each Serialize and
 * DeleteContents call in steps. Each file test gets its own folder under the temporary directory,
 * made in SetUp and removed in TearDown. ScopedMessageBoxAnswerer catches the message boxes so
 * that a test can count and read them. The view tests touch no file and so use plain TEST without
 * the fixture.
 */
#include "host/win/Document.h"
#include "host/win/MessageBox.h"
#include "host/win/View.h"

#include <gtest/gtest.h>

#include "testsupport/InputKinds.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

// A document whose contents are the file's bytes; Serialize can be told to fail.
class BytesDocument : public CDocument {
public:
    // The contents: load fills them from the archive, store writes them out, and DeleteContents
    // empties them.
    std::vector<std::uint8_t> bytes;
    // Each call in order: "load" or "store" from Serialize, "delete" from DeleteContents. Tests
    // check the order (delete before load), and an empty log shows that a refused open touched
    // neither.
    std::vector<std::string> steps;
    // The step is logged before the throw, so a failing store still shows "store"; the exception's
    // text is what the failed-save test looks for in the box.
    bool failSerialize = false;
    std::string promptAnswer;
    // The answer of CanReplaceFile, and the paths it was asked about.
    BOOL replace = TRUE;
    // Every path CanReplaceFile was asked about, in order; a save that has to replace a file is
    // expected to ask exactly once.
    std::vector<std::string> replaceAsked;

    void Serialize(CArchive& archive) override
    {
        steps.push_back(archive.IsLoading() ? "load" : "store");
        if (failSerialize)
            throw CArchiveException("the contents cannot be written");
        if (archive.IsLoading()) {
            // Sizing to the archive's length before Read means one Read takes the whole file;
            // "ab\0c" gives four bytes, the zero among them.
            bytes.resize(archive.GetLength());
            archive.Read(bytes.data(), UINT(bytes.size()));
        } else {
            archive.Write(bytes.data(), UINT(bytes.size()));
        }
    }
    void DeleteContents() override
    {
        steps.push_back("delete");
        bytes.clear();
    }

protected:
    BOOL CanReplaceFile(const std::string& path) override
    {
        replaceAsked.push_back(path);
        return replace;
    }
    // An empty promptAnswer makes the name question fail, which DoSave reports as FALSE.
    BOOL DoPromptFileName(std::string& path) override
    {
        if (promptAnswer.empty())
            return FALSE;
        path = promptAnswer;
        return TRUE;
    }
};

// Keeps every hint OnUpdate receives, so a test can tell which views UpdateAllViews reached and
// how often.
class RecordingView : public CView {
public:
    std::vector<LPARAM> hints;
    void OnUpdate(CView*, LPARAM hint, CObject*) override { hints.push_back(hint); }
};

class DocumentTest : public ::testing::Test {
protected:
    // The process id and the test's name keep parallel runs and the separate tests out of each
    // other's folders.
    fs::path folder = fs::temp_directory_path() /
                      ("hostwin-document-" + std::to_string(::getpid()) + "-" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override { fs::create_directories(folder); }
    void TearDown() override { fs::remove_all(folder); }

    std::string Write(const char* name, const std::string& content)
    {
        const std::string path = (folder / name).string();
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // the path is returned.
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }
    static std::string Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        // Reads in binary mode up to the end, so zero bytes and line ends come back unchanged.
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};

TEST_F(DocumentTest, OpenDeletesTheContentsThenReadsTheWholeFile)
{
    const std::string path = Write("a.dat", std::string("ab\0c", 4));
    BytesDocument document;
    // Marked modified first, so the later check shows that a successful open clears the flag.
    document.SetModifiedFlag();
    ASSERT_TRUE(document.OnOpenDocument(path.c_str()));
    EXPECT_EQ(document.steps, (std::vector<std::string>{"delete", "load"}));
    EXPECT_EQ(document.bytes, (std::vector<std::uint8_t>{'a', 'b', 0, 'c'}));
    EXPECT_FALSE(document.IsModified());
}

TEST_F(DocumentTest, OpenOfAMissingFileReportsItAndKeepsTheContents)
{
    BytesDocument document;
    document.bytes = {1};
    ScopedMessageBoxAnswerer boxes;
    EXPECT_FALSE(document.OnOpenDocument((folder / "none.dat").string().c_str()));
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_NE(boxes.Boxes()[0].text.find("none.dat"), std::string::npos);
    // Neither DeleteContents nor Serialize ran, so bytes still holds {1}.
    EXPECT_TRUE(document.steps.empty());
}

// A document file that is no regular file is refused at once, naming it: nothing is read
// from a FIFO, a device or a folder, and the contents stay.
TEST_F(DocumentTest, OpenOfAFileThatIsNoRegularFileReportsItAndKeepsTheContents)
{
    const std::string path = (folder / "input").string();
    for (testsupport::InputKind kind :
         {testsupport::InputKind::Folder, testsupport::InputKind::Fifo, testsupport::InputKind::LinkToDevZero}) {
        SCOPED_TRACE(testsupport::InputKindName(kind));
        testsupport::MakeInput(kind, path, 0);
        BytesDocument document;
        document.bytes = {1};
        ScopedMessageBoxAnswerer boxes;
        EXPECT_FALSE(document.OnOpenDocument(path.c_str()));
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        // The message names the path twice: once in the opening sentence and once before the
        // reason.
        EXPECT_EQ(boxes.Boxes()[0].text, "Unable to open the file " + path + ".\n" + path + ": not a regular file");
        EXPECT_TRUE(document.steps.empty());
        EXPECT_EQ(document.bytes, std::vector<std::uint8_t>{1});
    }
}

TEST_F(DocumentTest, SaveWritesWhatSerializeStores)
{
    const std::string path = (folder / "out.dat").string();
    BytesDocument document;
    document.bytes = {'x', 'y'};
    document.SetModifiedFlag();
    ASSERT_TRUE(document.OnSaveDocument(path.c_str()));
    EXPECT_EQ(Read(path), "xy");
    EXPECT_FALSE(document.IsModified());
    // A single entry in the folder means the save left nothing beside out.dat.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST_F(DocumentTest, FailedSaveKeepsTheOldFileAndTheModifiedFlag)
{
    const std::string path = Write("keep.dat", "old");
    BytesDocument document;
    document.SetModifiedFlag();
    document.failSerialize = true;
    ScopedMessageBoxAnswerer boxes;
    EXPECT_FALSE(document.OnSaveDocument(path.c_str()));
    EXPECT_EQ(Read(path), "old");
    EXPECT_TRUE(document.IsModified());
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_NE(boxes.Boxes()[0].text.find("the contents cannot be written"), std::string::npos);
}

// The document keeps the stamp of the file it read, then of the one it wrote, each as it was
// then: a file written over by another program has another stamp.
TEST_F(DocumentTest, TheFileStampFollowsTheFileReadAndThenTheFileWritten)
{
    const std::string path = Write("doc.dat", "old");
    BytesDocument document;
    EXPECT_FALSE(document.GetFileStamp());
    ASSERT_TRUE(document.OnOpenDocument(path.c_str()));
    ASSERT_TRUE(document.GetFileStamp());
    EXPECT_EQ(document.GetFileStamp(), StampOf(path));
    const FileStamp read = *document.GetFileStamp();

    document.bytes = {'n', 'e', 'w', '!'};
    ASSERT_TRUE(document.OnSaveDocument(path.c_str()));
    EXPECT_EQ(document.replaceAsked, std::vector<std::string>{path});
    ASSERT_TRUE(document.GetFileStamp());
    EXPECT_EQ(document.GetFileStamp(), StampOf(path));
    // The stamp is taken after the write, so it carries the new file's identity and its size of 4
    // bytes.
    EXPECT_NE(document.GetFileStamp()->identity, read.identity) << "a save is a new file under the name";
    EXPECT_EQ(document.GetFileStamp()->size, 4u);

    Write("doc.dat", "other");
    // The stamp the document holds is not refreshed when another writer changes the file.
    EXPECT_NE(document.GetFileStamp(), StampOf(path));
}

// CanReplaceFile's FALSE ends the save before the rename: the file stays, nothing is left
// beside it, no message comes and the document stays modified.
TEST_F(DocumentTest, ASaveThatMayNotReplaceTheFileKeepsItAndSaysNothing)
{
    const std::string path = Write("doc.dat", "old");
    BytesDocument document;
    ASSERT_TRUE(document.OnOpenDocument(path.c_str()));
    const auto read = document.GetFileStamp();
    document.bytes = {'n', 'e', 'w'};
    document.SetModifiedFlag();
    document.replace = FALSE;
    ScopedMessageBoxAnswerer boxes;
    EXPECT_FALSE(document.OnSaveDocument(path.c_str()));
    EXPECT_EQ(Read(path), "old");
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_TRUE(document.IsModified());
    // The stamp from the open stays, since no new file took the name.
    EXPECT_EQ(document.GetFileStamp(), read);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST_F(DocumentTest, SaveIntoAMissingFolderFails)
{
    BytesDocument document;
    ScopedMessageBoxAnswerer boxes;
    EXPECT_FALSE(document.OnSaveDocument((folder / "no" / "such.dat").string().c_str()));
    EXPECT_EQ(boxes.Boxes().size(), 1u);
}

TEST_F(DocumentTest, SaveModifiedFollowsTheAnswer)
{
    const std::string path = Write("doc.dat", "old");
    struct Case {
        int answer;
        BOOL result;
        const char* content;
    } cases[] = {{IDYES, TRUE, "new"}, {IDNO, TRUE, "old"}, {IDCANCEL, FALSE, "old"}};
    for (const Case& c : cases) {
        // Rewritten on each pass because the IDYES case leaves "new" in the file.
        Write("doc.dat", "old");
        BytesDocument document;
        document.SetPathName(path.c_str());
        document.bytes = {'n', 'e', 'w'};
        document.SetModifiedFlag();
        ScopedMessageBoxAnswerer boxes([&](const MessageBoxRecord&) { return c.answer; });
        EXPECT_EQ(document.SaveModified(), c.result) << c.answer;
        EXPECT_EQ(Read(path), c.content) << c.answer;
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, "Save changes to doc.dat?");
    }
    BytesDocument unchanged;
    ScopedMessageBoxAnswerer none;
    // An unmodified document returns TRUE without showing a box.
    EXPECT_TRUE(unchanged.SaveModified());
    EXPECT_TRUE(none.Boxes().empty());
}

TEST_F(DocumentTest, SaveAsAsksForTheNameAndTakesIt)
{
    BytesDocument document;
    document.SetPathName((folder / "first.dat").string().c_str());
    EXPECT_FALSE(document.DoSave(nullptr)); // nobody answers the name question
    document.promptAnswer = (folder / "second.dat").string();
    ASSERT_TRUE(document.DoSave(nullptr));
    EXPECT_EQ(document.GetPathName(), document.promptAnswer);
    // The title becomes the last component of the new path.
    EXPECT_EQ(document.GetTitle(), "second.dat");
    EXPECT_TRUE(fs::exists(document.promptAnswer));
}

TEST(DocumentViews, UpdateAllViewsSkipsTheSenderAndViewsUnlinkThemselves)
{
    BytesDocument document;
    RecordingView first, second;
    {
        RecordingView third;
        document.AddView(&first);
        document.AddView(&second);
        document.AddView(&third);
        // Adding a view that is already there changes nothing, so three views remain.
        document.AddView(&second); // once only
        EXPECT_EQ(document.GetViews().size(), 3u);
        // The sending view is skipped: first and third get hint 5 and second gets none.
        document.UpdateAllViews(&second, 5);
        EXPECT_EQ(third.hints, (std::vector<LPARAM>{5}));
    }
    // Third's destruction at the end of the block took it out of the list; first and second keep
    // their order.
    EXPECT_EQ(document.GetViews(), (std::vector<CView*>{&first, &second}));
    EXPECT_EQ(first.hints, (std::vector<LPARAM>{5}));
    EXPECT_TRUE(second.hints.empty());
    // AddView also tells the view its document.
    EXPECT_EQ(first.GetDocument(), &document);
}

TEST(DocumentViews, AViewOutlivesItsDocument)
{
    RecordingView view;
    {
        BytesDocument document;
        document.AddView(&view);
    }
    // The document's destruction clears each view's link to it, so the view does not point at a
    // destroyed document.
    EXPECT_EQ(view.GetDocument(), nullptr);
}

} // namespace
