// Saving a document, pages, help and the views.

#include "DocumentTestSupport.h"

#include "testsupport/InputKinds.h"

#include <sys/stat.h>

namespace {

using Texts = std::vector<std::string>;

TEST_F(DocumentTest, SaveWithoutCurrentPageFixesTheChecksumAndWrites)
{
    // Open() reads the fixture's 32-byte image with its script.
    Open();
    ASSERT_TRUE(doc->OnSaveDocument(imagePath.c_str()));
    const std::string saved = ReadFile(imagePath);
    ASSERT_EQ(saved.size(), 32u);
    // Image 0 Thru EOF sums bytes 0..30; the checksum byte at 31 lies outside: all 32 sum to 0.
    EXPECT_EQ(ByteSum(saved), 0);
    EXPECT_EQ(log, Texts{}); // no re-parse, no hint
}

TEST_F(DocumentTest, SaveWithAPageWritesItsValuesThenParsesAgain)
{
    Open();
    // The page's sub-page is made current. The driver reports it modified with 0x77 to write,
    // which lands at byte 0 as $a.
    Phrase* sub = Page(0).subPages[0].get();
    doc->SelectPage(nullptr, sub);
    driver->modified = true;
    driver->pendingValue = 0x77;
    log.clear();
    ASSERT_TRUE(doc->OnSaveDocument(imagePath.c_str()));
    const std::string saved = ReadFile(imagePath);
    EXPECT_EQ(std::uint8_t(saved[0]), 0x77);
    EXPECT_EQ(ByteSum(saved), 0);
    // The save asks the page whether it is modified, writes its values, destroys its controls,
    // then parses again. The views get one hint after that.
    EXPECT_EQ(log, (Texts{"IsModified(Sub)", "WriteValues(Sub)", "DestroyControls(Sub)", "view:hint 5"}));
    EXPECT_EQ(doc->GetCurrentPage(), nullptr);
    EXPECT_EQ(doc->GetPages().GetCount(), 2u); // built again
    // $a is read from the image parsed after the save, so it shows the written 0x77.
    EXPECT_EQ(doc->EvaluateSymbol("$a"), 0x77u);
}

TEST_F(DocumentTest, SaveAsToANewNameFollowsIt)
{
    Open();
    // A current page that is not modified still allows a save to a new name.
    doc->SelectPage(nullptr, &Page(1));
    const std::string other = (folder / "copy.dat").string();
    ASSERT_TRUE(doc->OnSaveDocument(other.c_str()));
    EXPECT_EQ(doc->GetImagePath(), other);
    // A save to a new name writes no link file for it.
    EXPECT_FALSE(std::filesystem::exists(folder / "copy.ztf"));
    EXPECT_EQ(ReadFile(other).size(), 32u);
}

TEST_F(DocumentTest, SaveAsWithoutCurrentPageFollowsTheNewNameToo)
{
    Open();
    const std::string other = (folder / "copy.dat").string();
    ASSERT_TRUE(doc->OnSaveDocument(other.c_str()));
    EXPECT_EQ(doc->GetImagePath(), other);
    // The title follows the new image name but keeps the script name and version.
    EXPECT_EQ(doc->GetTitleText(), "copy.dat/vga.zsf Ver 3");
}

TEST_F(DocumentTest, FailedSaveKeepsTheImagePathAndThePages)
{
    Open();
    doc->SelectPage(nullptr, &Page(1));
    Phrase* shown = doc->GetCurrentPage();
    ScopedMessageBoxAnswerer boxes;
    // A folder that does not exist fails the write with one box. The document keeps its image path
    // and its current page.
    EXPECT_FALSE(doc->OnSaveDocument((folder / "no" / "such.dat").string().c_str()));
    EXPECT_EQ(doc->GetImagePath(), imagePath);
    EXPECT_EQ(doc->GetCurrentPage(), shown); // no re-parse
    EXPECT_EQ(boxes.Boxes().size(), 1u);
}

TEST_F(DocumentTest, SavingThroughALinkReplacesItsTargetAndKeepsTheLink)
{
    Open();
    const std::filesystem::path real = folder / "real.dat";
    std::filesystem::copy_file(imagePath, real);
    // The target's mode 0640 must survive the save. The test checks that the link stays a link and
    // the file it names gets the new bytes.
    std::filesystem::permissions(real, std::filesystem::perms(0640));
    const std::filesystem::path link = folder / "link.dat";
    std::filesystem::create_symlink(real, link);
    ASSERT_TRUE(doc->OnSaveDocument(link.string().c_str()));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ByteSum(ReadFile(real.string())), 0);
    EXPECT_EQ(std::filesystem::status(real).permissions(), std::filesystem::perms(0640));
}

// A save onto the document's script or link file, under any name of it, is refused by the
// framework's box naming both; nothing is written and the document stays on its image. The
// image itself under another name is the save's own file.
TEST_F(DocumentTest, ASaveOntoTheScriptOrTheLinkFileWritesNothing)
{
    Open();
    const std::string scriptLink = (folder / "alias.zsf").string();
    const std::string linkHardLink = (folder / "alias.ztf").string();
    std::filesystem::create_symlink(scriptPath, scriptLink);
    // A symlink to the script and a hard link to the link file are both different names for the
    // document's own files.
    std::filesystem::create_hard_link(linkPath, linkHardLink);
    struct Case {
        std::string target;
        std::string refusal;
    } cases[] = {
        {scriptPath, scriptPath + ": the same file as the script " + scriptPath},
        {scriptLink, scriptLink + ": the same file as the script " + scriptPath},
        {linkPath, linkPath + ": the same file as the link file " + linkPath},
        {linkHardLink, linkHardLink + ": the same file as the link file " + linkPath},
    };
    // Every refused save is compared against this one listing, so no case may leave a temporary
    // file behind.
    const auto before = testsupport::FolderContents(folder);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        ScopedMessageBoxAnswerer boxes;
        EXPECT_FALSE(doc->OnSaveDocument(c.target.c_str()));
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, "Unable to save the file " + c.target + ".\n" + c.refusal);
        EXPECT_EQ(testsupport::FolderContents(folder), before);
        EXPECT_EQ(doc->GetImagePath(), imagePath);
    }
    const std::string imageLink = (folder / "alias.dat").string();
    // A symlink to the image itself is the save's own file and is written through, leaving the
    // checksum fixed.
    std::filesystem::create_symlink(imagePath, imageLink);
    EXPECT_TRUE(doc->OnSaveDocument(imageLink.c_str()));
    EXPECT_EQ(ByteSum(ReadFile(imagePath)), 0);
}

TEST_F(DocumentTest, SavingOverAFifoIsRefusedWithAClearMessage)
{
    Open();
    const std::string fifo = (folder / "fifo").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    ScopedMessageBoxAnswerer boxes;
    // A fifo as the target is refused before any write. The fifo is left in place.
    EXPECT_FALSE(doc->OnSaveDocument(fifo.c_str()));
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text,
              "Unable to save the file " + fifo + ".\n" + fifo + ": not a regular file");
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
    EXPECT_EQ(doc->GetImagePath(), imagePath);
}

// A save whose file, or the temporary file written beside it first, would pass the path
// limit writes nothing and says which.
TEST_F(DocumentTest, ASavePastThePathLimitWritesNothing)
{
    Open();
    const std::string base = folder.string();
    // The folder path must be shorter than 200 characters so the padding below is positive. For
    // example, a 40-character folder gets 211 'd's: 40 + 1 + 211 + 6 = 258.
    ASSERT_LT(base.size(), 200u);
    // A folder that leaves 6 characters for "/a.dat": the file is 258 characters long, its
    // temporary file 260.
    const std::string sub = base + "/" + std::string(258 - 6 - base.size() - 1, 'd');
    std::filesystem::create_directory(sub);
    const std::string target = sub + "/a.dat";
    ASSERT_EQ(target.size(), 258u);
    const auto before = testsupport::FolderContents(folder);
    ScopedMessageBoxAnswerer boxes;
    // The target itself fits the limit. Only the temporary file beside it would pass 259
    // characters, and the message says so.
    EXPECT_FALSE(doc->OnSaveDocument(target.c_str()));
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Unable to save the file " + target + ".\n" + target +
                                         ": the temporary file written beside it would have a path longer "
                                         "than 259 characters");
    EXPECT_EQ(testsupport::FolderContents(folder), before);
    EXPECT_EQ(doc->GetImagePath(), imagePath);
}

TEST_F(DocumentTest, SettingsFailedRefusesEverySave)
{
    Open();
    doc->SetSettingsFailed(true);
    const std::string before = ReadFile(imagePath);
    ScopedMessageBoxAnswerer boxes;
    EXPECT_FALSE(doc->OnSaveDocument(imagePath.c_str()));
    // With settings failed, the Save As and Create MBI commands are still handled (true), but each
    // shows the same refusal box as a save.
    EXPECT_TRUE(doc->OnCmdMsg(CZulDoc::ID_FILE_SAVE_AS));
    EXPECT_TRUE(doc->OnCmdMsg(CZulDoc::ID_CREATE_MBI));
    ASSERT_EQ(boxes.Boxes().size(), 3u);
    for (const MessageBoxRecord& box : boxes.Boxes()) {
        EXPECT_EQ(box.text, "Please appply the correct settings.");
        EXPECT_EQ(box.caption, "Please check settings files.");
    }
    EXPECT_EQ(ReadFile(imagePath), before);
    EXPECT_FALSE(std::filesystem::exists(folder / "vga.mbi"));

    CWnd frame;
    ASSERT_TRUE(frame.Create(nullptr, "main", WS_OVERLAPPED, RECT{0, 0, 10, 10}, nullptr, 0));
    // Once a main window is set, the refusal box is owned by it.
    doc->SetMainWindow(frame.m_hWnd);
    EXPECT_FALSE(doc->OnSaveDocument(imagePath.c_str()));
    EXPECT_EQ(boxes.Boxes().back().owner, frame.m_hWnd);
}

TEST_F(DocumentTest, SaveOfADocumentWithoutImageIsRefused)
{
    ScopedMessageBoxAnswerer boxes;
    // A document that never opened an image refuses the save and creates no file.
    EXPECT_FALSE(doc->OnSaveDocument((folder / "new.dat").string().c_str()));
    EXPECT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(folder / "new.dat"));
}

TEST_F(DocumentTest, SelectingAPageClosesTheLastAndUnfreezesHelp)
{
    Open();
    RecordingView other(log, "other");
    doc->AddView(&other);
    doc->SelectPage(&view, &Page(0));
    // Help is frozen here to show that a page switch unfreezes it.
    doc->ToggleFreezeHelp();
    driver->modified = true;
    doc->SelectPage(&view, &Page(1));
    EXPECT_FALSE(doc->IsHelpFrozen());
    // The other view is hinted before and after the switch. The modified page is asked, closed,
    // written and destroyed in that order before the switch completes.
    EXPECT_EQ(log, (Texts{"other:hint 1", "IsModified(One)", "Close(One)", "WriteValues(One)",
                          "DestroyControls(One)", "other:hint 1"}));
    EXPECT_EQ(doc->GetCurrentPage(), &Page(1));
}

TEST_F(DocumentTest, SaveModifiedCommitsAndHandsTheFlagToTheFramework)
{
    Open();
    doc->SelectPage(nullptr, &Page(1));
    driver->modified = true;
    log.clear();
    // The framework's save prompt is answered No, so only the commit's effects remain.
    ScopedMessageBoxAnswerer boxes([](const MessageBoxRecord&) { return IDNO; });
    EXPECT_TRUE(doc->SaveModified());
    // SaveModified commits the current page's values without destroying its controls. It then sets
    // the framework's modified flag from the page.
    EXPECT_EQ(log, (Texts{"IsModified(Two)", "WriteValues(Two)"}));
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(boxes.Boxes().size(), 1u); // the framework's prompt

    // While settings failed the framework's flag is left alone.
    CZulDoc failed(std::make_unique<RecordingItemFactory>(), std::make_unique<RecordingPageDriver>(log));
    failed.SetSettingsFailed(true);
    EXPECT_TRUE(failed.SaveModified());
    EXPECT_FALSE(failed.IsModified());
}

TEST_F(DocumentTest, CreatingControlsSetsSettingsFailedWhenAnItemCannotShow)
{
    Open();
    doc->CreatePageControls(nullptr); // no current page: nothing
    EXPECT_TRUE(log.empty());
    doc->SelectPage(nullptr, &Page(0));
    // failShowing makes the driver report that an item cannot show its value.
    driver->failShowing = true;
    doc->CreatePageControls(nullptr);
    EXPECT_TRUE(doc->IsSettingsFailed());
}

TEST_F(DocumentTest, ReleaseScriptDropsTheRowsWithoutWritingThem)
{
    Open();
    doc->SelectPage(nullptr, &Page(0));
    log.clear();
    doc->DeleteContents();
    // DeleteContents destroys the page's controls without writing them and hints the views once.
    // After that no symbol can be evaluated.
    EXPECT_EQ(log, (Texts{"DestroyControls(One)", "view:hint 4"}));
    EXPECT_EQ(doc->GetPages().GetCount(), 0u);
    EXPECT_EQ(doc->GetCurrentPage(), nullptr);
    EXPECT_THROW(doc->EvaluateSymbol("$a"), Except_Base);
}

TEST_F(DocumentTest, HelpTextIsSentEvenWhileFrozen)
{
    doc->SetHelpText("first");
    doc->ToggleFreezeHelp();
    // While help is frozen, the new text is dropped but the kept text "first" is sent again. The
    // log therefore shows "first" twice.
    doc->SetHelpText("second");
    EXPECT_EQ(doc->GetHelpText(), "first");
    // The freeze command is handled and toggles help back to unfrozen.
    EXPECT_TRUE(doc->OnCmdMsg(CZulDoc::ID_FREEZE_HELP));
    EXPECT_FALSE(doc->IsHelpFrozen());
    doc->GoToPage("One\\Sub");
    EXPECT_EQ(log, (Texts{"view:hint 2 \"first\"", "view:hint 2 \"first\"", "view:hint 3 \"One\\Sub\""}));
}

TEST_F(DocumentTest, TreeHoldsThePagesAndMarksTheSelectedBranch)
{
    Open();
    CWnd frame;
    ASSERT_TRUE(frame.Create(nullptr, "frame", WS_OVERLAPPED, RECT{0, 0, 100, 100}, nullptr, 0));
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_CHILD, RECT{0, 0, 50, 50}, &frame, 1));
    // A leftover item is cleared by FillTree; the count of 3 shows it did not survive.
    tree.InsertItem("stale");
    doc->FillTree(tree);
    HTREEITEM one = tree.GetRootItem();
    HTREEITEM sub = tree.GetChildItem(one);
    HTREEITEM two = tree.GetNextSiblingItem(one);
    EXPECT_EQ(tree.GetItemText(one), "One");
    EXPECT_EQ(tree.GetItemText(sub), "Sub");
    EXPECT_EQ(tree.GetItemText(two), "Two");
    EXPECT_EQ(tree.GetCount(), 3u);

    tree.SelectItem(sub);
    // Marking the selected sub-page modified makes it and its parent "One" bold with images 2 and
    // 3. The sibling "Two" is left alone.
    doc->MarkPageModified();
    auto fields = [&tree](HTREEITEM item) {
        TVITEM read;
        read.mask = TVIF_STATE | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
        read.hItem = item;
        tree.GetItem(read);
        return read;
    };
    for (HTREEITEM item : {sub, one}) {
        const TVITEM read = fields(item);
        EXPECT_EQ(read.state & TVIS_BOLD, UINT(TVIS_BOLD));
        EXPECT_EQ(read.iImage, 2);
        EXPECT_EQ(read.iSelectedImage, 3);
    }
    EXPECT_EQ(fields(two).state & TVIS_BOLD, 0u);
    tree.SelectItem(two);
    // Marking an error sets image 4 for both the normal and the selected state.
    doc->MarkPageError();
    EXPECT_EQ(fields(two).iImage, 4);
    EXPECT_EQ(fields(two).iSelectedImage, 4);
    tree.DestroyWindow();
    doc->MarkPageModified(); // the tree is gone: nothing happens
}

TEST_F(DocumentTest, PaneSwitchingMovesTheFocus)
{
    CWnd frame;
    ASSERT_TRUE(frame.Create(nullptr, "frame", WS_OVERLAPPED | WS_VISIBLE, RECT{0, 0, 100, 100}, nullptr, 0));
    RecordingView second(log, "second"), third(log, "third");
    // The fixture's view comes first in the document's view list, so the panes cycle as view,
    // second, third.
    for (CView* pane : {static_cast<CView*>(&view), static_cast<CView*>(&second), static_cast<CView*>(&third)})
        ASSERT_TRUE(pane->Create(nullptr, "pane", WS_CHILD | WS_VISIBLE, RECT{0, 0, 10, 10}, &frame, 0));
    doc->AddView(&second);
    doc->AddView(&third);
    EXPECT_TRUE(doc->ActivatePane(&view, CZulDoc::ID_NEXT_PANE));
    EXPECT_EQ(CWnd::GetFocus(), &second);
    // Next from the last pane wraps to the first, and Previous from the second pane goes back to
    // the first.
    EXPECT_TRUE(doc->ActivatePane(&third, CZulDoc::ID_NEXT_PANE));
    EXPECT_EQ(CWnd::GetFocus(), &view);
    EXPECT_TRUE(doc->ActivatePane(&third, CZulDoc::ID_PREV_PANE));
    EXPECT_EQ(CWnd::GetFocus(), &second);
    EXPECT_TRUE(doc->ActivatePane(&second, CZulDoc::ID_PREV_PANE));
    EXPECT_EQ(CWnd::GetFocus(), &view);
    // Any other command id is not handled: the result is false and the focus stays put.
    EXPECT_FALSE(doc->ActivatePane(&second, CZulDoc::ID_NEXT_PANE + 100));   // another command
    EXPECT_EQ(CWnd::GetFocus(), &view);
}

TEST_F(DocumentTest, MbiModuleFromTheSavedImage)
{
    // An option ROM whose table offset leads to "$VBT" with a length of 0x10.
    std::string bytes(0x80, '\0');
    bytes[0] = char(0x55), bytes[1] = char(0xAA), bytes[0x1A] = 0x40;
    bytes.replace(0x40, 4, "$VBT");
    bytes[0x40 + 0x18] = 0x10;
    WriteFile(imagePath, bytes);
    Open();
    ScopedMessageBoxAnswerer boxes;
    EXPECT_TRUE(doc->OnCmdMsg(CZulDoc::ID_CREATE_MBI));
    const std::string module = ReadFile((folder / "vga.mbi").string());
    // The module must also sum to 0 over all its bytes. The one box is the "Build MBI" report.
    EXPECT_EQ(module.size(), 33u + 32u);
    EXPECT_EQ(ByteSum(module), 0);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].caption, "Build MBI");
}

// The MBI module's name as a link to the image, the script or the link file: nothing written.
TEST_F(DocumentTest, NoMbiModuleOverTheDocumentsFiles)
{
    Open();
    const std::string module = (folder / "vga.mbi").string();
    // GetInputs lists the image, the script and the link file in that order, each with the role
    // used in the refusal text.
    const auto inputs = doc->GetInputs();
    ASSERT_EQ(inputs.size(), 3u);
    for (const InputFile& input : inputs) {
        SCOPED_TRACE(input.role);
        // The module path is cleared each round, so it is a fresh link to exactly one input.
        std::filesystem::remove(module);
        std::filesystem::create_symlink(input.path, module);
        const auto before = testsupport::FolderContents(folder);
        ScopedMessageBoxAnswerer boxes;
        // The command is handled, but the module is refused with one box naming the input's role
        // and path, and the folder is unchanged.
        EXPECT_TRUE(doc->OnCmdMsg(CZulDoc::ID_CREATE_MBI));
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text,
                  "Could not write\n" + module + ": the same file as the " + input.role + " " + input.path);
        EXPECT_EQ(testsupport::FolderContents(folder), before);
    }
    EXPECT_EQ(inputs[0].path, imagePath);
    EXPECT_EQ(inputs[1].path, scriptPath);
    EXPECT_EQ(inputs[2].path, linkPath);
}

} // namespace
