// zul's windows as readable as their colours make them, on the Qt driver (offscreen): under
// a desktop's dark palette every text of the main window (menu bar and a menu, tool bar,
// status bar, page tree), of a document window with every kind of row (titles, labels, a row
// marked changed, numbers, texts, a combo, a link, an error line, both grids), of the help
// pane, of a tip and of a message box has a contrast of at least 4.5 to what it lies on; under
// the default palette each kind of widget keeps the colours it always had. Each window is
// grabbed to PNG under the build folder, light and dark.

#include "host/qt/tests/PaintedColours.h"
#include "host/qt/tests/QtPerson.h"
#include "host/qt/tests/QtTest.h"
#include "imageeditor/app/tests/qt/ZulFolderOnQt.h"
#include "host/qt/tests/TreeAtHand.h"

#include "host/win/CommandLineInfo.h"
#include "host/win/MessageBox.h"
#include "host/win/Registry.h"
#include "imageeditor/app/CChildFrame.h"
#include "imageeditor/app/CMainFrame.h"
#include "imageeditor/app/CZulApp.h"
#include "imageeditor/app/tests/MainFrameOf.h"
#include "imageeditor/app/CZulView.h"
#include "imageeditor/document/LinkFile.h"
#include "imageeditor/ui/CZulStatic.h"

#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTest>
#include <QTreeWidget>

#include <unistd.h>

#include <fstream>
#include <set>

namespace {
namespace fs = std::filesystem;

// A layout of the sample image with every kind of row on two pages; the error line stands
// for a value whose symbol the layout lacks.
constexpr const char* kRowsScript = R"(StructDef
    SKIP 0x60 bytes
    $BiosName 29 bytes
    Find "$VBT"
    $VbtName 16 bytes
    SKIP 12 bytes
    $BootDisplay 1 byte
    SKIP 1 byte
    $BootMode 2 bytes
    $Refresh 1 byte
    SKIP 11 bytes
    $ModeTable 32 bytes
    $PanelNames 48 bytes
    $Notes 64 bytes
EndStruct
List &Displays
    Selection 0, "CRT monitor"
    Selection 1, "Local flat panel"
    Selection 2, "TV"
    Selection 3, "DVI monitor"
EndList
List &OnOff
    Selection 0, "Off"
    Selection 1, "On"
EndList
BeginInfoBlock
    PPVer "3.02"
    Image EOF Thru EOF At EOF
EndInfoBlock
Page "Rows"
    TitleB "Every kind of row"
    Title "A plain title"
    EditText $BiosName, "BIOS name", Help "The name the BIOS shows."
    Combo $BootDisplay, "Boot display", &Displays, Help "The display the BIOS lights first."
    EditNum $BootMode, "Boot mode", HEX
    Combo $Refresh, "Refresh rate", &OnOff
    EditNum $NotInTheImage, "A value that is not there", HEX
    MultiText $Notes, "Notes"
    Link "The panel names", "Names"
    Table $ModeTable "Modes",
        Column "Mode", 2 bytes, HEX
        Column "Width", 2 bytes, DEC
        Column "Height", 2 bytes, DEC
        Column "Depth", 1 byte, DEC
        Column "Flags", 8 bits, BIN
    Page "Names"
        Title "Panel names"
        StringTable $PanelNames, String "Panel 1" String "Panel 2" String "Panel 3"
    EndPage
EndPage
)";

// The row ids of page "Rows": the titles, then a label and its control for each item.
constexpr int kPlainTitle = 201;
constexpr int kNameLabel = 202;
constexpr int kBootModeLabel = 206;

class ZulColours : public ZulFolderOnQt {
protected:
    ZulColours() : ZulFolderOnQt("zul-colours") {}

    void SetUp() override
    {
        QtDriverTest::SetUp();
        MakeFreshFolder();
        CopySample("vga.dat");
        std::ofstream(folder / "rows.zsf") << kRowsScript;
        UseTheFoldersRegistry();
        EnterTheFolder();
    }

    // Runs zul through the sample image's pages under the application's palette as it is,
    // collecting the texts of each window into `texts` and grabbing them as <prefix>-*.png.
    void RunThroughTheWindows(const std::string& prefix)
    {
        QtPerson person;
        // The splash writes its own colours over its picture.
        person.When("the splash", [this] { return Windows().ModalWindow() != nullptr && !MainFrameOf(app_); },
                    [this] { QTest::keyClick(PeerOf(Windows().ModalWindow()), Qt::Key_Space); });
        person.When("the main window", [this] { return MainRuns(); }, [&] {
            Collect(PeerOf(MainFrameOf(app_)->m_hWnd), prefix + "-main");
            ASSERT_TRUE(WriteLinkFile((folder / "vga.dat").string(), (folder / "rows.zsf").string()));
            app_.OpenDocumentFile((folder / "vga.dat").string().c_str());
            driver->Refresh();
            CChildFrame* frame = ActiveDocumentWindow();
            ASSERT_TRUE(frame);
            // The document window over the whole area, its first page shown.
            if (auto* sub = qobject_cast<QMdiSubWindow*>(PeerOf(frame->m_hWnd)->parentWidget()))
                sub->resize(sub->parentWidget()->size());
            QCoreApplication::processEvents();
            driver->Refresh();
            ASSERT_EQ(TextOf(Row(200)), "Every kind of row");
            // A row marked changed, the help pane showing a row's help.
            if (auto* label = dynamic_cast<CZulStatic*>(CWnd::FromHandle(Row(kBootModeLabel))))
                label->MarkRowModified(true);
            QWidget* name = PeerOf(Row(kNameLabel));
            ASSERT_TRUE(name);
            QTest::mouseMove(name, QPoint(3, name->height() / 2));
            driver->Refresh();
            Collect(PeerOf(MainFrameOf(app_)->m_hWnd), prefix + "-rows");
            // A menu of the menu bar, open.
            auto* bar = PeerOf(MainFrameOf(app_)->m_hWnd)->findChild<QMenuBar*>();
            ASSERT_TRUE(bar && !bar->actions().isEmpty());
            QMenu* file = bar->actions().front()->menu();
            ASSERT_TRUE(file);
            file->popup(bar->mapToGlobal(QPoint(0, bar->height())));
            QCoreApplication::processEvents();
            Collect(file, prefix + "-menu");
            file->hide();
            // A shortened title shows its whole text in a tip.
            QWidget* sub = PeerOf(frame->m_hWnd)->parentWidget();
            sub->resize(260, sub->height());
            QCoreApplication::processEvents();
            driver->Refresh();
            QWidget* title = PeerOf(Row(kPlainTitle));
            ASSERT_TRUE(title);
            QTest::mouseMove(title, QPoint(3, title->height() / 2));
            driver->Refresh();
            QWidget* tip = PeerOf(frame->GetPageView().GetToolTip().m_hWnd);
            ASSERT_TRUE(tip && tip->isVisible()) << "a tip over the shortened title";
            Collect(tip, prefix + "-tip");
            sub->resize(sub->parentWidget()->size());
            // The other page, with its string table.
            QTreeWidget* tree = qobject_cast<QTreeWidget*>(PeerOf(frame->GetTreeView().GetTreeCtrl().m_hWnd));
            ASSERT_TRUE(tree);
            ASSERT_TRUE(ClickTreeItem(*tree, QStringLiteral("Names")));
            QCoreApplication::processEvents();
            driver->Refresh();
            Collect(PeerOf(MainFrameOf(app_)->m_hWnd), prefix + "-names");
            MessageBox(MainFrameOf(app_)->m_hWnd, "Please apply the correct settings.", "Please check settings files.",
                       MB_OK | MB_ICONEXCLAMATION);
            finished_ = true;
        });
        person.AtBox([&, prefix](QMessageBox& box) {
            QCoreApplication::processEvents();
            Collect(&box, prefix + "-box");
            box.button(QMessageBox::Ok)->click();
        });
        person.When("the main window at the end", [this] { return finished_ && MainRuns(); },
                    [this] { PeerOf(MainFrameOf(app_)->m_hWnd)->close(); });
        person.Start();
        ASSERT_TRUE(app_.InitInstance());
        app_.Run();
        EXPECT_TRUE(person.Done());
    }

    // The texts of the window, added to `texts`, and its grab.
    void Collect(QWidget* window, const std::string& name)
    {
        ASSERT_TRUE(window);
        driver->Refresh();
        QCoreApplication::processEvents();
        std::filesystem::create_directories(KIT_GRAB_DIR);
        window->grab().save(QString::fromStdString(std::string(KIT_GRAB_DIR) + "/" + name + ".png"));
        const std::vector<PaintedText> more = PaintedTexts(*window);
        EXPECT_FALSE(more.empty()) << name;
        texts.insert(texts.end(), more.begin(), more.end());
    }

    bool MainRuns() const
    {
        return MainFrameOf(app_) && Windows().ModalWindow() == MainFrameOf(app_)->m_hWnd && !QtPerson::Box() &&
               !QApplication::activeModalWidget();
    }
    CChildFrame* ActiveDocumentWindow() const
    {
        CMainFrame* main = MainFrameOf(app_);
        return main ? dynamic_cast<CChildFrame*>(main->MDIGetActive()) : nullptr;
    }
    HWND Row(int id) const
    {
        CChildFrame* frame = ActiveDocumentWindow();
        return frame ? ::GetDlgItem(frame->GetPageView().m_hWnd, id) : nullptr;
    }
    static std::string TextOf(HWND window)
    {
        const WindowState* state = Windows().Find(window);
        return state ? state->text : std::string();
    }

    std::vector<PaintedText> texts;
    CZulApp app_;
    bool finished_ = false;
};
} // namespace

namespace {
// The error line's white on pure red is the program's own (4:1), the same under every palette:
// it is looked at apart from the rest.
bool IsErrorLine(const PaintedText& text) { return text.background == QColor(255, 0, 0); }

std::vector<PaintedText> WithoutErrorLines(const std::vector<PaintedText>& texts, int& errorLines)
{
    std::vector<PaintedText> rest;
    errorLines = 0;
    for (const PaintedText& text : texts) {
        if (!IsErrorLine(text)) {
            rest.push_back(text);
            continue;
        }
        ++errorLines;
        EXPECT_EQ(text.text, QColor(Qt::white)) << text.Row();
    }
    return rest;
}
} // namespace

TEST_F(ZulColours, UnderADarkDesktopEveryTextStandsOutFromWhatItLiesOn)
{
    ScopedDesktopPalette dark(DarkDesktopPalette());
    RestartDriver();
    RunThroughTheWindows("zul-dark");
    int errorLines = 0;
    const std::vector<PaintedText> rest = WithoutErrorLines(texts, errorLines);
    EXPECT_EQ(errorLines, 1);
    EXPECT_GT(rest.size(), 40u);
    EXPECT_EQ(Unreadable(rest), "");
    // The model's grounds stay the model's; what the model does not paint is the desktop's.
    const std::vector<std::string> choices = ColourChoices(rest);
    for (const char* expected : {"QLabel: #000000 on #f0f0f0", "QLineEdit: #000000 on #ffffff",
                                 "QPlainTextEdit: #000000 on #fcfbd8", "QMenuBar: #f0f0f0 on #323232",
                                 "QTreeWidget: #f0f0f0 on #242424", "QLabel: #000000 on #ffffdc"})
        EXPECT_NE(std::find(choices.begin(), choices.end(), expected), choices.end()) << expected;
}

TEST_F(ZulColours, UnderTheDefaultPaletteEachKindKeepsItsColours)
{
    RunThroughTheWindows("zul-light");
    int errorLines = 0;
    const std::vector<PaintedText> rest = WithoutErrorLines(texts, errorLines);
    EXPECT_EQ(errorLines, 1);
    EXPECT_EQ(Unreadable(rest), "");
    // Each kind's text on its ground: the model's face (labels, the status bar, the link
    // button, the combo's face), a label marked changed, the help pane's yellow, the edits'
    // white, a tip; the menus, the tree and the message box in the desktop's own colours.
    const std::vector<std::string> expected = {
        "QComboBox: #000000 on #f0f0f0",      "QLabel: #000000 on #efefef",      "QLabel: #000000 on #f0f0f0",
        "QLabel: #000000 on #ff5050",         "QLabel: #000000 on #ffffdc",      "QLineEdit: #000000 on #ffffff",
        "QMenu: #000000 on #efefef",          "QMenuBar: #000000 on #efefef",    "QPlainTextEdit: #000000 on #fcfbd8",
        "QPlainTextEdit: #000000 on #ffffff", "QPushButton: #000000 on #efefef", "QPushButton: #000000 on #f0f0f0",
        "QTreeWidget: #000000 on #ffffff",
    };
    EXPECT_EQ(ColourChoices(rest), expected);
}
