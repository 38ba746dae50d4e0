// A save over an image that another program has written or replaced since the document read
// it (or last wrote it) asks first; No keeps the other program's file and leaves the document
// modified, Yes writes the document's image, which is then what the document remembers.

#include "DocumentTestSupport.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// The byte another program's copy of the image differs in.
constexpr std::size_t OtherByte = 20;

class ChangedOnDiskTest : public DocumentTest {
protected:
    std::string Question(const std::string& path) const
    {
        return path + " has been changed on disk since it was opened. Replace it with this image?";
    }
    // Another program writes its copy of the image to a new file and renames it over the image.
    std::string ReplaceByAnotherProgram()
    {
        std::string other = ReadFile(imagePath);
        other[OtherByte] = 0x5A;
        const std::string fresh = (folder / ".other.tmp").string();
        WriteFile(fresh, other);
        fs::rename(fresh, imagePath);
        return other;
    }
    // The document's page holds an edit ($a := 0x77) when the document saves.
    void EditThePage()
    {
        doc->SelectPage(nullptr, Page(0).subPages[0].get());
        driver->modified = true;
        driver->pendingValue = 0x77;
    }
};

// How another program changes the image; each is seen, whatever the rest of the file says.
struct Change {
    const char* name;
    void (*make)(const std::string& image);
};

void RenamedOver(const std::string& image)
{
    const std::string fresh = image + ".new";
    WriteFile(fresh, ReadFile(image));
    fs::rename(fresh, image);
}

void WrittenInPlaceSameSize(const std::string& image)
{
    std::string bytes = ReadFile(image);
    bytes[OtherByte] = 0x5A;
    std::ofstream(image, std::ios::binary | std::ios::in | std::ios::out) << bytes;
    // Its time differs from the one read even on a file system of coarse times.
    const timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, image.c_str(), times, 0), 0);
}

void Appended(const std::string& image)
{
    std::ofstream(image, std::ios::binary | std::ios::app) << "x";
}

void OnlyTouched(const std::string& image)
{
    const timespec times[2] = {{UTIME_OMIT, 0}, {1000000000, 5}};
    ASSERT_EQ(::utimensat(AT_FDCWD, image.c_str(), times, 0), 0);
}

class ChangedOnDiskKinds : public ChangedOnDiskTest, public ::testing::WithParamInterface<Change> {};

TEST_P(ChangedOnDiskKinds, AreAskedAboutAndNoKeepsTheFileAndTheDocumentModified)
{
    Open();
    EditThePage();
    GetParam().make(imagePath);
    const std::string theirs = ReadFile(imagePath);
    ScopedMessageBoxAnswerer boxes;
    EXPECT_FALSE(doc->OnSaveDocument(imagePath.c_str()));
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    const MessageBoxRecord& box = boxes.Boxes()[0];
    EXPECT_EQ(box.text, Question(imagePath));
    EXPECT_EQ(box.style & MB_TYPEMASK, MB_YESNO);
    EXPECT_EQ(MessageBoxDefaultAnswer(box.style), IDNO) << "No is the default";
    EXPECT_EQ(box.answer, IDNO);
    EXPECT_EQ(ReadFile(imagePath), theirs);
    EXPECT_EQ(doc->GetImagePath(), imagePath);
    EXPECT_NE(doc->GetCurrentPage(), nullptr) << "no parse after a save that did not happen";
    // Still modified: closing asks to save.
    driver->modified = false;
    ScopedMessageBoxAnswerer closing([](const MessageBoxRecord&) { return IDNO; });
    EXPECT_TRUE(doc->SaveModified());
    ASSERT_EQ(closing.Boxes().size(), 1u);
    EXPECT_EQ(closing.Boxes()[0].text.rfind("Save changes to ", 0), 0u) << closing.Boxes()[0].text;
}

INSTANTIATE_TEST_SUITE_P(Changes, ChangedOnDiskKinds,
                         ::testing::Values(Change{"RenamedOver", RenamedOver},
                                           Change{"WrittenInPlaceSameSize", WrittenInPlaceSameSize},
                                           Change{"Appended", Appended}, Change{"OnlyTouched", OnlyTouched}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChangedOnDiskTest, YesWritesTheDocumentsImageWhichTheNextSaveKnows)
{
    Open();
    EditThePage();
    ReplaceByAnotherProgram();
    ScopedMessageBoxAnswerer boxes([](const MessageBoxRecord&) { return IDYES; });
    ASSERT_TRUE(doc->OnSaveDocument(imagePath.c_str()));
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    const std::string saved = ReadFile(imagePath);
    EXPECT_EQ(std::uint8_t(saved[0]), 0x77);
    EXPECT_EQ(std::uint8_t(saved[OtherByte]), OtherByte + 1) << "the document's byte, not the other program's";
    EXPECT_EQ(ByteSum(saved), 0);
    // What was written is what the document remembers: saving again asks nothing.
    EXPECT_TRUE(doc->OnSaveDocument(imagePath.c_str()));
    EXPECT_EQ(boxes.Boxes().size(), 1u);
}

TEST_F(ChangedOnDiskTest, AnUnchangedImageIsSavedAgainAndAgainWithoutAQuestion)
{
    Open();
    ScopedMessageBoxAnswerer boxes;
    for (int save = 0; save < 3; ++save) {
        EditThePage();
        ASSERT_TRUE(doc->OnSaveDocument(imagePath.c_str()));
    }
    EXPECT_TRUE(boxes.Boxes().empty());
}

// The image under another name (a link to it) is the image: the question names the path saved to.
TEST_F(ChangedOnDiskTest, TheImageUnderAnotherNameIsAskedAboutUnderThatName)
{
    Open();
    const std::string alias = (folder / "alias.dat").string();
    fs::create_symlink(imagePath, alias);
    const std::string theirs = ReplaceByAnotherProgram();
    ScopedMessageBoxAnswerer boxes;
    EXPECT_FALSE(doc->OnSaveDocument(alias.c_str()));
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, Question(alias));
    EXPECT_EQ(ReadFile(imagePath), theirs);
}

// Not asked: Save As onto another file, an image that is gone (nothing to lose), and a save of
// a document told not to ask (the batch run).
TEST_F(ChangedOnDiskTest, SaveAsOntoAnotherFileAGoneImageAndTheBatchRunAreNotAsked)
{
    Open();
    ReplaceByAnotherProgram();
    const std::string other = (folder / "other.dat").string();
    WriteFile(other, "changed by someone");
    ScopedMessageBoxAnswerer boxes;
    ASSERT_TRUE(doc->OnSaveDocument(other.c_str()));
    EXPECT_EQ(ReadFile(other).size(), 32u);
    EXPECT_TRUE(boxes.Boxes().empty());
    // The document now lives in other.dat, as it wrote it.
    ASSERT_TRUE(doc->OnSaveDocument(other.c_str()));
    EXPECT_TRUE(boxes.Boxes().empty());

    fs::remove(other);
    ASSERT_TRUE(doc->OnSaveDocument(other.c_str()));
    EXPECT_TRUE(boxes.Boxes().empty());

    WriteFile(other, "changed again");
    doc->SetAskBeforeReplacingChangedImage(false);
    ASSERT_TRUE(doc->OnSaveDocument(other.c_str()));
    EXPECT_EQ(ReadFile(other).size(), 32u);
    EXPECT_TRUE(boxes.Boxes().empty());
}

} // namespace
