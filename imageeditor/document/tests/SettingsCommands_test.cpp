// The settings commands over a document with a page tree: Save All and Save Selected write
// what the pages give, Apply All and Apply Selected walk the tree around the reading, the
// selection component runs for real, and the refusals and failures end the commands cleanly.

#include <cstdlib>
#include <sys/wait.h>

#include "SettingsTestSupport.h"
#include "host/com/Apartment.h"
#include "host/win/Registry.h"
#include "host/win/StepAnswerer.h"
#include "host/win/TreeCtrl.h"
#include "host/win/WinStyles.h"
#include "imageeditor/document/SelectionBox.h"
#include "testsupport/InputKinds.h"

namespace {

// $a is byte 0, $b byte 1, $t bytes 2-5; page One holds $a and $b, its sub-page Sub holds $t,
// page Two holds $b again.
class SettingsCommandsTest : public SettingsTest {
protected:
    // $s takes bytes 6 to 11 and appears on no page, so Save All never writes it.
    static constexpr const char* PageScript =
        "StructDef $a 1 byte $b 1 byte $t 4 bytes $s 6 bytes EndStruct\n"
        "BeginInfoBlock PPVer 3 Image 0 Thru EOF At EOF EndInfoBlock\n"
        "Page \"One\" Title \"t1\" EditNum $a, \"A\", HEX EditNum $b, \"B\", HEX\n"
        "  Page \"Sub\" EditNum $t, \"T\", HEX EndPage EndPage\n"
        "Page \"Two\" EditNum $b, \"B\", HEX EndPage\n";

    // Virtual so a derived fixture can swap the script. SetUp writes it over the base fixture's
    // script before the document is opened.
    virtual std::string Script() const { return PageScript; }

    // The prompt returns this path for every question, so a test redirects saving and applying by
    // changing it first.
    std::string settingsPath = (folder / "vga.ssf").string();
    std::vector<SettingsFileQuestion> questions;
    // Returned by the prompt; false makes the prompt refuse the question.
    bool answerQuestions = true;
    CWnd frame;
    CTreeCtrl tree;
    std::filesystem::path registry = folder / "registry";

    // The order matters. The base SetUp writes its own script, this one overwrites it, and only
    // then does Open read it. The frame must exist before the tree it parents. The log is cleared
    // last, so tests begin with no entries from opening or filling the tree.
    void SetUp() override
    {
        DocumentTest::SetUp();
        WriteFile(scriptPath, Script());
        Open();
        ASSERT_TRUE(frame.Create(nullptr, "frame", WS_OVERLAPPED, RECT{0, 0, 100, 100}, nullptr, 0));
        ASSERT_TRUE(tree.Create(WS_CHILD, RECT{0, 0, 50, 50}, &frame, 1));
        doc->FillTree(tree);
        doc->SetSettingsFilePrompt([this](const SettingsFileQuestion& question, std::string& path) {
            questions.push_back(question);
            path = settingsPath;
            return answerQuestions;
        });
        // Set before ResetRegistry runs, and left set until TearDown has reset the registry again.
        setenv("KIT_REGISTRY", registry.c_str(), 1);
        ResetRegistry();
        ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
        log.clear();
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: COM ends, the registry is reset while KIT_REGISTRY still names
        // this test's folder, and the base teardown then removes that folder.
        CoUninitialize();
        ResetRegistry();
        unsetenv("KIT_REGISTRY");
        DocumentTest::TearDown();
    }
    // Runs the command and library paths given by the build macros through the shell, each in
    // single quotes, with all output discarded. The calling test stops unless the command exited
    // normally with status 0. Tests that need the selection component call this first.
    static void Register()
    {
        const std::string command = std::string("'") + KIT_REGSVR + "' '" + KIT_VANTRIX_LIBRARY + "' >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // Depth-first search by item text over a stack of first children. With roots One and Two, a
    // search for Sub checks One, pushes its child Sub, checks Two, pushes Two's null child, pops
    // and skips the null, then pops Sub and returns it. Returns nullptr when no item has the text.
    HTREEITEM Item(const char* name)
    {
        std::vector<HTREEITEM> pending = {tree.GetRootItem()};
        while (!pending.empty()) {
            HTREEITEM item = pending.back();
            pending.pop_back();
            for (; item; item = tree.GetNextSiblingItem(item)) {
                if (tree.GetItemText(item) == name)
                    return item;
                pending.push_back(tree.GetChildItem(item));
            }
        }
        return nullptr;
    }
    // Counts log entries that equal entry as a whole string.
    std::size_t Count(const std::string& entry) const { return std::size_t(std::count(log.begin(), log.end(), entry)); }
};

TEST_F(SettingsCommandsTest, SaveAllWritesEveryPageWithTheEditsOfTheCurrentPage)
{
    // The edit is set after the page is selected and the log is cleared, so the test sees only
    // what Save All itself does.
    doc->SelectPage(nullptr, &Page(0));
    driver->pendingValue = 0x5A;  // an edit of $a still in the rows
    log.clear();
    doc->OnCmdMsg(CZulDoc::ID_SAVE_ALL_SETTINGS);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].kind, SettingsFileQuestion::Kind::Save);
    EXPECT_EQ(questions[0].title, "Save All Settings");
    EXPECT_EQ(questions[0].defaultName, "vga.ssf");
    // $a shows 5A from the written edit, while $b and $t show the image's 02 and 03 to 06. Every
    // line ends in CR LF, and pages come in tree order with Sub after One.
    EXPECT_EQ(ReadFile(settingsPath), "\r\nPAGE One\r\n$a 5A\r\n$b 02\r\n\r\nPAGE Sub\r\n$t 03 04 05 06\r\n"
                                      "\r\nPAGE Two\r\n$b 02\r\n");
    EXPECT_EQ(Count("DestroyControls(One)"), 0u) << "the rows stay";
}

TEST_F(SettingsCommandsTest, SavedSettingsApplyBackUnchangedAndMarkTheDocumentModified)
{
    // Save All first writes the image's own values, so applying the file puts the same bytes back
    // and must still mark the document modified.
    doc->OnCmdMsg(CZulDoc::ID_SAVE_ALL_SETTINGS);
    const std::string before = ReadFile(imagePath);
    doc->SetModifiedFlag(FALSE);
    tree.SelectItem(Item("Two"));
    doc->SelectPage(nullptr, &Page(1));
    log.clear();
    {
        ScopedUserAnswerer answering(user);
        doc->OnCmdMsg(CZulDoc::ID_APPLY_ALL_SETTINGS);
    }
    EXPECT_EQ(questions.back().kind, SettingsFileQuestion::Kind::Open);
    EXPECT_EQ(questions.back().title, "Apply All Settings");
    EXPECT_EQ(Bytes(0, 6), "01 02 03 04 05 06");
    EXPECT_TRUE(doc->IsModified());
    EXPECT_FALSE(doc->IsSettingsFailed());
    EXPECT_TRUE(user.boxes.empty());
    // Every page was shown before and after the reading, which found the last one closed;
    // the remembered page is selected again.
    EXPECT_EQ(Count("Close(Sub)"), 2u);
    EXPECT_EQ(Count("Close(Two)"), 3u);
    EXPECT_EQ(tree.GetSelectedItem(), Item("Two"));
    EXPECT_EQ(doc->GetCurrentPage(), &Page(1));
    EXPECT_NE(std::find(log.begin(), log.end(), "view:hint 1"), log.end());
}

TEST_F(SettingsCommandsTest, SaveIsRefusedWhileSettingsFailedButApplyingClearsIt)
{
    // Both save commands are refused with one box each and no file prompt, so nothing is written.
    // A clean apply afterwards clears the flag.
    doc->SetSettingsFailed(true);
    {
        ScopedUserAnswerer answering(user);
        doc->OnCmdMsg(CZulDoc::ID_SAVE_ALL_SETTINGS);
        doc->OnCmdMsg(CZulDoc::ID_SAVE_SELECTED_SETTINGS);
    }
    EXPECT_TRUE(questions.empty());
    ASSERT_EQ(user.boxes.size(), 2u);
    EXPECT_EQ(user.boxes[1].text, "Please appply the correct settings.");
    EXPECT_EQ(user.boxes[1].caption, "Please check settings files.");
    EXPECT_FALSE(std::filesystem::exists(settingsPath));

    WriteFile(settingsPath, "\r\nPAGE One\r\n$a 09\r\n");
    doc->ApplySettingsFile(settingsPath);
    EXPECT_FALSE(doc->IsSettingsFailed());
    EXPECT_EQ(Bytes(0, 1), "09");
}

// Both save commands chosen onto a file the document reads (here through a link to it): the
// box names both, and nothing is written.
TEST_F(SettingsCommandsTest, NoSettingsFileOverTheDocumentsFiles)
{
    // The component has to be registered for Save Selected to reach its dialog.
    Register();
    const std::string alias = (folder / "alias.ssf").string();
    settingsPath = alias;
    for (const InputFile& input : doc->GetInputs()) {
        for (const UINT command : {CZulDoc::ID_SAVE_ALL_SETTINGS, CZulDoc::ID_SAVE_SELECTED_SETTINGS}) {
            SCOPED_TRACE(std::string(input.role) + (command == CZulDoc::ID_SAVE_ALL_SETTINGS ? ", all" : ", selected"));
            // The alias is removed first because create_symlink fails when the link already
            // exists.
            std::filesystem::remove(alias);
            std::filesystem::create_symlink(input.path, alias);
            // The registry files are left out of both snapshots, so only changes elsewhere in the
            // folder fail the comparison, including any file a refused write leaves behind.
            const auto before = testsupport::FolderContents(folder, {"registry", "registry.lock"});
            // The selection dialog of Save Selected is left with nothing chosen.
            StepAnswerer steps(command == CZulDoc::ID_SAVE_ALL_SETTINGS
                                   ? ""
                                   : "dialog \"Save Selected Settings\"\nfind caption \"Save\"\nclick\n");
            {
                ScopedUserAnswerer answering(steps);
                doc->OnCmdMsg(command);
            }
            // The streamed message is evaluated only when the expectation fails, so front() is
            // never called on an empty list.
            EXPECT_TRUE(steps.Failures().empty()) << steps.Failures().front();
            ASSERT_EQ(steps.Boxes().size(), 1u);
            EXPECT_EQ(steps.Boxes()[0].text,
                      "Could not write " + alias + ": the same file as the " + input.role + " " + input.path);
            EXPECT_EQ(testsupport::FolderContents(folder, {"registry", "registry.lock"}), before);
        }
    }
}

TEST_F(SettingsCommandsTest, AFileThatCannotBeOpenedIsSaidAndKeepsTheFlag)
{
    // A missing file leaves the flag set and the document reported as modified, with a single box.
    doc->SetSettingsFailed(true);
    ScopedUserAnswerer answering(user);
    doc->ApplySettingsFile((folder / "none.ssf").string());
    ASSERT_EQ(user.boxes.size(), 1u);
    EXPECT_EQ(user.boxes[0].text, "Unable to open settings file.");
    EXPECT_TRUE(doc->IsSettingsFailed());
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(SettingsCommandsTest, SaveSelectedWritesTheChosenSettingsThroughTheComponent)
{
    Register();
    doc->SelectPage(nullptr, &Page(0));
    driver->pendingValue = 0x5A;  // an edit of $a still in the rows: not committed here
    // Each page is picked in the combo box, then one of its settings in the first list box, which
    // is double-clicked. The steps end with the Save button.
    StepAnswerer steps(R"(
        dialog "Save Selected Settings"
        find caption "Select Items to Save Settings For"
        find class ComboBox
        pick "One"
        find class ListBox 1
        pick "$a"
        dblclick
        find class ComboBox
        pick "Sub"
        find class ListBox 1
        pick "$t"
        dblclick
        find class ComboBox
        pick "Two"
        find class ListBox 1
        pick "$b"
        dblclick
        find caption "Save"
        click
    )");
    {
        ScopedUserAnswerer answering(steps);
        doc->OnCmdMsg(CZulDoc::ID_SAVE_SELECTED_SETTINGS);
    }
    EXPECT_TRUE(steps.Failures().empty()) << steps.Failures().front();
    // Every scripted step was used.
    EXPECT_EQ(steps.Remaining(), 0u);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].title, "Save Selected Settings");
    // $b is chosen by name, so page One writes it too; $a has the image's value.
    EXPECT_EQ(ReadFile(settingsPath), "\r\nPAGE One\r\n$a 01\r\n$b 02\r\n\r\nPAGE Sub\r\n$t 03 04 05 06\r\n"
                                      "\r\nPAGE Two\r\n$b 02\r\n");
}

TEST_F(SettingsCommandsTest, ApplySelectedOffersEverySettingAndAppliesTheChosenOnes)
{
    Register();
    // $early comes before any page line and is not chosen. Only $t under Sub and $b under One are
    // picked, so $a keeps 01 and the bytes become 01 22 0A 0B 0C 0D.
    WriteFile(settingsPath, "$early 01\n\nPAGE One\n$a 11\n$b 22\n\nPAGE Sub\nTABLE $t 0A 0B 0C 0D\n");
    doc->SetSettingsFailed(true);
    doc->SetModifiedFlag(FALSE);
    StepAnswerer steps(R"(
        dialog "Apply Selected Settings"
        find caption "Select the Items to apply settings to"
        find class ComboBox
        pick "Sub"
        find class ListBox 1
        pick "$t"
        dblclick
        find class ComboBox
        pick "One"
        find class ListBox 1
        pick "$b"
        dblclick
        find caption "Apply"
        click
    )");
    {
        ScopedUserAnswerer answering(steps);
        doc->OnCmdMsg(CZulDoc::ID_APPLY_SELECTED_SETTINGS);
    }
    EXPECT_TRUE(steps.Failures().empty()) << steps.Failures().front();
    EXPECT_EQ(Bytes(0, 6), "01 22 0A 0B 0C 0D");
    EXPECT_FALSE(doc->IsSettingsFailed());
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(SettingsCommandsTest, ApplySelectedCancelledAppliesNothingButClearsTheFlag)
{
    Register();
    WriteFile(settingsPath, "\nPAGE One\n$a 11\n");
    doc->SetSettingsFailed(true);
    doc->SetModifiedFlag(FALSE);
    // The dialog is cancelled at once, so byte 0 keeps 01 and the document stays unmodified, yet
    // the flag set above is cleared.
    StepAnswerer steps("dialog \"Apply Selected Settings\"\nend cancel\n");
    {
        ScopedUserAnswerer answering(steps);
        doc->OnCmdMsg(CZulDoc::ID_APPLY_SELECTED_SETTINGS);
    }
    EXPECT_EQ(Bytes(0, 1), "01");
    EXPECT_FALSE(doc->IsSettingsFailed());
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(SettingsCommandsTest, ApplySelectedKeepsThePageViewDisabledWhileItRuns)
{
    Register();
    // The view needs a window for its enabled state to be read; the test destroys it at the end,
    // before the fixture's frame goes.
    ASSERT_TRUE(view.Create(nullptr, "pages", WS_CHILD | WS_VISIBLE, RECT{50, 0, 100, 100}, &frame, 2));
    WriteFile(settingsPath, "\nPAGE One\n$a 11\n");
    std::vector<bool> enabled;
    // Called at each dialog step, so the one recorded value shows the view's state while the
    // dialog was up.
    user.onStep = [&](HWND) { enabled.push_back(view.IsWindowEnabled() != FALSE); };
    {
        ScopedUserAnswerer answering(user);
        doc->OnCmdMsg(CZulDoc::ID_APPLY_SELECTED_SETTINGS);
    }
    ASSERT_EQ(user.dialogs.size(), 1u);
    EXPECT_EQ(user.dialogs[0].caption, "Apply Selected Settings");
    EXPECT_EQ(enabled, (std::vector<bool>{false}));
    EXPECT_TRUE(view.IsWindowEnabled());
    view.DestroyWindow();
}

TEST_F(SettingsCommandsTest, WithoutTheComponentTheSelectedCommandsEndQuietly)
{
    // Nothing registered: the component cannot be created.
    WriteFile(settingsPath, "\nPAGE One\n$a 11\n");
    // With nothing registered, Save Selected ends before any file prompt, and Apply Selected ends
    // after its prompt without reading. Byte 0 stays 01 and the document is not modified.
    doc->SetSettingsFailed(false);
    doc->SetModifiedFlag(FALSE);
    ScopedUserAnswerer answering(user);
    doc->OnCmdMsg(CZulDoc::ID_SAVE_SELECTED_SETTINGS);
    doc->OnCmdMsg(CZulDoc::ID_APPLY_SELECTED_SETTINGS);
    EXPECT_EQ(Bytes(0, 1), "01");
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(questions.size(), 1u) << "only Apply Selected asks for its file first";
}


// The component gives back at most 255 characters of a name. Page One holds three names of
// 300 characters: $x...a and $x...b begin alike for far more than 255 characters, $y... is
// the only name with its start.
class LongNameSettingsTest : public SettingsCommandsTest {
protected:
    // alike has 298 characters, so first and second have 300 each and agree in their first 298. A
    // 255-character cut of either fits both.
    const std::string alike = "$" + std::string(297, 'x');
    const std::string first = alike + "aa";
    const std::string second = alike + "bb";
    const std::string alone = "$" + std::string(299, 'y');

    std::string Script() const override
    {
        return "StructDef " + first + " 1 byte " + second + " 1 byte " + alone + " 1 byte EndStruct\n" +
               "BeginInfoBlock PPVer 3 Image 0 Thru EOF At EOF EndInfoBlock\n" + "Page \"One\" EditNum " +
               first + ", \"A\", HEX EditNum " + second + ", \"B\", HEX EditNum " + alone + ", \"C\", HEX EndPage\n";
    }
};

TEST_F(LongNameSettingsTest, ACutNameAppliesTheOneNameItBeginsAndNamesAlikeAreReportedNotApplied)
{
    Register();
    // In StructDef order each name takes one byte: first byte 0, second byte 1, alone byte 2.
    WriteFile(settingsPath, "\nPAGE One\n" + first + " 11\n" + second + " 22\n" + alone + " 33\n");
    StepAnswerer steps(R"(
        dialog "Apply Selected Settings"
        find class ComboBox
        pick "One"
        find class ListBox 1
        pick #0
        dblclick
        pick #0
        dblclick
        pick #0
        dblclick
        find caption "Apply"
        click
        answer ok
    )");
    {
        ScopedUserAnswerer answering(steps);
        doc->OnCmdMsg(CZulDoc::ID_APPLY_SELECTED_SETTINGS);
    }
    EXPECT_TRUE(steps.Failures().empty()) << steps.Failures().front();
    EXPECT_EQ(steps.Remaining(), 0u) << "the unmatched names are reported in a box";
    // Only alone's line is applied; bytes 0 and 1 keep the image's 01 and 02.
    EXPECT_EQ(Bytes(0, 3), "01 02 33");
}

TEST(MatchCutNames, ACutNameBecomesTheOnlyOfferedNameItBegins)
{
    // cut plays a name the component shortened to 255 characters; exact plays a whole name of that
    // same length.
    const std::string cut(255, 'c');
    const std::string exact(255, 'e');
    struct Case {
        const char* what;
        std::vector<std::string> chosen;
        std::vector<std::string> offered;
        std::vector<std::string> names;
        std::vector<std::string> unmatched;
    };
    // A cut name becomes a name only when exactly one distinct offered name begins with it;
    // otherwise it goes to unmatched. The first case shows chosen {$b, $a} giving {$a, $b}, and
    // the last shows a name offered twice counting once.
    const Case cases[] = {
        {"short names stay as they are", {"$b", "$a"}, {"$a", "$b"}, {"$a", "$b"}, {}},
        {"a cut name becomes the longer name", {cut}, {"$a", cut + "tail"}, {cut + "tail"}, {}},
        {"a name of exactly the buffer's length stays", {exact}, {exact}, {exact}, {}},
        {"two names that begin alike", {cut}, {cut + "1", cut + "2"}, {}, {cut}},
        {"the whole name and a longer one", {exact}, {exact, exact + "more"}, {}, {exact}},
        {"a cut name that begins nothing offered", {cut}, {"$a"}, {}, {cut}},
        {"one name offered twice", {cut}, {cut + "x", cut + "x"}, {cut + "x"}, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> unmatched;
        EXPECT_EQ(MatchCutNames(c.chosen, c.offered, unmatched), c.names) << c.what;
        EXPECT_EQ(unmatched, c.unmatched) << c.what;
    }
}

} // namespace
