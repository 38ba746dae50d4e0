// zul's Open dialog on the Qt driver with a name pasted from the desktop that code page 1252
// cannot hold ("vga ж.dat"): the edit refuses it with a beep and stays empty, so OK asks for a
// valid image and no file opens, not even "vga ?.dat", which lies beside it with its script.

#include "host/qt/tests/QtPerson.h"
#include "host/qt/tests/QtTest.h"
#include "imageeditor/app/tests/qt/ZulFolderOnQt.h"

#include "host/win/CommandLineInfo.h"
#include "host/win/MessageBox.h"
#include "host/win/Registry.h"
#include "host/win/tests/BeepRecorder.h"
#include "imageeditor/app/CZulApp.h"
#include "testsupport/FileBytes.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>

#include <unistd.h>

namespace {
namespace fs = std::filesystem;

class OpenDialogOnQt : public ZulFolderOnQt {
protected:
    OpenDialogOnQt() : ZulFolderOnQt("zul-open-qt") {}

    void SetUp() override
    {
        QtDriverTest::SetUp();
        MakeFreshFolder();
        // The file a '?' in place of the character would name, with its script beside it.
        CopySample("vga.dat", "vga ?.dat");
        CopySample("vga.zsf", "vga ?.zsf");
        UseTheFoldersRegistry();
    }

    HWND Control(int id) const { return ::GetDlgItem(Windows().ModalWindow(), id); }
    void Click(int id) const
    {
        QWidget* peer = PeerOf(Control(id));
        ASSERT_TRUE(peer);
        QTest::mouseClick(peer, Qt::LeftButton);
    }
};
} // namespace

TEST_F(OpenDialogOnQt, APastedNameTheCodePageCannotHoldOpensNoFile)
{
    // The flag alone: no splash and no batch run, the main window waits for its person.
    CZulApp app;
    const char* argv[] = {"zul", "-s"};
    AfxSetCommandLine(2, argv);
    app.ReadCommandLine();
    ASSERT_TRUE(app.InitInstance());

    const std::string before = testsupport::ReadFile((folder / "vga ?.dat").string());
    BeepRecorder beeps;
    QtPerson person;
    person.InModal("Open", [&] {
        QGuiApplication::clipboard()->setText(QString::fromStdString((folder / "vga \xD0\xB6.dat").string()));
        Click(411);
        auto* image = qobject_cast<QLineEdit*>(PeerOf(Control(411)));
        ASSERT_TRUE(image);
        QTest::keyClick(image, Qt::Key_V, Qt::ControlModifier);
        driver->Refresh();
        EXPECT_EQ(image->text(), QString());
        EXPECT_EQ(beeps.Beeps().size(), 1u);
        Grab(Windows().ModalWindow(), "zul-open-pasted-name-refused");
        // Leaving the field proposes no script: it names no file.
        QTest::keyClick(image, Qt::Key_Tab);
        Click(IDOK);
    });
    person.AtBox([](QMessageBox& box) {
        EXPECT_EQ(box.text(), QStringLiteral("Please specify a valid Binary Data File"));
        box.accept();
    });
    person.InModal("Open", [&] {
        EXPECT_EQ(Windows().Find(Control(411))->text, "");
        EXPECT_EQ(Windows().Find(Control(412))->text, "");
        Click(IDCANCEL);
    });
    person.Start();
    app.OnFileOpen();
    EXPECT_TRUE(person.Done());

    EXPECT_TRUE(app.GetDocTemplate()->GetDocuments().empty());
    EXPECT_FALSE(fs::exists(folder / "vga ?.ztf"));
    EXPECT_EQ(testsupport::ReadFile((folder / "vga ?.dat").string()), before);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), (folder / "vga \xD0\xB6.dat").string());
}
