/*
 * Runs the preprocessor over script files written to a fresh temporary folder per test, checking
 * line endings, empty and missing files, and that every Parse starts over; a further test with a
 * ScriptLayout checks that a condition sees only the fields defined above it. Exceptions are
 * turned into "name|source|description" strings so a test compares the whole failure.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "PreparserTestSupport.h"
#include "imageeditor/image/ScriptLayout.h"

namespace {

class PreparserFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test's name keep parallel runs and separate tests from sharing
        // files; TearDown removes the folder with everything in it.
        folder = std::filesystem::temp_directory_path() /
                 ("preparser_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string Write(const char* name, const std::string& text)
    {
        std::string path = (folder / name).string();
        // Binary mode writes "\r\n" exactly as given; the temporary stream is closed at the end of
        // the statement, before the path is read.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // The tokens of a script file, or the failure's name and description.
    std::string Tokens(const std::string& path)
    {
        // Unlike Walk, this reads the file through Parse and appends no line feed, so a last line
        // without one is tested as written.
        PreparserYacc preparser;
        RecordingConditions conditions;
        std::string out;
        try {
            preparser.Parse(path);
            while (auto lexeme = preparser.NextToken(conditions))
                out += (out.empty() ? "" : " ") +
                       (lexeme->token == ScriptTerminal::EndOfDefinition ? "<EOD>" : lexeme->text);
        } catch (const Except_Base& e) {
            // A missing file, for example, gives "File read error|ZulYacc::Parse|Could not open
            // file" followed by its path.
            return std::string(e.GetName()) + "|" + e.GetSource() + "|" + e.GetDescription();
        }
        return out;
    }

    std::filesystem::path folder;
};

TEST_F(PreparserFile, LastLineWithOrWithoutLineFeedAndCarriageReturns)
{
    const char* expected = "StructDef $a 1 byte <EOD> EndStruct";
    EXPECT_EQ(Tokens(Write("a.zsf", "StructDef\n$a 1 byte\nEndStruct")), expected);
    EXPECT_EQ(Tokens(Write("b.zsf", "StructDef\n$a 1 byte\nEndStruct\n")), expected);
    EXPECT_EQ(Tokens(Write("c.zsf", "StructDef\r\n$a 1 byte\r\nEndStruct\r\n")), expected);
    EXPECT_EQ(Tokens(Write("d.zsf", "StructDef\r$a\r1 byte\nEndStruct")),
              "StructDef $a 1 byte <EOD> EndStruct") << "a lone CR is a blank";
}

TEST_F(PreparserFile, EmptyAndMissingFilesAreErrors)
{
    EXPECT_EQ(Tokens(Write("empty.zsf", "")), "empty input|ZulYacc::Parse|Error parsing at line 1");
    EXPECT_EQ(Tokens(Write("blank.zsf", "\n")), "") << "one empty line is a script";
    const std::string missing = (folder / "missing.zsf").string();
    EXPECT_EQ(Tokens(missing), "File read error|ZulYacc::Parse|Could not open file " + missing);
}

TEST_F(PreparserFile, AParseStartsAfresh)
{
    PreparserYacc preparser;
    RecordingConditions conditions;
    // This parse leaves an #if open; the next Parse must drop it, so the walk over "Title" ends
    // without any error.
    preparser.Parse(Write("open.zsf", "#if 1\nPage"));
    ASSERT_TRUE(preparser.NextToken(conditions));
    preparser.Parse(Write("closed.zsf", "Title"));
    auto lexeme = preparser.NextToken(conditions);
    ASSERT_TRUE(lexeme);
    EXPECT_EQ(lexeme->text, "Title");
    EXPECT_FALSE(preparser.NextToken(conditions)) << "no open #if left from the last parse";
}

// A field is defined as soon as its end-of-definition token is handed out, as the main
// grammar does; a condition sees the fields above it, not those below.
TEST(PreparserLayout, ConditionsSeeFieldsDefinedAbove)
{
    BinaryData image;
    // The first byte is 7, the value the first script's condition $f == 7 expects of the one-byte
    // field $f.
    image.Assign(std::vector<std::uint8_t>{7, 0, 0, 0});
    ScriptLayout layout(image);
    LayoutConditions conditions(layout);
    auto run = [&](const std::string& script) {
        // Each run clears the fields of the previous one, so the second script cannot see the $f
        // that the first defined.
        layout.ReleaseScript();
        PreparserYacc preparser;
        preparser.ParseText(script + "\n");
        std::vector<ParseLexeme> definition;
        std::string out;
        while (auto lexeme = preparser.NextToken(conditions)) {
            // A Symbol starts a definition and every later lexeme joins it; at the
            // end-of-definition token the field is added with definition[1] as its size, "$f 1
            // byte" giving $f of size 1.
            if (lexeme->token == ScriptTerminal::EndOfDefinition) {
                layout.AddBiosSymbol(definition[0].text, std::stoi(definition[1].text),
                                     std::nullopt);
                definition.clear();
            } else if (lexeme->token == ScriptTerminal::Symbol || !definition.empty()) {
                definition.push_back(*lexeme);
            }
            // The end-of-definition token has empty text, hence the two blanks before "Title" in
            // the expected output.
            out += lexeme->text + " ";
        }
        return out;
    };
    EXPECT_EQ(run("StructDef\n$f 1 byte\n#if $f == 7\nTitle\n#endif\nEndStruct"),
              "StructDef $f 1 byte  Title EndStruct ");
    try {
        // Here the condition comes before $f is defined, so the context's throw leaves run and
        // must reach the catch.
        run("StructDef\n#if $f == 7\nTitle\n#endif\n$f 1 byte\nEndStruct");
        FAIL();
    } catch (const Except_Base& e) {
        EXPECT_STREQ(e.GetDescription(), "Conditional expression $f did not evaluate");
    }
}

} // namespace
