// The editor's shell over the framework's commands: start-up's profile and caption, the
// recent-file list across starts, the settings files' dialogs and the status text of Save
// All Settings.
#include "ZulAppTestSupport.h"

#include <cstring>

#include "host/win/FileDialog.h"
#include "host/win/StepAnswerer.h"
#include "host/win/WindowApi.h"
#include "imageeditor/app/CMainFrame.h"
#include "imageeditor/document/CZulDoc.h"
#include "imageeditor/document/LinkFile.h"
#include "testsupport/InputKinds.h"

namespace {

// Adds to ZulAppTest the one way the tests here open the image, so every test that needs a
// document writes the link file first.
class ZulCommandsTest : public ZulAppTest {
protected:
    // Opens the image (its link file names the script) as the recent-file list does.
    CZulDoc* OpenImage(CZulApp& app)
    {
        // A failed write is only reported and the open still runs; the cast then yields null when
        // the framework opens nothing or the document is not a CZulDoc.
        EXPECT_TRUE(WriteLinkFile(imagePath, scriptPath));
        return dynamic_cast<CZulDoc*>(app.OpenDocumentFile(imagePath.c_str()));
    }
};

TEST_F(ZulCommandsTest, StartUpTitlesTheMainWindowAndReadsTheRecentFileList)
{
    CZulApp app;
    ASSERT_TRUE(Start(app, {}));
    EXPECT_EQ(app.m_pszAppName, "Quarn Zul");
    EXPECT_EQ(MainFrameOf(app)->GetWindowText(), "Quarn Zul");
    EXPECT_EQ(app.GetRegistryKeyName(), "Local AppWizard-Generated Applications");
    ASSERT_NE(app.GetRecentFileList(), nullptr);
    // GetSize gives the list's three slots even on a first start; how many entries it actually
    // holds is GetCount, used in the next test.
    EXPECT_EQ(app.GetRecentFileList()->GetSize(), 3);
    // A tree-view control among the windows shows that start-up built the page tree.
    EXPECT_NE(Windows().FindClass("SysTreeView32"), nullptr);
}

TEST_F(ZulCommandsTest, ASecondStartReopensTheImageFromTheRecentFileList)
{
    {
        CZulApp app;
        ASSERT_TRUE(Start(app, {}));
        ASSERT_NE(OpenImage(app), nullptr);
        EXPECT_EQ(MainFrameOf(app)->GetWindowText(), "Quarn Zul - vga.dat");
        MainFrameOf(app)->SendMessage(WM_CLOSE);
        app.ExitInstance();
    }
    // The list's key must exist under the current user after the first run; it is opened only to
    // prove this and closed at once.
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER,
                           "Software\\Local AppWizard-Generated Applications\\Quarn Zul\\Recent File List", 0,
                           KEY_READ, &key),
              ERROR_SUCCESS);
    RegCloseKey(key);
    Windows().Reset();
    CZulApp app;
    ASSERT_TRUE(Start(app, {}));
    ASSERT_EQ(app.GetRecentFileList()->GetCount(), 1);
    EXPECT_EQ((*app.GetRecentFileList())[0], imagePath);
    // ID_FILE_MRU_FILE1 opens the first entry, the image the first run left there, and the
    // document it makes must find the same script.
    MainFrameOf(app)->SendMessage(WM_COMMAND, ID_FILE_MRU_FILE1);
    ASSERT_EQ(app.GetDocTemplate()->GetDocuments().size(), 1u);
    auto* doc = dynamic_cast<CZulDoc*>(app.GetDocTemplate()->GetDocuments()[0]);
    EXPECT_EQ(doc->GetScriptPath(), scriptPath);
    EXPECT_EQ(doc->GetPages().GetCount(), 2u);
}

TEST_F(ZulCommandsTest, NewMakesAnEmptyDocumentWhoseSaveIsRefused)
{
    CZulApp app;
    ASSERT_TRUE(Start(app, {}));
    MainFrameOf(app)->SendMessage(WM_COMMAND, ID_FILE_NEW);
    ASSERT_EQ(app.GetDocTemplate()->GetDocuments().size(), 1u);
    const std::string target = (folder / "new.dat").string();
    // The answerer types the target into the file-name edit (id 1152), presses OK (id 1), then
    // dismisses the one box that follows.
    StepAnswerer steps("dialog \"Save As\"\nfind id 1152\nsettext " + Quoted(target) + "\nfind id 1\nclick\n" +
                       "answer ok\n");
    {
        ScopedUserAnswerer scope(steps);
        MainFrameOf(app)->SendMessage(WM_COMMAND, ID_FILE_SAVE);
    }
    // The streamed front() is evaluated only when the expectation fails, so an empty list is never
    // read.
    EXPECT_TRUE(steps.Failures().empty()) << steps.Failures().front();
    ASSERT_EQ(steps.Boxes().size(), 1u);
    // The save is refused with an ERROR box, and nothing appears at the chosen path.
    EXPECT_EQ(steps.Boxes()[0].caption, "ERROR");
    EXPECT_FALSE(std::filesystem::exists(target));
}

// Save As chosen onto the image's script: the user agrees to replace the file, and the save
// is refused with the framework's box naming both; no file changes and the document keeps its
// name.
TEST_F(ZulCommandsTest, SaveAsOntoTheScriptIsRefusedAndWritesNothing)
{
    CZulApp app;
    ASSERT_TRUE(Start(app, {}));
    CZulDoc* doc = OpenImage(app);
    ASSERT_NE(doc, nullptr);
    // Folder snapshot with the registry files left out, compared after the refused save to show
    // that nothing was written.
    const auto before = testsupport::FolderContents(folder, {"registry", "registry.lock"});
    // "answer yes" agrees to replace the script and "answer ok" closes the refusal; Remaining of
    // zero afterwards shows both boxes appeared.
    StepAnswerer steps("dialog \"Save As\"\nfind id 1152\nsettext " + Quoted(scriptPath) +
                       "\nfind id 1\nclick\nanswer yes\nanswer ok\n");
    {
        ScopedUserAnswerer scope(steps);
        MainFrameOf(app)->SendMessage(WM_COMMAND, CZulDoc::ID_FILE_SAVE_AS);
    }
    EXPECT_TRUE(steps.Failures().empty()) << steps.Failures().front();
    EXPECT_EQ(steps.Remaining(), 0u);
    ASSERT_EQ(steps.Boxes().size(), 2u);
    EXPECT_EQ(steps.Boxes()[0].text, scriptPath + " already exists.\nDo you want to replace it?");
    EXPECT_EQ(steps.Boxes()[1].text, "Unable to save the file " + scriptPath + ".\n" + scriptPath +
                                         ": the same file as the script " + scriptPath);
    EXPECT_EQ(testsupport::FolderContents(folder, {"registry", "registry.lock"}), before);
    EXPECT_EQ(doc->GetImagePath(), imagePath);
    EXPECT_EQ(MainFrameOf(app)->GetWindowText(), "Quarn Zul - vga.dat");
}

TEST_F(ZulCommandsTest, TheSettingsFilesOpenDialogNeedsAnExistingFile)
{
    CZulApp app;
    ASSERT_TRUE(Start(app, {}));
    CZulDoc* doc = OpenImage(app);
    ASSERT_NE(doc, nullptr);
    const std::string missing = (folder / "none.ssf").string();
    // After the not-found box the dialog shows again, and the second step cancels it, so
    // OnApplyAllSettings returns with nothing applied and the document unmodified.
    StepAnswerer steps("dialog \"Apply All Settings\"\nfind id 1152\nsettext " + Quoted(missing) +
                       "\nfind id 1\nclick\nanswer ok\ndialog \"Apply All Settings\"\nend cancel\n");
    {
        ScopedUserAnswerer scope(steps);
        doc->OnApplyAllSettings();
    }
    EXPECT_TRUE(steps.Failures().empty()) << steps.Failures().front();
    ASSERT_EQ(steps.Boxes().size(), 1u);
    EXPECT_NE(steps.Boxes()[0].text.find("File not found"), std::string::npos);
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(ZulCommandsTest, TheSettingsFilesSaveDialogNeedsAnExistingFolderAndReportsFailedItems)
{
    // Page Two's second item names a field the script does not place.
    WriteFile(scriptPath, std::string(Script).replace(std::string(Script).find("EditNum $b, \"B\", HEX"),
                                                      std::strlen("EditNum $b, \"B\", HEX"),
                                                      "EditNum $b, \"B\", HEX EditNum $missing, \"M\", HEX"));
    CZulApp app;
    ASSERT_TRUE(Start(app, {}));
    CZulDoc* doc = OpenImage(app);
    ASSERT_NE(doc, nullptr);
    const std::string missing = (folder / "none" / "all.ssf").string();
    const std::string target = (folder / "all.ssf").string();
    // "expect" checks that the dialog proposes vga.ssf; the first path's folder does not exist, so
    // the dialog refuses it and reopens for the second path, which is saved.
    StepAnswerer steps("dialog \"Save All Settings\"\nfind id 1152\nexpect \"vga.ssf\"\nsettext " +
                       Quoted(missing) + "\nfind id 1\nclick\nanswer ok\n" +
                       "dialog \"Save All Settings\"\nfind id 1152\nsettext " + Quoted(target) +
                       "\nfind id 1\nclick\n");
    {
        ScopedUserAnswerer scope(steps);
        doc->OnSaveAllSettings();
    }
    EXPECT_TRUE(steps.Failures().empty()) << steps.Failures().front();
    ASSERT_EQ(steps.Boxes().size(), 1u);
    EXPECT_NE(steps.Boxes()[0].text.find("Path does not exist"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(folder / "none"));
    // Every page is written, each after a blank line, with only the values that were found;
    // $missing leaves no line and is reported in the status bar instead.
    EXPECT_EQ(ReadFile(target), "\r\nPAGE One\r\n\r\nPAGE Sub\r\n$a 01\r\n\r\nPAGE Two\r\n$b 02\r\n");
    EXPECT_EQ(StatusText(*MainFrameOf(app)), " $missing : Unable to find symbol.");
}

} // namespace
