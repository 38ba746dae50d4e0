// The document with the editor's own pages and items: a script's page shown in a page view,
// edited by the user, committed by a page switch and saved.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "host/win/MessageBox.h"
#include "host/win/UserInput.h"
#include "host/win/WindowSystem.h"
#include "imageeditor/document/CZulDoc.h"
#include "StackedRowView.h"
#include "imageeditor/ui/CPage.h"

namespace {

namespace fs = std::filesystem;

// Each test gets its own folder, named by the process id and the test's name, so tests and
// concurrent runs never share an image, script or link file. TearDown removes the folder again.
class EditorDocumentTest : public ::testing::Test {
protected:
    fs::path folder = fs::temp_directory_path() /
                      ("zul-editor-" + std::to_string(::getpid()) + "-" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::string imagePath = (folder / "vga.dat").string();
    CZulDoc doc;
    StackedRowView view;

    void SetUp() override
    {
        Windows().Reset();
        fs::create_directories(folder);
        // The image is 16 bytes. Byte 0 (0x03) is $mode, bytes 1 to 4 are the zeroed $name, and
        // byte 15 is the checksum byte named by "At 15".
        std::string image(16, '\0');
        image[0] = 0x03;
        std::ofstream(imagePath, std::ios::binary) << image;
        const std::string script = (folder / "vga.zsf").string();
        // "Main" edits both symbols. "Other" exists only as a page to switch to. The item on
        // "Broken" names $undefined, which AnItemThatCannotShowItsValueRefusesSaving relies on.
        std::ofstream(script, std::ios::binary)
            << "StructDef $mode 1 byte $name 4 bytes EndStruct\n"
               "BeginInfoBlock Image 0 Thru EOF At 15 EndInfoBlock\n"
               "Page \"Main\" EditNum $mode, \"Raw\", HEX EditText $name, \"Name\" EndPage\n"
               "Page \"Other\" Title \"t\" EndPage\n"
               "Page \"Broken\" EditNum $undefined, \"Gone\", DEC EndPage\n";
        // The link file sits beside the image with the image's stem and holds the script path
        // ended by one zero byte. With it in place, the open finds the script without asking.
        std::ofstream(folder / "vga.ztf", std::ios::binary) << script << '\0';
        // The view is created before the open so it exists when CreatePageControls needs it.
        ASSERT_TRUE(view.Create(nullptr, "view", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                RECT{0, 0, 400, 300}, nullptr, 0));
        ASSERT_TRUE(doc.OnOpenDocument(imagePath.c_str()));
    }
    void TearDown() override
    {
        // The view is destroyed before the window system is reset.
        view.DestroyWindow();
        Windows().Reset();
        fs::remove_all(folder);
    }
    CPage& Page(std::size_t index) { return *static_cast<CPage*>(doc.GetPages().GetAt(index)); }
    std::string Saved()
    {
        std::ifstream in(imagePath, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};

TEST_F(EditorDocumentTest, AnEditReachesTheImageWhenThePageIsLeftAndTheFileWhenSaved)
{
    ASSERT_EQ(doc.GetPages().GetCount(), 3u);
    doc.SelectPage(nullptr, &Page(0));
    doc.CreatePageControls(&view);
    EXPECT_EQ(view.titles, (std::vector<std::string>{"Main"}));
    // Item 1 of "Main" is the EditText over $name, a 4-byte field at byte 1.
    CWnd* name = Page(0).GetItems()[1]->GetControl();
    ASSERT_NE(name, nullptr);
    ASSERT_TRUE(UserTypeText(name->m_hWnd, "ok", true));
    // Typing into the control alone leaves the image untouched.
    EXPECT_EQ(doc.GetImage().GetString(BitAddress(1, 0), BitAddress(4, 0)), std::string(4, '\0'));

    doc.SelectPage(nullptr, &Page(1)); // leaving the page commits it
    EXPECT_EQ(doc.GetImage().GetString(BitAddress(1, 0), BitAddress(4, 0)), std::string("ok\0\0", 4));

    doc.SelectPage(nullptr, &Page(0));
    doc.CreatePageControls(&view);
    ASSERT_TRUE(doc.OnSaveDocument(imagePath.c_str()));
    const std::string saved = Saved();
    ASSERT_EQ(saved.size(), 16u);
    EXPECT_EQ(saved.substr(1, 4), std::string("ok\0\0", 4));
    // The checksum makes all 16 bytes sum to 0 mod 256. Here 3 + 'o' (111) + 'k' (107) = 221, so
    // the save must put 35 at byte 15.
    int sum = 0;
    for (unsigned char b : saved)
        sum += b;
    EXPECT_EQ(sum & 0xFF, 0);
    // A save parses the script again: the page list is rebuilt and no page is current.
    EXPECT_EQ(doc.GetCurrentPage(), nullptr);
    EXPECT_EQ(doc.GetPages().GetCount(), 3u);
}

TEST_F(EditorDocumentTest, AnItemThatCannotShowItsValueRefusesSaving)
{
    doc.SelectPage(nullptr, &Page(2));
    // Creating controls for the item over $undefined fails, which sets the settings-failed flag
    // checked by every save.
    doc.CreatePageControls(&view);
    EXPECT_TRUE(doc.IsSettingsFailed());
    ScopedMessageBoxAnswerer boxes;
    EXPECT_FALSE(doc.OnSaveDocument(imagePath.c_str()));
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Please appply the correct settings.");
}

TEST_F(EditorDocumentTest, ThePageTreeShowsThePages)
{
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_CHILD, RECT{0, 0, 50, 50}, &view, 1));
    // The tree gets one item per page. The first item's data is the page's own pointer.
    doc.FillTree(tree);
    EXPECT_EQ(tree.GetCount(), 3u);
    EXPECT_EQ(tree.GetItemText(tree.GetRootItem()), "Main");
    EXPECT_EQ(tree.GetItemData(tree.GetRootItem()), DWORD_PTR(&Page(0)));
}

} // namespace
