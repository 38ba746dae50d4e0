/*
 * Drives the Open dialog, File Open, the About box, the splash and the string table through step
 * scripts that play a user's actions. A StepAnswerer reads newline-separated steps such as find
 * id, settext, click, expect, answer (for a message box), wait, key and end. It must stay
 * installed by a ScopedUserAnswerer for as long as a modal window runs, and its Failures and Boxes
 * are read afterwards. File Open writes a link file named after the image (vga.dat gives vga.ztf)
 * that holds the script's path. The fixture's folder, imagePath, scriptPath and settingsPath are
 * shared by the tests. InspectingAnswerer lets a test read a live dialog's controls once.
 */
#include "ZulAppTestSupport.h"

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include "base/ByteOrder.h"
#include "host/win/Bitmap.h"
#include "host/win/Brush.h"
#include "host/win/Dc.h"
#include "host/win/DocTemplate.h"
#include "host/win/tests/DocumentFrame.h"
#include "host/win/StepAnswerer.h"
#include "host/win/StringTable.h"
#include "host/win/WindowApi.h"
#include "imageeditor/app/CAboutDlg.h"
#include "imageeditor/app/CMainFrame.h"
#include "imageeditor/app/COpenDlg.h"
#include "imageeditor/document/CZulDoc.h"
#include "imageeditor/document/LinkFile.h"
#include "testsupport/InputKinds.h"

class OpenDialogTest : public ZulAppTest {
protected:
    // Runs the Open dialog over the steps; its result and paths.
    int Run(const std::string& steps, COpenDlg& dialog, StepAnswerer*& answerer)
    {
        // The fixture keeps ownership of the answerer so the pointer handed back stays valid after
        // Run returns, when the test reads its Failures and Boxes.
        answerer_ = std::make_unique<StepAnswerer>(steps);
        answerer = answerer_.get();
        // The steps drive the dialog only while this scope lives, which covers the whole DoModal
        // call.
        ScopedUserAnswerer scope(*answerer_);
        return static_cast<int>(dialog.DoModal());
    }
    std::unique_ptr<StepAnswerer> answerer_;
};

TEST_F(OpenDialogTest, OkNeedsAnExistingImageAndScript)
{
    COpenDlg dialog(nullptr, "", "");
    StepAnswerer* steps = nullptr;
    const std::string missing = (folder / "none.dat").string();
    // The image field is checked before the script field. A missing image draws the first box;
    // with a valid image, a missing script draws the second. Each box is answered with ok, and the
    // dialog stays open until both fields name existing files.
    const int result = Run("dialog \"Open\"\n"
                           "find id 411\nsettext " + Quoted(missing) + "\n"
                           "find id 1\nclick\nanswer ok \"Please specify a valid Binary Data File\"\n"
                           "find id 411\nsettext " + Quoted(imagePath) + "\n"
                           "find id 412\nsettext " + Quoted(missing) + "\n"
                           "find id 1\nclick\nanswer ok \"Please specify a valid Zul Script File\"\n"
                           "find id 412\nsettext " + Quoted(scriptPath) + "\n"
                           "find id 1\nclick\n",
                           dialog, steps);
    // Google Test streams the message only when the expectation fails, so front() is called only
    // on a non-empty list.
    EXPECT_TRUE(steps->Failures().empty()) << steps->Failures().front();
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.GetImagePath(), imagePath);
    EXPECT_EQ(dialog.GetScriptPath(), scriptPath);
    // Both error boxes are recorded, but only the first one's caption is checked.
    ASSERT_EQ(steps->Boxes().size(), 2u);
    EXPECT_EQ(steps->Boxes()[0].caption, "ERROR");
}

TEST_F(OpenDialogTest, LeavingTheImageFieldProposesTheScriptOfTheSameName)
{
    COpenDlg dialog(nullptr, "", "");
    StepAnswerer* steps = nullptr;
    // Clicking the script field after typing the image moves focus out of the image field. That
    // leaves the script of the same name proposed there, and end ok closes the dialog with IDOK.
    const int result = Run("find id 411\nsettext " + Quoted(imagePath) + "\n"
                           "find id 412\nclick\nexpect " + Quoted(scriptPath) + "\n"
                           "end ok\n",
                           dialog, steps);
    EXPECT_TRUE(steps->Failures().empty()) << steps->Failures().front();
    EXPECT_EQ(result, IDOK);
}

TEST_F(OpenDialogTest, AScriptAlreadyTypedIsNotReplaced)
{
    // The third constructor argument fills the script field, and the proposal must leave that text
    // in place.
    COpenDlg dialog(nullptr, "", "other.zsf");
    StepAnswerer* steps = nullptr;
    Run("find id 411\nsettext " + Quoted(imagePath) + "\n"
        "find id 412\nclick\nexpect \"other.zsf\"\nend\n",
        dialog, steps);
    EXPECT_TRUE(steps->Failures().empty()) << steps->Failures().front();
}

TEST_F(OpenDialogTest, TheBrowseButtonsAskForFilesWithTheirTitles)
{
    COpenDlg dialog(nullptr, "", "");
    StepAnswerer* steps = nullptr;
    // The browse button 415 opens a file dialog titled for the image. Choosing the image there
    // also fills the Open dialog's script field. Browse 416 then asks for a script; picking one
    // that does not exist draws a box, and after ok and end the script field still holds the
    // earlier proposal.
    const int result = Run("find id 415\nclick\n"
                           "dialog \"Select Binary Data File\"\nfind id 1152\nsettext " + Quoted(imagePath) + "\n"
                           "find id 1\nclick\n"
                           "dialog \"Open\"\nfind id 412\nexpect " + Quoted(scriptPath) + "\n"
                           "find id 416\nclick\n"
                           "dialog \"Select Zul Script File\"\nfind id 1152\n"
                           "settext " + Quoted((folder / "none.zsf").string()) + "\n"
                           "find id 1\nclick\nanswer ok\nend\n"
                           "dialog \"Open\"\nfind id 412\nexpect " + Quoted(scriptPath) + "\n"
                           "end cancel\n",
                           dialog, steps);
    EXPECT_TRUE(steps->Failures().empty()) << steps->Failures().front();
    EXPECT_EQ(result, IDCANCEL);
}

TEST_F(OpenDialogTest, FileOpenWritesTheLinkFileAndOpensTheImage)
{
    CZulApp app;
    ASSERT_TRUE(Start(app, {}));
    // Removing the link file first means the file read below can only have been written by this
    // File Open.
    std::filesystem::remove(folder / "vga.ztf");
    StepAnswerer steps("dialog \"Open\"\nfind id 411\nsettext " + Quoted(imagePath) + "\n"
                       "find id 412\nsettext " + Quoted(scriptPath) + "\nfind id 1\nclick\n");
    {
        ScopedUserAnswerer scope(steps);
        // The command goes through the main window's WM_COMMAND routing, as a menu choice would,
        // rather than through a direct call.
        MainFrameOf(app)->SendMessage(WM_COMMAND, CZulApp::ID_FILE_OPEN, 0);
    }
    EXPECT_TRUE(steps.Failures().empty()) << steps.Failures().front();
    EXPECT_EQ(ReadLinkFile((folder / "vga.ztf").string()), scriptPath);
    ASSERT_EQ(app.GetDocTemplate()->GetDocuments().size(), 1u);
    auto* doc = dynamic_cast<CZulDoc*>(app.GetDocTemplate()->GetDocuments()[0]);
    EXPECT_EQ(doc->GetImagePath(), imagePath);
    // The document must be shown in a visible frame, not only created.
    EXPECT_TRUE(DocumentFrame(doc)->IsWindowVisible());
}

TEST_F(OpenDialogTest, OpeningTheSameImageAgainSaysSoAndKeepsTheLinkFile)
{
    CZulApp app;
    ASSERT_TRUE(Start(app, {}));
    const std::string steps1 = "find id 411\nsettext " + Quoted(imagePath) + "\n"
                               "find id 412\nsettext " + Quoted(scriptPath) + "\nfind id 1\nclick\n";
    const std::string otherScript = (folder / "other.zsf").string();
    WriteFile(otherScript, Script);
    // The second File Open names the same image with a different script. It must draw the
    // already-open box rather than rewrite the link file or add a document.
    StepAnswerer steps(steps1 + "find id 411\nsettext " + Quoted(imagePath) + "\n"
                       "find id 412\nsettext " + Quoted(otherScript) + "\nfind id 1\nclick\n"
                       "answer ok \"The file " + imagePath +
                       " is already open.  Please close the file and try again.\"\n");
    {
        ScopedUserAnswerer scope(steps);
        app.OnFileOpen();
        app.OnFileOpen();
    }
    EXPECT_TRUE(steps.Failures().empty()) << steps.Failures().front();
    ASSERT_EQ(steps.Boxes().size(), 1u);
    EXPECT_EQ(steps.Boxes()[0].caption, "ERROR");
    // The box is shown without an owner window.
    EXPECT_EQ(steps.Boxes()[0].owner, nullptr);
    EXPECT_EQ(ReadLinkFile((folder / "vga.ztf").string()), scriptPath);
    EXPECT_EQ(app.GetDocTemplate()->GetDocuments().size(), 1u);
}

// Another spelling of the open image's path is the same file: File Open says so with the
// spelling chosen and writes no link file; the framework's open (the recent-file entries)
// says so too and gives the open document.
TEST_F(OpenDialogTest, TheOpenImageUnderAnotherSpellingIsTheSameImage)
{
    CZulApp app;
    ASSERT_TRUE(Start(app, {}));
    const std::string dotted = (folder / "." / "vga.dat").string();
    // Both spellings resolve to the same file: dotted adds a "." step, and upAndDown climbs to the
    // parent and comes back into the folder by its name.
    const std::string upAndDown = (folder / ".." / folder.filename() / "vga.dat").string();
    const std::string otherScript = (folder / "other.zsf").string();
    WriteFile(otherScript, Script);
    auto already = [](const std::string& path) {
        return "answer ok \"The file " + path + " is already open.  Please close the file and try again.\"\n";
    };
    StepAnswerer steps("find id 411\nsettext " + Quoted(imagePath) + "\nfind id 412\nsettext " + Quoted(scriptPath) +
                       "\nfind id 1\nclick\n"
                       "find id 411\nsettext " + Quoted(dotted) + "\nfind id 412\nsettext " + Quoted(otherScript) +
                       "\nfind id 1\nclick\n" + already(dotted) + already(upAndDown));
    CDocument* found = nullptr;
    {
        ScopedUserAnswerer scope(steps);
        app.OnFileOpen();
        app.OnFileOpen();
        // The framework path draws the second already-open box, for upAndDown, and returns the
        // document already open instead of a new one.
        found = app.OpenDocumentFile(upAndDown.c_str());
    }
    EXPECT_TRUE(steps.Failures().empty()) << steps.Failures().front();
    // The first open draws no box, so the two boxes are the dotted and upAndDown reports.
    EXPECT_EQ(steps.Boxes().size(), 2u);
    ASSERT_EQ(app.GetDocTemplate()->GetDocuments().size(), 1u);
    EXPECT_EQ(found, app.GetDocTemplate()->GetDocuments()[0]);
    EXPECT_EQ(dynamic_cast<CZulDoc*>(found)->GetImagePath(), imagePath);
    EXPECT_EQ(ReadLinkFile((folder / "vga.ztf").string()), scriptPath);
}

// A script that has the name of the image's link file would be replaced by the link file:
// File Open says so naming both, writes nothing and opens nothing.
TEST_F(OpenDialogTest, AScriptThatIsTheImagesLinkFileIsNotWrittenOver)
{
    CZulApp app;
    ASSERT_TRUE(Start(app, {}));
    const std::string link = (folder / "vga.ztf").string();
    WriteFile(link, Script);
    // The folder is listed before the open, without the two registry entries, so the later
    // comparison proves that no file was created or changed.
    const auto before = testsupport::FolderContents(folder, {"registry", "registry.lock"});
    StepAnswerer steps("dialog \"Open\"\nfind id 411\nsettext " + Quoted(imagePath) + "\n"
                       "find id 412\nsettext " + Quoted(link) + "\nfind id 1\nclick\nanswer ok\n");
    {
        ScopedUserAnswerer scope(steps);
        app.OnFileOpen();
    }
    EXPECT_TRUE(steps.Failures().empty()) << steps.Failures().front();
    ASSERT_EQ(steps.Boxes().size(), 1u);
    // The text has two lines: the file that could not be written, then why, with the link file and
    // the script named as the same path.
    EXPECT_EQ(steps.Boxes()[0].text, "Could not write " + link + "\n" + link + ": the same file as the script " + link);
    EXPECT_EQ(testsupport::FolderContents(folder, {"registry", "registry.lock"}), before);
    EXPECT_TRUE(app.GetDocTemplate()->GetDocuments().empty());
}

TEST_F(OpenDialogTest, AnImageWithoutLinkFileAsksForItsScript)
{
    CZulApp app;
    ASSERT_TRUE(Start(app, {}));
    std::filesystem::remove(folder / "vga.ztf");
    StepAnswerer steps("dialog \"Open\"\nfind id 411\nexpect " + Quoted(imagePath) + "\n"
                       "find id 412\nexpect " + Quoted(scriptPath) + "\nfind id 1\nclick\n");
    CDocument* doc = nullptr;
    {
        ScopedUserAnswerer scope(steps);
        // Opening the image through the document template finds no link file, so the Open dialog
        // comes up with the image and its same-named script already filled in. Choosing OK writes
        // the link file.
        doc = app.GetDocTemplate()->OpenDocumentFile(imagePath.c_str());
    }
    EXPECT_TRUE(steps.Failures().empty()) << steps.Failures().front();
    EXPECT_NE(doc, nullptr);
    EXPECT_EQ(ReadLinkFile((folder / "vga.ztf").string()), scriptPath);
}

TEST(AboutBox, VersionLineJoinsTheFirstTwoWordsWithAnE)
{
    // The first two words are joined with "e" after the first, and any later word is dropped: "3.1
    // beta 7" gives "VERSION 3.1e beta". A null argument leaves only "VERSION ".
    EXPECT_EQ(CAboutDlg::VersionLine("2.66 PV"), "VERSION 2.66e PV");
    EXPECT_EQ(CAboutDlg::VersionLine("3.1 beta 7"), "VERSION 3.1e beta");
    EXPECT_EQ(CAboutDlg::VersionLine(nullptr), "VERSION ");
}

class AboutBoxTest : public ZulAppTest {
};

TEST_F(AboutBoxTest, TheSplashShowsItsTextsAndClosesAfterItsTimeout)
{
    StepAnswerer steps("find id 424\nexpect visible\nfind id 418\nexpect hidden\n"
                       "find id 428\nexpect \"Zul\"\nfind id 426\nexpect \"Zulwright\"\n"
                       "wait 2499\nfind id 424\nexpect visible\nwait 1\n");
    ScopedUserAnswerer scope(steps);
    CAboutDlg splash(CAboutDlg::Splash, 2500);
    // The steps wait 2499 then 1, together equal to the 2500 timeout given to the constructor. The
    // splash must still be visible at 2499, and the elapsed tick count must equal the timeout
    // exactly.
    const DWORD start = GetTickCount();
    EXPECT_EQ(splash.DoModal(), IDOK);
    EXPECT_TRUE(steps.Failures().empty()) << steps.Failures().front();
    EXPECT_EQ(GetTickCount() - start, 2500u);
    // Remaining is 0 only if every step was played, including the last wait.
    EXPECT_EQ(steps.Remaining(), 0u);
}

TEST_F(AboutBoxTest, TheAboutBoxClosesOnAKey)
{
    // The About box shows control 431 and hides 418's counterpart 421, while the splash shows 424
    // and hides 418. A space key closes the box with IDOK.
    StepAnswerer steps("find id 431\nexpect visible\nfind id 421\nexpect hidden\n"
                       "find id 425\nexpect \"VERSION 3.02e PV\"\nkey space\n");
    ScopedUserAnswerer scope(steps);
    CAboutDlg about(CAboutDlg::AboutBox, 0);
    EXPECT_EQ(about.DoModal(), IDOK);
    EXPECT_TRUE(steps.Failures().empty()) << steps.Failures().front();
}

// Looks at the running dialog once, then lets it end.
class InspectingAnswerer : public UserAnswerer {
public:
    explicit InspectingAnswerer(std::function<void(HWND)> inspect) : inspect_(std::move(inspect)) {}
    // Returning no answer means any message box during the inspection is left to other handling.
    std::optional<int> AnswerMessageBox(const MessageBoxRecord&) override { return std::nullopt; }
    bool PlayStep(HWND modal) override
    {
        // The inspection runs while the dialog's windows exist. Results must be copied out, as the
        // tests do into maps captured by reference.
        inspect_(modal);
        return false;
    }

private:
    std::function<void(HWND)> inspect_;
};

// The program's own version block, credit line and pictures fill the box.
TEST_F(AboutBoxTest, TheAboutBoxShowsTheProgramsVersionBlockAndPictures)
{
    std::map<int, std::string> texts;
    struct PictureSize {
        std::uint32_t width = 0;
        std::uint32_t height = 0;
    };
    std::map<int, PictureSize> pictures;
    InspectingAnswerer inspector([&](HWND dialog) {
        for (int id : {CAboutDlg::IDC_PRODUCT_NAME, CAboutDlg::IDC_PRODUCT_TITLE, CAboutDlg::IDC_VERSION,
                       CAboutDlg::IDC_LEGAL, CAboutDlg::IDC_COMPANY, CAboutDlg::IDC_CREDIT}) {
            char text[256] = {};
            ::GetWindowText(::GetDlgItem(dialog, id), text, sizeof text);
            texts[id] = text;
        }
        for (int id : {CAboutDlg::IDC_SPLASH_PICTURE, CAboutDlg::IDC_PICTURE, CAboutDlg::IDC_LOGO}) {
            // STM_GETIMAGE asks each picture control for its bitmap handle.
            auto* bitmap = reinterpret_cast<HBITMAP>(::SendMessage(::GetDlgItem(dialog, id), STM_GETIMAGE, IMAGE_BITMAP, 0));
            // The file header (14 bytes), then the info header: its size, the width, the height.
            const std::vector<std::uint8_t> file = BitmapFileBytes(bitmap);
            // A bitmap file's first 14 bytes are its file header. The info header that follows
            // begins with its own size, then the width at byte 18 and the height at byte 22, so 26
            // bytes are needed for both reads. Shorter data leaves the picture out of the map,
            // which the size check below catches.
            if (file.size() >= 14 + 12)
                pictures[id] = PictureSize{ReadLe32(file, 14 + 4), ReadLe32(file, 14 + 8)};
        }
    });
    ScopedUserAnswerer scope(inspector);
    CAboutDlg about(CAboutDlg::AboutBox, 0);
    about.DoModal();
    EXPECT_EQ(texts[CAboutDlg::IDC_PRODUCT_NAME], "Zul");
    EXPECT_EQ(texts[CAboutDlg::IDC_PRODUCT_TITLE], "Zulwright");
    EXPECT_EQ(texts[CAboutDlg::IDC_VERSION], "VERSION 3.02e PV");
    EXPECT_EQ(texts[CAboutDlg::IDC_LEGAL], "Copyright (C) 2026 Quarn. Zul and Zulwright are trademarks of Quarn.");
    EXPECT_EQ(texts[CAboutDlg::IDC_COMPANY], "Quarn");
    EXPECT_EQ(texts[CAboutDlg::IDC_CREDIT], "Video BIOS image editing for display engineers");
    ASSERT_EQ(pictures.size(), 3u);
    EXPECT_EQ(pictures[CAboutDlg::IDC_SPLASH_PICTURE].width, 370u);
    EXPECT_EQ(pictures[CAboutDlg::IDC_SPLASH_PICTURE].height, 254u);
    EXPECT_EQ(pictures[CAboutDlg::IDC_PICTURE].width, 80u);
    EXPECT_EQ(pictures[CAboutDlg::IDC_LOGO].height, 48u);
}

// Every text of the splash lies over its picture: each comes before the picture in the
// stacking order (the top one first).
TEST_F(AboutBoxTest, TheSplashsTextsLieOverItsPicture)
{
    std::vector<int> stacked;
    InspectingAnswerer inspector([&](HWND dialog) {
        // GW_CHILD gives the topmost child and GW_HWNDNEXT walks downward, so stacked lists
        // visible controls from top to bottom.
        for (HWND child = ::GetWindow(dialog, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
            if (::IsWindowVisible(child))
                stacked.push_back(::GetDlgCtrlID(child));
    });
    ScopedUserAnswerer scope(inspector);
    CAboutDlg splash(CAboutDlg::Splash, 2500);
    splash.DoModal();
    // An id not found gets the list's length as its place. The assertion below therefore fails if
    // the picture is missing, and a missing text would sort after the picture.
    const auto place = [&](int id) { return std::find(stacked.begin(), stacked.end(), id) - stacked.begin(); };
    const auto picture = place(CAboutDlg::IDC_SPLASH_PICTURE);
    ASSERT_LT(picture, static_cast<long>(stacked.size()));
    for (int id : {CAboutDlg::IDC_PRODUCT_NAME, CAboutDlg::IDC_PRODUCT_TITLE, CAboutDlg::IDC_VERSION,
                   CAboutDlg::IDC_SPLASH_LEGAL, CAboutDlg::IDC_SPLASH_CREDIT, CAboutDlg::IDC_SPLASH_COMPANY})
        EXPECT_LT(place(id), picture) << id;
}

// The string table holds what the framework and the document show.
TEST(ZulStrings, TheStringTableHoldsTheTitlesAndTheDocumentType)
{
    EXPECT_EQ(AfxLoadString(57344), "Quarn Zul");
    EXPECT_EQ(AfxLoadString(434), "Zulwright");
    EXPECT_EQ(AfxLoadString(61446), "Please appply the correct settings.");
    EXPECT_EQ(AfxLoadString(61447), "Please check settings files.");
    // The resource holds the status prompt, then a newline and a short title. The status bar in
    // the commands tests shows only the part before the newline.
    EXPECT_EQ(AfxLoadString(404), "Save all settings for the current document\nSave All Settings");
    CMultiDocTemplate docTemplate(129, nullptr, nullptr);
    std::string field;
    ASSERT_TRUE(docTemplate.GetDocString(field, CMultiDocTemplate::filterName));
    EXPECT_EQ(field, "Zul Document (*.dat)");
    ASSERT_TRUE(docTemplate.GetDocString(field, CMultiDocTemplate::filterExt));
    EXPECT_EQ(field, ".dat");
    ASSERT_TRUE(docTemplate.GetDocString(field, CMultiDocTemplate::regFileTypeName));
    EXPECT_EQ(field, "Quarn\xAE Zul Document");
    // Index 7 is past the document string fields, so the lookup reports failure.
    EXPECT_FALSE(docTemplate.GetDocString(field, static_cast<CMultiDocTemplate::DocStringIndex>(7)));
}

TEST_F(AboutBoxTest, ControlsAreDrawnInTheirColours)
{
    CAboutDlg about(CAboutDlg::AboutBox, 0);
    CDC dc;
    // CtlColor is called directly here: the version line gets a brush, black text and an opaque
    // background, while the splash credit gets white text on a transparent background.
    EXPECT_NE(about.CtlColor(dc, CAboutDlg::IDC_VERSION), nullptr);
    EXPECT_EQ(dc.GetTextColor(), 0x000000u);
    EXPECT_EQ(dc.GetBkMode(), OPAQUE);
    CDC splash;
    about.CtlColor(splash, CAboutDlg::IDC_SPLASH_CREDIT);
    EXPECT_EQ(splash.GetTextColor(), 0xFFFFFFu);
    EXPECT_EQ(splash.GetBkMode(), TRANSPARENT);
    CDC other;
    // The logo gets no brush from CtlColor, which leaves its colours to the framework.
    EXPECT_EQ(about.CtlColor(other, CAboutDlg::IDC_LOGO), nullptr);
}

// The controls' own colour requests reach the box: the version line on the white brush, the
// side panel on the blue one.
TEST_F(AboutBoxTest, TheControlsColourRequestsGetTheBoxsColours)
{
    std::map<int, COLORREF> brushes;
    InspectingAnswerer inspector([&](HWND dialog) {
        for (int id : {CAboutDlg::IDC_VERSION, CAboutDlg::IDC_SIDE_PANEL, CAboutDlg::IDC_LOGO}) {
            CDC dc;
            auto brush = reinterpret_cast<HBRUSH>(::SendMessage(dialog, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.GetSafeHdc()),
                                                                reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id))));
            // A null brush is recorded as 0xFFFFFFFF, a value no COLORREF from a brush here can
            // take, so a missing brush fails every comparison.
            brushes[id] = brush ? BrushColour(brush) : 0xFFFFFFFFu;
        }
    });
    ScopedUserAnswerer scope(inspector);
    CAboutDlg about(CAboutDlg::AboutBox, 0);
    about.DoModal();
    EXPECT_EQ(brushes[CAboutDlg::IDC_VERSION], 0xFFFFFFu);
    // COLORREF keeps blue in its third byte from the bottom, so 0xFF3300 is the blue brush the
    // comment names.
    EXPECT_EQ(brushes[CAboutDlg::IDC_SIDE_PANEL], 0xFF3300u);
    // The logo's null brush from CtlColor turns into the button-face colour once the message goes
    // through the dialog.
    EXPECT_EQ(brushes[CAboutDlg::IDC_LOGO], GetSysColor(COLOR_BTNFACE)) << "as the framework draws it";
}

TEST_F(OpenDialogTest, ApplyAllSettingsAsksForTheFileThroughTheFileDialog)
{
    CZulApp app;
    ASSERT_TRUE(Start(app, {}));
    StepAnswerer steps("dialog \"Open\"\nfind id 411\nsettext " + Quoted(imagePath) + "\n"
                       "find id 412\nsettext " + Quoted(scriptPath) + "\nfind id 1\nclick\n"
                       "dialog \"Apply All Settings\"\nfind id 1152\nsettext " + Quoted(settingsPath) + "\n"
                       "find id 1\nclick\n");
    {
        ScopedUserAnswerer scope(steps);
        // The Apply All Settings file dialog comes from OnApplyAllSettings, so the call must sit
        // inside the same answerer scope as the open.
        app.OnFileOpen();
        ASSERT_EQ(app.GetDocTemplate()->GetDocuments().size(), 1u);
        auto* doc = dynamic_cast<CZulDoc*>(app.GetDocTemplate()->GetDocuments()[0]);
        ASSERT_NE(doc, nullptr);
        doc->OnApplyAllSettings();
        // After the chosen settings file is applied, the image's first two bytes are expected to
        // hold 0x5A and 0xC3.
        EXPECT_EQ(doc->GetImage().Bytes()[0], 0x5A);
        EXPECT_EQ(doc->GetImage().Bytes()[1], 0xC3);
    }
    EXPECT_TRUE(steps.Failures().empty()) << steps.Failures().front();
}
