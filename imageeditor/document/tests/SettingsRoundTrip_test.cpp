// Save All Settings and Apply All Settings over the editor's own pages: a table over a field
// of any number of bits writes a line that applies back to the same image without a warning
// and without changing a byte; a line with only the field's whole bytes, as files written
// before hold them, still applies.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/win/MessageBox.h"
#include "host/win/WindowSystem.h"
#include "imageeditor/document/CZulDoc.h"
#include "StackedRowView.h"
#include "testsupport/FileBytes.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadFile;
using testsupport::WriteFile;

// A field $t of `size` ("12 bits", "3 bytes") after `skip` bits, a byte $after behind it,
// and a page with a table over $t whose cells are `column` wide.
struct TableField {
    std::string size;
    int skip;
    std::string column;
    std::size_t values; // the values of $t's line that Save All writes
};

std::string ScriptOver(const TableField& field)
{
    std::string script = "StructDef $lead 1 byte ";
    if (field.skip)
        script += "SKIP " + std::to_string(field.skip) + " bits ";
    script += "$t " + field.size + " ALIGN $after 1 byte EndStruct\n"
              "BeginInfoBlock PPVer 3 Image 0 Thru EOF At EOF EndInfoBlock\n"
              "Page \"Lead\" Title \"l\" EditNum $lead, \"Lead\", HEX EndPage\n"
              "Page \"Table\" Title \"t\" Table $t \"T\", Column \"C\", " + field.column + ", HEX EndPage\n";
    return script;
}

// Every field of 1 to 15 bits, at a byte boundary and after 3 bits, with cells of a byte
// and of 4 bits; and fields of whole bytes.
std::vector<TableField> Fields()
{
    std::vector<TableField> fields;
    for (int bits = 1; bits <= 15; ++bits)
        for (int skip : {0, 3})
            for (const char* column : {"1 byte", "4 bits"})
                fields.push_back({std::to_string(bits) + " bits", skip, column, std::size_t((bits + 7) / 8)});
    for (int bytes : {1, 2, 5})
        for (int skip : {0, 3})
            fields.push_back({std::to_string(bytes) + " bytes", skip, "1 byte", std::size_t(bytes)});
    return fields;
}

class SettingsRoundTripTest : public ::testing::Test {
protected:
    fs::path folder = fs::temp_directory_path() /
                      ("zul-roundtrip-" + std::to_string(::getpid()) + "-" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::string imagePath = (folder / "vga.dat").string();
    std::string scriptPath = (folder / "vga.zsf").string();
    std::string settingsPath = (folder / "vga.ssf").string();

    void SetUp() override
    {
        Windows().Reset();
        fs::create_directories(folder);
        // Bytes whose every bit pattern differs, so that a bit written wrongly shows.
        std::string image(16, '\0');
        for (std::size_t i = 0; i < image.size(); ++i)
            image[i] = char(0xA5 ^ (i * 0x3B));
        WriteFile(imagePath, image);
    }
    void TearDown() override
    {
        Windows().Reset();
        fs::remove_all(folder);
    }

    // A document over the script, its table page shown in a row view, the settings files'
    // dialogs answered with settingsPath.
    std::unique_ptr<CZulDoc> Open(const std::string& script, StackedRowView& view)
    {
        WriteFile(scriptPath, script);
        WriteFile((folder / "vga.ztf").string(), scriptPath + std::string(1, '\0'));
        auto doc = std::make_unique<CZulDoc>();
        doc->SetSettingsFilePrompt([this](const SettingsFileQuestion&, std::string& path) {
            path = settingsPath;
            return true;
        });
        EXPECT_TRUE(doc->OnOpenDocument(imagePath.c_str()));
        EXPECT_TRUE(view.Create(nullptr, "view", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 400, 300}, nullptr, 0));
        if (doc->GetPages().GetCount() == 2) {
            doc->SelectPage(nullptr, doc->GetPages().GetAt(1));
            doc->CreatePageControls(&view);
        }
        return doc;
    }
    static std::string Image(CZulDoc& doc)
    {
        const auto bytes = doc.GetImage().Bytes();
        return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    // The values of the settings file's line for $t.
    std::size_t TableValues() const
    {
        const std::string text = ReadFile(settingsPath);
        const std::size_t line = text.find("TABLE $t ");
        if (line == std::string::npos)
            return 0;
        const std::string data = text.substr(line + 9, text.find('\r', line) - line - 9);
        return std::size_t(std::count(data.begin(), data.end(), ' ')) + 1;
    }
};

TEST_F(SettingsRoundTripTest, SaveAllOfATableAppliesBackWithoutAWarningAndChangesNoByte)
{
    for (const TableField& field : Fields()) {
        SCOPED_TRACE("$t " + field.size + " after " + std::to_string(field.skip) + " bits, cells of " + field.column);
        StackedRowView view;
        auto doc = Open(ScriptOver(field), view);
        ASSERT_EQ(doc->GetPages().GetCount(), 2u);
        ASSERT_FALSE(doc->IsSettingsFailed());
        const std::string before = Image(*doc);
        ScopedMessageBoxAnswerer boxes;
        doc->OnSaveAllSettings();
        ASSERT_TRUE(fs::exists(settingsPath));
        EXPECT_EQ(TableValues(), field.values) << ReadFile(settingsPath);

        doc->ApplySettingsFile(settingsPath);
        EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Boxes()[0].text;
        EXPECT_FALSE(doc->IsSettingsFailed());
        EXPECT_EQ(Image(*doc), before);
        doc.reset();
        view.DestroyWindow();
        fs::remove(settingsPath);
    }
}

TEST_F(SettingsRoundTripTest, ALineOfTheWholeBytesOnlyStillApplies)
{
    // $t is 12 bits at byte 1: one value is its whole byte; the 4 bits after it take the
    // missing value's zero, as files of that count always applied.
    StackedRowView view;
    auto doc = Open(ScriptOver({"12 bits", 0, "1 byte", 2}), view);
    WriteFile(settingsPath, "\r\nPAGE Table\r\nTABLE $t 5A\r\n");
    ScopedMessageBoxAnswerer boxes;
    doc->ApplySettingsFile(settingsPath);
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Boxes()[0].text;
    EXPECT_FALSE(doc->IsSettingsFailed());
    EXPECT_EQ(doc->GetImage().GetHex(BitAddress(1, 0), BitAddress(1, 4)), "5A 00");
}

struct Mismatch {
    const char* size;
    const char* values;
    int counted;
    int bytes;
};

TEST_F(SettingsRoundTripTest, AnyOtherCountIsWarnedOfWithTheFieldsWholeBytes)
{
    const Mismatch cases[] = {
        {"12 bits", "01 02 03", 3, 1},
        {"4 bits", "01 02", 2, 0},
        {"2 bytes", "01", 1, 2},
        {"2 bytes", "01 02 03", 3, 2},
    };
    for (const Mismatch& c : cases) {
        SCOPED_TRACE(std::string(c.size) + ": " + c.values);
        StackedRowView view;
        auto doc = Open(ScriptOver({c.size, 0, "1 byte", 0}), view);
        const std::string before = Image(*doc);
        WriteFile(settingsPath, std::string("\r\nPAGE Table\r\nTABLE $t ") + c.values + "\r\n");
        ScopedMessageBoxAnswerer boxes([](const MessageBoxRecord&) { return IDNO; });
        doc->ApplySettingsFile(settingsPath);
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, "The size of the data in the settings file (" + std::to_string(c.counted) +
                                             "), does not\n\rmatch the table size for $t, (" +
                                             std::to_string(c.bytes) + ").  Apply setting anyway?");
        EXPECT_TRUE(doc->IsSettingsFailed());
        EXPECT_EQ(Image(*doc), before);
        doc.reset();
        view.DestroyWindow();
    }
}

} // namespace
