/*
 * Gives the document tests a fixture that writes a 32-byte image, a script and a file holding the
 * script's path into a temporary folder for each test, then builds a CZulDoc over them with a
 * RecordingItemFactory and a RecordingPageDriver. The driver and a RecordingView append to the one
 * log vector the fixture owns, so page walks and update hints land in a single ordered list. The
 * fixture keeps a raw pointer to the driver after handing ownership to the document, so tests can
 * steer edits and failures. Open loads the image and empties the log, so later checks see only
 * what follows.
 */
#pragma once
// A document over files in a temporary folder, with pages and items that record what is done
// to them, and views that record the hints they get.

#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "host/win/MessageBox.h"
#include "host/win/WindowSystem.h"
#include "imageeditor/document/CZulDoc.h"
#include "imageeditor/document/ZulHints.h"
#include "imageeditor/script/tests/RecordingItemFactory.h"
#include "testsupport/FileBytes.h"

using testsupport::ByteSum;
using testsupport::ReadFile;
using testsupport::WriteFile;

// Records every walk as "Operation(page name)"; a page's edits are simulated by writing the
// byte `pendingValue` at offset 0 of the image on WriteValues when set.
class RecordingPageDriver : public PageDriver {
public:
    // Belongs to the caller. The fixture declares its vector before the document that owns this
    // driver, so the vector outlives every log call.
    std::vector<std::string>& log;
    // Returned unchanged by every IsModified call, so the test alone decides whether a page
    // reports edits.
    bool modified = false;
    // When true, CreateControls sets settingsFailed. It never resets the flag to false, so
    // otherwise the caller's earlier value stands.
    bool failShowing = false;
    int pendingValue = -1;

    explicit RecordingPageDriver(std::vector<std::string>& log) : log(log) {}

    // The cast is unchecked: every Phrase passed to the driver has to be a RecordedPage.
    static const std::string& Name(Phrase& page) { return static_cast<RecordedPage&>(page).name; }

    // Adds the page as the last child of parent, then adds its sub-pages beneath the new item
    // depth first, and returns the page's own item.
    HTREEITEM InsertIntoTree(Phrase& page, CTreeCtrl& tree, HTREEITEM parent) override
    {
        auto& recorded = static_cast<RecordedPage&>(page);
        // The page's address is stored as the item data, so a selected tree item leads back to its
        // page.
        HTREEITEM item = tree.InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM,
                                         recorded.name.c_str(), 0, 1, 0, 0,
                                         reinterpret_cast<LPARAM>(&page), parent, TVI_LAST);
        for (auto& sub : recorded.subPages)
            InsertIntoTree(*sub, tree, item);
        return item;
    }
    void CreateControls(Phrase& page, CZulRowView*, ScriptLayout&, bool& settingsFailed) override
    {
        log.push_back("CreateControls(" + Name(page) + ")");
        if (failShowing)
            settingsFailed = true;
    }
    // Logged whether or not an edit is pending; with pendingValue at -1 nothing reaches the image.
    void WriteValues(Phrase& page, ScriptLayout& layout) override
    {
        log.push_back("WriteValues(" + Name(page) + ")");
        if (pendingValue >= 0)
            layout.GetBiosTable().GetImage()->SetDWORD(BitAddress(0, 0), BitAddress(1, 0),
                                                      std::uint32_t(pendingValue));
    }
    bool IsModified(Phrase& page, ScriptLayout&) override
    {
        log.push_back("IsModified(" + Name(page) + ")");
        return modified;
    }
    void Close(Phrase& page, ScriptLayout& layout) override
    {
        log.push_back("Close(" + Name(page) + ")");
        // A Close logs three entries in order (Close, WriteValues, DestroyControls), so a pending
        // edit is committed before the controls go.
        WriteValues(page, layout);
        DestroyControls(page);
    }
    void DestroyControls(Phrase& page) override { log.push_back("DestroyControls(" + Name(page) + ")"); }
    // Items whose text starts with '$' are settings: "<name> <hex pairs>".
    void WriteSettings(Phrase& page, bool all, ScriptLayout& layout, std::ostream& out,
                       const std::vector<std::string>* chosen) override
    {
        // Writes a header line that starts with a newline, then one line per '$' item with the
        // image bytes the indirect table gives for that name, then each sub-page the same way, so
        // a page comes before its sub-pages.
        auto& recorded = static_cast<RecordedPage&>(page);
        out << "\nPAGE " << recorded.name << "\n";
        for (const auto& item : recorded.items) {
            if (item.empty() || item[0] != '$')
                continue;
            // When all is false, chosen must be non-null and sorted, since it is searched with
            // binary_search.
            if (!all && !std::binary_search(chosen->begin(), chosen->end(), item))
                continue;
            const FieldPlace place = layout.GetIndirectTable().GetEntry(item);
            out << item << " " << layout.GetBiosTable().GetImage()->GetHex(place.location, place.size) << "\n";
        }
        for (auto& sub : recorded.subPages)
            WriteSettings(*sub, all, layout, out, chosen);
    }
    void AddToSelectionBox(Phrase& page, IMultiSelectionBox* box, std::vector<std::string>& offered) override
    {
        // Offers each '$' item under its page's name and appends it to offered in the same order;
        // a name used on two pages is offered twice.
        auto& recorded = static_cast<RecordedPage&>(page);
        for (const auto& item : recorded.items)
            if (!item.empty() && item[0] == '$') {
                box->AddItem(recorded.name.c_str(), item.c_str(), 0);
                offered.push_back(item);
            }
        for (auto& sub : recorded.subPages)
            AddToSelectionBox(*sub, box, offered);
    }
};

class RecordingView : public CView {
public:
    std::vector<std::string>& log;
    std::string name;
    RecordingView(std::vector<std::string>& log, std::string name) : log(log), name(std::move(name)) {}
    // Builds entries of the form "<name>:hint <hint>", followed by the quoted text of a HintText
    // or the number of a HintValue. Each cast is tested on its own, and a null object adds
    // nothing.
    void OnUpdate(CView*, LPARAM hint, CObject* object) override
    {
        std::string entry = name + ":hint " + std::to_string(hint);
        if (auto* text = dynamic_cast<HintText*>(object))
            entry += " \"" + text->GetText() + "\"";
        if (auto* value = dynamic_cast<HintValue*>(object))
            entry += " " + std::to_string(value->GetValue());
        log.push_back(entry);
    }
};

// An image of 32 bytes counting up from 1, a script over it, and a document to open them.
class DocumentTest : public ::testing::Test {
protected:
    // Named by process id and test name so separate tests and runs never share a folder. It reads
    // the current test's info, so the fixture can only be built while a test is running.
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("zul-doc-" + std::to_string(::getpid()) + "-" +
                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::string imagePath = (folder / "vga.dat").string();
    std::string scriptPath = (folder / "vga.zsf").string();
    std::string linkPath = (folder / "vga.ztf").string();
    std::vector<std::string> log;
    RecordingPageDriver* driver = nullptr;
    std::unique_ptr<CZulDoc> doc;
    RecordingView view{log, "view"};

    static constexpr const char* Script =
        "StructDef $a 1 byte $b 1 byte EndStruct\n"
        "BeginInfoBlock PPVer 3 Image 0 Thru EOF At EOF EndInfoBlock\n"
        "Page \"One\" Title \"t1\" Page \"Sub\" EditNum $a, \"A\", HEX EndPage EndPage\n"
        "Page \"Two\" Title \"t2\" EndPage\n";

    void SetUp() override
    {
        Windows().Reset();
        std::filesystem::create_directories(folder);
        std::vector<char> bytes(32);
        // Byte i holds i + 1, so bytes 0 to 5 read 01 02 03 04 05 06.
        std::iota(bytes.begin(), bytes.end(), char(1));
        WriteFile(imagePath, std::string(bytes.begin(), bytes.end()));
        WriteFile(scriptPath, Script);
        // std::string(1, '\0') is needed to append one NUL byte; appending a "\0" literal would
        // add nothing.
        WriteFile(linkPath, scriptPath + std::string(1, '\0'));
        auto pages = std::make_unique<RecordingPageDriver>(log);
        // Taken before the move; it stays valid as long as doc holds the driver.
        driver = pages.get();
        doc = std::make_unique<CZulDoc>(std::make_unique<RecordingItemFactory>(), std::move(pages));
        doc->AddView(&view);
    }
    void TearDown() override
    {
        // The document goes before the folder is removed, so it no longer holds the folder's
        // files.
        doc.reset();
        std::filesystem::remove_all(folder);
        Windows().Reset();
    }

    RecordedPage& Page(std::size_t index) const
    {
        // Indexes the document's top-level pages; the cast assumes the factory made every page as
        // a RecordedPage.
        return *static_cast<RecordedPage*>(doc->GetPages().GetAt(index));
    }
    // The document opened, with the log emptied.
    void Open()
    {
        // On failure ASSERT_TRUE returns only from Open, so the calling test carries on unless it
        // checks for a fatal failure.
        ASSERT_TRUE(doc->OnOpenDocument(imagePath.c_str()));
        log.clear();
    }
};
