// The Qt driver under a person's real input (Qt mouse and key events on the peers): a
// dialog's controls, the colours a program answers, the grid, the tree, a combo box's list,
// keys that no model window takes, message boxes and file dialogs.

#include "QtTest.h"
#include "TreeAtHand.h"

#include "host/qt/Text.h"
#include "host/win/Brush.h"
#include "host/win/Button.h"
#include "host/win/ComboBox.h"
#include "host/win/Dc.h"
#include "host/win/Dialog.h"
#include "host/win/Edit.h"
#include "host/win/FileDialog.h"
#include "host/win/FlexGrid.h"
#include "host/win/ListBox.h"
#include "host/win/MessageBox.h"
#include "host/win/Static.h"
#include "host/win/TreeCtrl.h"
#include "host/win/UserInput.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <fstream>

namespace {
// Template id that SetUp registers TestDialog under and that PeersDlg is built from; the ints
// below are the control ids its items carry and the tests look up with GetDlgItem.
constexpr UINT kDialog = 900;
constexpr int kName = 901;
constexpr int kKeep = 902;
constexpr int kColours = 903;
constexpr int kChanged = 904;
constexpr int kError = 905;

// Builds the dialog's layout in dialog units; each item gives class, text, control id, style, then
// position and size. OK is the default push button, which is why Return in the edit ends the
// dialog with IDOK in the first test.
DialogTemplate TestDialog()
{
    DialogTemplate dialog;
    dialog.caption = "Qt Peers";
    dialog.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
    dialog.cx = 220;
    dialog.cy = 150;
    dialog.items = {
        {"Static", "&Name:", -1, WS_VISIBLE, 0, 5, 7, 40, 10},
        {"Edit", "", kName, WS_VISIBLE | WS_TABSTOP | WS_BORDER, 0, 50, 5, 100, 12},
        {"Button", "Keep", kKeep, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 50, 22, 100, 12},
        {"ListBox", "", kColours, WS_VISIBLE | WS_TABSTOP | WS_BORDER | LBS_NOTIFY, 0, 50, 38, 100, 40},
        {"Static", "* Changed row", kChanged, WS_VISIBLE, 0, 5, 82, 200, 12},
        {"Static", "Error: bad value", kError, WS_VISIBLE, 0, 5, 98, 200, 12},
        {"Button", "OK", IDOK, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 110, 130, 50, 14},
        {"Button", "Cancel", IDCANCEL, WS_VISIBLE | WS_TABSTOP, 0, 165, 130, 50, 14},
    };
    return dialog;
}

// A dialog that answers its statics' colour requests as zul's pages do: the changed row on
// 0x5050FF, the error line white on red.
class PeersDlg : public CDialog {
public:
    PeersDlg() : CDialog(kDialog) {}
    // Filled only by OnOK, so after a cancelled dialog name stays empty, keep false and colour -1.
    std::string name;
    bool keep = false;
    int colour = -1;
    CListBox colours;

protected:
    BOOL OnInitDialog() override
    {
        // Attaches the member to the list control the template made, so AddString and GetCurSel
        // act on that list; the three items added here are what the first test counts.
        colours.SubclassWindow(::GetDlgItem(m_hWnd, kColours));
        for (const char* item : {"Red", "Green", "Blue"})
            colours.AddString(item);
        return CDialog::OnInitDialog();
    }
    void OnOK() override
    {
        // GetDlgItemText writes at most 63 characters and the terminator into this buffer, so a
        // longer name is cut.
        char text[64] = {};
        GetDlgItemText(kName, text, static_cast<int>(sizeof text));
        name = text;
        keep = IsDlgButtonChecked(kKeep) == BST_CHECKED;
        // GetCurSel gives -1 when no row is selected.
        colour = colours.GetCurSel();
        // The controls are read before the base ends the dialog, so the test can check the members
        // after DoModal returns.
        CDialog::OnOK();
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // For WM_CTLCOLORSTATIC, wParam is the static's device context and lParam its window; the
        // returned brush fills the background, and statics other than these two fall through to
        // the default answer.
        if (message == WM_CTLCOLORSTATIC) {
            CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
            const int id = ::GetDlgCtrlID(reinterpret_cast<HWND>(lParam));
            if (id == kChanged) {
                // Colours are COLORREF values laid out as 0x00BBGGRR: 0x5050FF has red FF, green
                // 50 and blue 50, which the second test expects as QColor(0xFF, 0x50, 0x50).
                dc->SetBkColor(0x5050FF);
                return reinterpret_cast<LRESULT>(static_cast<HBRUSH>(changed_));
            }
            if (id == kError) {
                dc->SetTextColor(0xFFFFFF);
                dc->SetBkColor(0x0000FF);
                return reinterpret_cast<LRESULT>(static_cast<HBRUSH>(error_));
            }
        }
        return CDialog::WindowProc(message, wParam, lParam);
    }

private:
    // Members, so the brushes outlive each paint that uses the handles WindowProc returns; each
    // matches the background colour set on the DC.
    CBrush changed_{0x5050FF};
    CBrush error_{0x0000FF};
};

class QtDriver : public QtDriverTest {
protected:
    void SetUp() override
    {
        // Base set-up resets the window system and installs a fresh Qt driver; the template is
        // registered afterwards, and TearDown clears it before the reset so no test sees another's
        // templates.
        QtDriverTest::SetUp();
        RegisterDialogTemplate(kDialog, TestDialog());
    }
    void TearDown() override
    {
        ClearDialogTemplates();
        QtDriverTest::TearDown();
    }
};

// The colour at the middle of a child's peer in the grabbed image of its window.
QColor ColourInside(const QImage& image, QWidget* child)
{
    // Samples 3 pixels inside the right edge at mid-height, mapped into window coordinates because
    // the image is a grab of the whole window, not of the child.
    const QPoint at = child->mapTo(child->window(), QPoint(child->width() - 3, child->height() / 2));
    return image.pixelColor(at);
}
} // namespace

TEST_F(QtDriver, APersonTypesChecksPicksAndPressesOkInADialog)
{
    // DoModal below blocks in its modal loop, and the lambda given to WhenWaiting runs inside that
    // loop once it waits. A failing ASSERT in the lambda only leaves the lambda; WhenWaiting then
    // ends the loop with -2, so the checks after DoModal fail instead of hanging.
    PeersDlg dialog;
    QImage shown;
    WhenWaiting([&] {
        HWND window = dialog.m_hWnd;
        auto* name = qobject_cast<QLineEdit*>(PeerOf(GetDlgItem(window, kName)));
        auto* keep = qobject_cast<QCheckBox*>(PeerOf(GetDlgItem(window, kKeep)));
        auto* list = qobject_cast<QListWidget*>(PeerOf(GetDlgItem(window, kColours)));
        auto* ok = qobject_cast<QPushButton*>(PeerOf(GetDlgItem(window, IDOK)));
        ASSERT_TRUE(name && keep && list && ok);
        ASSERT_EQ(list->count(), 3) << "the items follow the model's list";
        QTest::mouseClick(name, Qt::LeftButton);
        // "Ada L" followed by Backspace leaves "Ada ", so edit keys must reach the model's edit
        // and the peer must show its text.
        QTest::keyClicks(name, "Ada L");
        QTest::keyClick(name, Qt::Key_Backspace);
        EXPECT_EQ(name->text(), "Ada ") << "the peer shows what the model's edit holds";
        QTest::mouseClick(keep, Qt::LeftButton);
        EXPECT_TRUE(keep->isChecked());
        // Clicks the centre of row 2, "Blue", inside the viewport where the list's items are
        // painted.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
        EXPECT_EQ(list->currentRow(), 2);
        // Grabbed before Return, since Return closes the dialog and its peers.
        shown = Grab(window, "qt-peers-dialog");
        // Return in the edit goes to the default button OK, so DoModal returns IDOK and OnOK
        // copies the three values checked below.
        QTest::keyClick(name, Qt::Key_Return);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.name, "Ada ");
    EXPECT_TRUE(dialog.keep);
    EXPECT_EQ(dialog.colour, 2);
    ASSERT_FALSE(shown.isNull());
}

TEST_F(QtDriver, TheProgramsColourAnswersPaintThePeers)
{
    PeersDlg dialog;
    WhenWaiting([&] {
        HWND window = dialog.m_hWnd;
        const QImage image = Grab(window, "qt-colours");
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(ColourInside(image, PeerOf(GetDlgItem(window, kChanged))), QColor(0xFF, 0x50, 0x50))
            << "the changed row's background";
        // 0x0000FF as COLORREF is pure red; the white text colour is checked through the peer's
        // palette rather than a sampled pixel.
        EXPECT_EQ(ColourInside(image, PeerOf(GetDlgItem(window, kError))), QColor(0xFF, 0x00, 0x00))
            << "the error line's background";
        EXPECT_EQ(PeerOf(GetDlgItem(window, kError))->palette().color(QPalette::WindowText), QColor(Qt::white));
        // Cancel ends the loop with IDCANCEL; without it WhenWaiting would end it with -2.
        UserClick(GetDlgItem(window, IDCANCEL));
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(QtDriver, TheOwnerPeerIsDisabledUnderAModalDialogAndTheCloseButtonCancels)
{
    CWnd owner;
    ASSERT_TRUE(owner.Create(nullptr, "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 400, 300}, nullptr, 0));
    PeersDlg dialog;
    dialog.m_pParentWnd = &owner;
    // Both flags start opposite to what is expected, so the checks fail if the lambda never runs.
    bool ownerEnabledMeanwhile = true;
    bool dialogEnabledMeanwhile = false;
    WhenWaiting([&] {
        ownerEnabledMeanwhile = PeerOf(owner.m_hWnd)->isEnabled();
        // The dialog is a Qt window of its owner's, yet not disabled with it.
        dialogEnabledMeanwhile = PeerOf(dialog.m_hWnd)->isEnabled() && PeerOf(GetDlgItem(dialog.m_hWnd, IDOK))->isEnabled();
        // Closing the dialog's peer, as a window manager's close button would, is expected to
        // cancel it like the Cancel button.
        PeerOf(dialog.m_hWnd)->close();
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_FALSE(ownerEnabledMeanwhile);
    EXPECT_TRUE(dialogEnabledMeanwhile);
    // Once DoModal has returned, the owner's peer is enabled again.
    EXPECT_TRUE(PeerOf(owner.m_hWnd)->isEnabled());
}

TEST_F(QtDriver, MessageBoxesAndFileDialogsAreTheDesktopsOwn)
{
    // The timer fires from inside the message box's own event loop, once the box is the active
    // modal widget, and answers it; MessageBox below blocks until then.
    QTimer::singleShot(0, qApp, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_TRUE(box);
        EXPECT_EQ(box->text(), QString::fromUtf8("Save \u00e4nderungen?"));
        box->button(QMessageBox::No)->click();
    });
    // The text is in code page 1252, where 0xE4 is the ä the box is expected to show, as the
    // QtText test checks for other characters.
    EXPECT_EQ(MessageBox(nullptr, "Save \xE4nderungen?", "zul", MB_YESNOCANCEL | MB_ICONQUESTION), IDNO);

    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "qt-file-dialog";
    // The folder and file are made first because OFN_FILEMUSTEXIST asks for an existing file; the
    // ofstream temporary writes and closes at the end of its statement.
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "image.dat") << "x";
    // The lambda refers to folder, which lives until the end of the test, after the dialog has
    // returned.
    QTimer::singleShot(0, qApp, [&] {
        auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(files);
        EXPECT_EQ(files->windowTitle(), "Open Image");
        files->selectFile(QString::fromStdString((folder / "image.dat").string()));
        // accept is a slot, so it is called through the meta-object system, which closes the
        // dialog with the selected file.
        QMetaObject::invokeMethod(files, "accept");
    });
    // The filter uses MFC's form of name and pattern pairs separated by | and ended by ||; "dat"
    // is the default extension.
    CFileDialog open(TRUE, "dat", nullptr, OFN_FILEMUSTEXIST, "Images (*.dat)|*.dat|All Files (*.*)|*.*||");
    open.SetTitle("Open Image");
    EXPECT_EQ(open.DoModal(), IDOK);
    EXPECT_EQ(open.GetPathName(), (folder / "image.dat").string());
}

TEST_F(QtDriver, TheGridPaintsItsCellsAndAClickMakesACellCurrent)
{
    CWnd frame;
    ASSERT_TRUE(frame.Create(nullptr, "Grid", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 400, 200}, nullptr, 0));
    // The grid's window class must be registered before CreateWindowEx can name it; the HMENU
    // argument carries child id 7.
    RegisterFlexGridClass();
    HWND window = CreateWindowEx(0, kFlexGridClassName, "", WS_CHILD | WS_VISIBLE, 0, 0, 400, 200, frame.m_hWnd,
                                 reinterpret_cast<HMENU>(7), nullptr, nullptr);
    FlexGridControl* grid = FlexGridOf(window);
    ASSERT_TRUE(grid);
    grid->SetRows(4);
    grid->SetCols(3);
    grid->SetTextMatrix(0, 1, "Value");
    grid->SetTextMatrix(2, 1, "42");
    // SetCellForeColor acts on the current cell, so row 2, column 1 (the "42") is made current
    // first.
    grid->SetRow(2);
    grid->SetCol(1);
    grid->SetCellForeColor(0xFF0000); // blue, as a changed cell
    QWidget* peer = PeerOf(window);
    ASSERT_TRUE(peer);
    const QImage image = Grab(frame.m_hWnd, "qt-grid");
    EXPECT_FALSE(image.isNull());
    // Row 3, column 2: 960 twips a column and 240 a row are 64 and 16 pixels.
    QTest::mouseClick(peer, Qt::LeftButton, {}, QPoint(64 * 2 + 10, 16 * 3 + 8));
    EXPECT_EQ(grid->Row(), 3);
    EXPECT_EQ(grid->Col(), 2);
    // The click also gives the grid the model's focus.
    EXPECT_EQ(GetFocus(), window);
}

// Texts of every length around the first buffer the peer asks with, up to a very long one.
TEST_F(QtDriver, TheTreeShowsItemTextsOfAnyLength)
{
    CWnd frame;
    ASSERT_TRUE(frame.Create(nullptr, "Tree", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 300, 300}, nullptr, 0));
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 300, 300}, &frame, 5));
    const std::size_t lengths[] = {0, 1, 510, 511, 512, 513, 1023, 1024, 1025, 100000};
    // The strings are kept so the expected texts can be compared after the peers are refreshed.
    std::vector<std::string> texts;
    for (std::size_t length : lengths) {
        texts.push_back(LetterRun(length));
        tree.InsertItem(texts.back().c_str());
    }
    // Brings the peer up to date with the model before it is read.
    driver->Refresh();
    auto* view = qobject_cast<QTreeWidget*>(PeerOf(tree.m_hWnd));
    ASSERT_TRUE(view);
    ASSERT_EQ(view->topLevelItemCount(), static_cast<int>(texts.size()));
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // Labels any failure with the length being checked.
        SCOPED_TRACE(lengths[i]);
        EXPECT_EQ(view->topLevelItem(static_cast<int>(i))->text(0).toStdString(), texts[i]);
    }
}

TEST_F(QtDriver, TheTreeShowsItsItemsBoldAndAClickSelects)
{
    CWnd frame;
    ASSERT_TRUE(frame.Create(nullptr, "Tree", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 300, 300}, nullptr, 0));
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 300, 300}, &frame, 5));
    HTREEITEM root = tree.InsertItem("Pages");
    HTREEITEM page = tree.InsertItem("Display", root);
    tree.InsertItem("Panel", root);
    // mask names the state field as the one to set, and stateMask limits the change to the bold
    // bit, leaving other state bits alone.
    TVITEM bold;
    bold.mask = TVIF_STATE;
    bold.hItem = page;
    bold.state = TVIS_BOLD;
    bold.stateMask = TVIS_BOLD;
    tree.SetItem(bold);
    // Expanded so the children are rows of the view, reachable as children of its top item.
    tree.Expand(root, TVE_EXPAND);
    // Every item shows picture 0 of the tree's image list: the program's green icon 6.
    CImageList images;
    // 16 by 16 pictures in 4-bit colour with a mask, room for 1 and no growth; Add must return
    // index 0, the picture every item shows.
    ASSERT_TRUE(images.Create(16, 16, ILC_COLOR4 | ILC_MASK, 1, 0));
    ASSERT_EQ(images.Add(::LoadIcon(nullptr, MAKEINTRESOURCE(6))), 0);
    tree.SetImageList(&images, TVSIL_NORMAL);
    driver->Refresh();
    auto* view = qobject_cast<QTreeWidget*>(PeerOf(tree.m_hWnd));
    ASSERT_TRUE(view);
    ASSERT_EQ(view->topLevelItemCount(), 1);
    QTreeWidgetItem* display = view->topLevelItem(0)->child(0);
    ASSERT_TRUE(display);
    EXPECT_EQ(display->text(0), "Display");
    EXPECT_TRUE(display->font(0).bold());
    EXPECT_FALSE(view->topLevelItem(0)->child(1)->font(0).bold());
    // A 2 by 2 pixmap is enough to read the top-left pixel's colour.
    const QImage picture = display->icon(0).pixmap(2, 2).toImage();
    ASSERT_FALSE(picture.isNull()) << "the item shows its picture";
    EXPECT_EQ(QColor(picture.pixel(0, 0)), QColor(0, 255, 0));
    // Clicking Panel's row in the view selects it in the model, which GetSelectedItem reads.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualItemRect(view->topLevelItem(0)->child(1)).center());
    EXPECT_EQ(tree.GetItemText(tree.GetSelectedItem()), "Panel");
    Grab(frame.m_hWnd, "qt-tree");
}

namespace {
// A frame that records its tree's notices: code and action, and the item's text.
class TreeFrame : public CWnd {
public:
    // One recorded notification; the defaulted == lets the tests compare whole vectors with
    // EXPECT_EQ.
    struct Notice {
        UINT code;
        UINT action;
        std::string item;
        bool operator==(const Notice&) const = default;
    };
    std::vector<Notice> notices;
    // The frame reads item texts from this tree, so it must be the tree that sends the notices.
    CTreeCtrl tree;

protected:
    // Only expand notices are recorded. For TVN_ITEMEXPANDING a result of 0 lets the change go
    // ahead; TRUE tells the caller the notice was handled.
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* result) override
    {
        const auto* notify = reinterpret_cast<const NMTREEVIEW*>(lParam);
        if (notify->hdr.code == TVN_ITEMEXPANDING || notify->hdr.code == TVN_ITEMEXPANDED)
            notices.push_back({notify->hdr.code, notify->action, tree.GetItemText(notify->itemNew.hItem)});
        *result = 0;
        return TRUE;
    }
};

} // namespace

// Items are inserted collapsed and shown so, with their buttons; the keys walk what is shown
// (Down from a collapsed page reaches its sibling, Right opens it, then Down reaches its
// child), and a press on a button, a double click and the number pad's + and - open and close
// items through the model, which announces each, so that the picture and the keys agree.
TEST_F(QtDriver, TheTreeShowsItsItemsOpenOrClosedAsTheModelHoldsThem)
{
    TreeFrame frame;
    ASSERT_TRUE(frame.Create(nullptr, "Tree", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 260, 200}, nullptr, 0));
    CTreeCtrl& tree = frame.tree;
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT,
                            RECT{0, 0, 260, 200}, &frame, 5));
    // Option ROM and the table are top-level; Display and Sign-on are the table's children, and
    // Panel is Display's.
    HTREEITEM rom = tree.InsertItem("Option ROM");
    HTREEITEM table = tree.InsertItem("Video BIOS Table");
    HTREEITEM display = tree.InsertItem("Display", table);
    tree.InsertItem("Panel", display);
    tree.InsertItem("Sign-on", table);
    tree.SelectItem(rom);
    tree.SetFocus();
    driver->Refresh();
    // Moves Qt's focus to the view of the tree that holds the model's focus, so the key clicks
    // below act on the selected item.
    driver->FollowFocus();
    auto* view = qobject_cast<QTreeWidget*>(PeerOf(tree.m_hWnd));
    ASSERT_TRUE(view);
    // The expected rows put one dot before a name for each level below the top; only top-level
    // items show while everything is closed.
    EXPECT_EQ(ShownTreeRows(*view), (QStringList{"Option ROM", "Video BIOS Table"}));
    EXPECT_EQ(view->topLevelItem(1)->childCount(), 2) << "the closed page has its button";
    Grab(frame.m_hWnd, "qt-tree-collapsed");

    // Each key is followed by a refresh so the view shows what the model did with it.
    auto press = [&](int key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(view, static_cast<Qt::Key>(key), modifiers);
        driver->Refresh();
    };
    press(Qt::Key_Down);
    EXPECT_EQ(tree.GetItemText(tree.GetSelectedItem()), "Video BIOS Table");
    press(Qt::Key_Down);
    // While closed, the table is the last shown row, so a second Down keeps it selected.
    EXPECT_EQ(tree.GetItemText(tree.GetSelectedItem()), "Video BIOS Table") << "nothing is shown below it";
    press(Qt::Key_Right);
    EXPECT_EQ(ShownTreeRows(*view), (QStringList{"Option ROM", "Video BIOS Table", ".Display", ".Sign-on"}));
    press(Qt::Key_Down);
    EXPECT_EQ(tree.GetItemText(tree.GetSelectedItem()), "Display");
    EXPECT_EQ(view->currentItem()->text(0), "Display");
    Grab(frame.m_hWnd, "qt-tree-expanded");
    // Right on the closed table opened it, announced by exactly one expanding and one expanded
    // notice, in that order.
    EXPECT_EQ(frame.notices, (std::vector<TreeFrame::Notice>{{TVN_ITEMEXPANDING, TVE_EXPAND, "Video BIOS Table"},
                                                             {TVN_ITEMEXPANDED, TVE_EXPAND, "Video BIOS Table"}}));

    // A press on Display's button opens it; one on the table's button closes the table, and
    // the selection inside it moves up to it.
    frame.notices.clear();
    QTreeWidgetItem* tableNode = view->topLevelItem(1);
    // Display's button opens it while the selection is on Display; the table's button then closes
    // the table with that selection inside it.
    ClickTreeButton(*view, *tableNode->child(0));
    EXPECT_EQ(ShownTreeRows(*view), (QStringList{"Option ROM", "Video BIOS Table", ".Display", "..Panel", ".Sign-on"}));
    ClickTreeButton(*view, *tableNode);
    EXPECT_EQ(ShownTreeRows(*view), (QStringList{"Option ROM", "Video BIOS Table"}));
    EXPECT_EQ(tree.GetItemText(tree.GetSelectedItem()), "Video BIOS Table");
    EXPECT_EQ(frame.notices, (std::vector<TreeFrame::Notice>{{TVN_ITEMEXPANDING, TVE_EXPAND, "Display"},
                                                             {TVN_ITEMEXPANDED, TVE_EXPAND, "Display"},
                                                             {TVN_ITEMEXPANDING, TVE_COLLAPSE, "Video BIOS Table"},
                                                             {TVN_ITEMEXPANDED, TVE_COLLAPSE, "Video BIOS Table"}}));

    // A double click on the table's text opens it; Display keeps its own state.
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, view->visualItemRect(tableNode).center());
    // Display stayed open from before, so Panel shows again once the table opens.
    driver->Refresh();
    EXPECT_EQ(ShownTreeRows(*view), (QStringList{"Option ROM", "Video BIOS Table", ".Display", "..Panel", ".Sign-on"}));
    // The number pad's - closes the selected item and + opens it.
    press(Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_EQ(ShownTreeRows(*view), (QStringList{"Option ROM", "Video BIOS Table"}));
    press(Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(ShownTreeRows(*view), (QStringList{"Option ROM", "Video BIOS Table", ".Display", "..Panel", ".Sign-on"}));
    // Left closes the selected open item.
    press(Qt::Key_Left);
    EXPECT_EQ(ShownTreeRows(*view), (QStringList{"Option ROM", "Video BIOS Table"}));
    // A selection the program makes (a page link) shows the page: the model opens the items
    // above it, and so does the picture.
    tree.SelectItem(tree.GetChildItem(display));
    driver->Refresh();
    EXPECT_EQ(ShownTreeRows(*view), (QStringList{"Option ROM", "Video BIOS Table", ".Display", "..Panel", ".Sign-on"}));
    EXPECT_EQ(view->currentItem()->text(0), "Panel");
}

// F4 and Alt+Down drop the list and neither changes the current item; F4 in the list and
// Alt+Up close it again, Escape in the list too, and the model's list closes with Qt's.
TEST_F(QtDriver, F4AndAltDownDropTheListWithoutChangingTheItem)
{
    CWnd frame;
    ASSERT_TRUE(frame.Create(nullptr, "Combo", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 260, 200}, nullptr, 0));
    CComboBox combo;
    // CBS_DROPDOWNLIST makes a list with no edit field; the rectangle's height includes the
    // dropped list.
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, RECT{10, 10, 210, 150}, &frame, 6));
    for (const char* item : {"CRT", "DVI monitor", "TV"})
        combo.AddString(item);
    // Item 1, "DVI monitor", is current; every check below expects it to stay 1 until the final
    // pick.
    combo.SetCurSel(1);
    combo.SetFocus();
    driver->Refresh();
    driver->FollowFocus();
    auto* shown = qobject_cast<QComboBox*>(PeerOf(combo.m_hWnd));
    ASSERT_TRUE(shown);
    // Each case pairs the key that drops the list, sent to the combo, with the key that closes it,
    // sent to its list view.
    const struct {
        const char* what;
        Qt::Key open;
        Qt::KeyboardModifiers openWith;
        Qt::Key close;
        Qt::KeyboardModifiers closeWith;
    } cases[] = {
        {"F4, then F4 in the list", Qt::Key_F4, {}, Qt::Key_F4, {}},
        {"Alt+Down, then Alt+Up in the list", Qt::Key_Down, Qt::AltModifier, Qt::Key_Up, Qt::AltModifier},
        {"Alt+Down, then Escape in the list", Qt::Key_Down, Qt::AltModifier, Qt::Key_Escape, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTest::keyClick(shown, c.open, c.openWith);
        driver->Refresh();
        EXPECT_TRUE(combo.GetDroppedState());
        ASSERT_TRUE(shown->view()->isVisible()) << "the list is dropped";
        EXPECT_EQ(combo.GetCurSel(), 1);
        EXPECT_EQ(shown->currentIndex(), 1);
        if (c.open == Qt::Key_F4)
            shown->view()->window()->grab().save(QString::fromStdString(std::string(KIT_GRAB_DIR) + "/qt-combo-list.png"));
        QTest::keyClick(shown->view(), c.close, c.closeWith);
        // Lets Qt finish hiding the popup before the model's dropped state is read.
        QCoreApplication::processEvents();
        driver->Refresh();
        EXPECT_FALSE(shown->view()->isVisible());
        EXPECT_FALSE(combo.GetDroppedState());
        EXPECT_EQ(combo.GetCurSel(), 1);
    }
    // The model's list opened by the program shows too, and a pick in it is the model's.
    combo.ShowDropDown(TRUE);
    driver->Refresh();
    ASSERT_TRUE(shown->view()->isVisible());
    // Down moves to "TV", index 2, and Return picks it and closes the list.
    QTest::keyClick(shown->view(), Qt::Key_Down);
    QTest::keyClick(shown->view(), Qt::Key_Return);
    QCoreApplication::processEvents();
    driver->Refresh();
    EXPECT_FALSE(combo.GetDroppedState());
    EXPECT_EQ(combo.GetCurSel(), 2);
}

// A key that no window of the model takes (none has the focus, nothing runs modally) goes on
// to the widget's own handling; one that the model takes does not.
TEST_F(QtDriver, AKeyNoModelWindowTakesGoesOnToQt)
{
    CWnd frame;
    ASSERT_TRUE(frame.Create(nullptr, "Keys", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 200, 100}, nullptr, 0));
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, RECT{5, 5, 150, 25}, &frame, 3));
    driver->Refresh();
    // Counts key presses reaching the peer's own handling; returning false passes each one on.
    struct Arrivals : QObject {
        int keys = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::KeyPress)
                ++keys;
            return false;
        }
    } arrivals;
    QWidget* peer = PeerOf(frame.m_hWnd);
    ASSERT_TRUE(peer);
    // Installed after Refresh, when the frame's peer exists.
    peer->installEventFilter(&arrivals);
    // No model window has the focus yet, so the first F5 goes on to Qt.
    ASSERT_EQ(GetFocus(), nullptr);
    QTest::keyClick(peer, Qt::Key_F5);
    EXPECT_EQ(arrivals.keys, 1) << "no model window takes it";
    edit.SetFocus();
    QTest::keyClick(peer, Qt::Key_F5);
    // The count stays 1: with the edit focused, the second F5 is taken by the model and never
    // reaches the peer.
    EXPECT_EQ(arrivals.keys, 1) << "the focused edit takes it";
    // Removed before arrivals goes out of scope at the end of the test.
    peer->removeEventFilter(&arrivals);
}

TEST(QtText, CodePage1252AndFaces)
{
    // 0xFC, 0xDF and 0x80 in code page 1252 are ü, ß and €, as the expected text shows.
    EXPECT_EQ(FromAnsi("Gr\xFC\xDF\x80"), QString::fromUtf8("Gr\u00fc\u00df\u20ac"));
    EXPECT_EQ(MappedFace("Arial"), "Liberation Sans");
    EXPECT_EQ(MappedFace("MS Sans Serif"), "Liberation Sans");
    // Face names match without regard to case.
    EXPECT_EQ(MappedFace("times new roman"), "Liberation Serif");
    // A single & marks a mnemonic and is dropped; && stands for a literal &.
    EXPECT_EQ(WithoutMnemonics("&Open && Save"), "Open & Save");
}
