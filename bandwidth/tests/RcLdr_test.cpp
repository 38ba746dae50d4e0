// The resource loader and its errors, and loading the platform data from the program's
// own resources.

#include "bandwidth/Except_BadExec.h"
#include "bandwidth/Except_MissingResource.h"
#include "bandwidth/PlatformDataLoad.h"
#include "bandwidth/RcLdr.h"
#include "host/win/MessageBox.h"
#include "scriptvalues/ParseException.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// One loader over the program's own file for the suite: opening a file reads it whole.
class RcLdrTest : public ::testing::Test {
protected:
    // The loader is built once before the suite's first test and deleted after its last, so every
    // RcLdrTest test shares it and the file is read only once.
    static void SetUpTestSuite() { loader = new RcLdr(); }
    static void TearDownTestSuite()
    {
        delete loader;
        // Reset to null so that no later use sees a deleted loader.
        loader = nullptr;
    }
    static RcLdr* loader;
};

RcLdr* RcLdrTest::loader = nullptr;

TEST_F(RcLdrTest, LoadsThePlatformDataOfTheProgramsOwnFile)
{
    RcResource resource;
    // Type and name are given as strings. The returned byte count must equal the size recorded in
    // the holder.
    const DWORD size = loader->LoadString(resource, "VYMDATA", "VYMDATA");
    EXPECT_GT(size, 0u);
    EXPECT_EQ(resource.size, size);
    ASSERT_NE(resource.data, nullptr);
    EXPECT_NE(resource.handle, nullptr);
    // The data begins with the comment marker that the platform data text starts with.
    EXPECT_EQ(std::string(static_cast<const char*>(resource.data), 2), "//");
}

TEST_F(RcLdrTest, AMissingResourceNamesTypeAndNameInTheirForms)
{
    // Each case pairs a string or MAKEINTRESOURCE type and name with the expected description.
    // String names appear quoted after "name:", and numeric names appear bare after "id:". A
    // numeric type appears bare, and a string type appears quoted.
    struct Case {
        const char* type;
        const char* name;
        const char* description;
    } cases[] = {
        {"VYMDATA", "NOPE", "Unable to find resource (type: \"VYMDATA\", name: \"NOPE\")"},
        {"VYMDATA", MAKEINTRESOURCE(7), "Unable to find resource (type: \"VYMDATA\", id: 7)"},
        {MAKEINTRESOURCE(10), "VYMDATA", "Unable to find resource (type: 10, name: \"VYMDATA\")"},
        {MAKEINTRESOURCE(10), MAKEINTRESOURCE(3), "Unable to find resource (type: 10, id: 3)"},
    };
    for (const Case& c : cases) {
        RcResource resource;
        // A nonzero size set before the call shows that even a failing load clears the holder.
        resource.size = 99;
        try {
            loader->LoadString(resource, c.type, c.name);
            // Reached only when LoadString throws nothing for a resource that does not exist.
            ADD_FAILURE() << c.description;
        } catch (const Except_MissingResource& e) {
            EXPECT_STREQ(e.GetName(), "Missing resource");
            EXPECT_STREQ(e.GetSource(), "RcLdr::LoadString");
            EXPECT_STREQ(e.GetDescription(), c.description);
        }
        EXPECT_EQ(resource.size, 0u) << "the holder is cleared before the load";
    }
}

TEST(RcLdr, AFileThatIsNoModuleIsABadExecutable)
{
    // The module handle's path names no file, so constructing a loader over it throws
    // Except_BadExec instead of producing a loader.
    HINSTANCE__ missing;
    missing.path = "/nonexistent/vym";
    try {
        RcLdr loader(&missing);
        ADD_FAILURE();
    } catch (const Except_BadExec& e) {
        EXPECT_STREQ(e.GetName(), "Bad executable");
        EXPECT_STREQ(e.GetSource(), "RcLdr::RcLdr()");
        EXPECT_STREQ(e.GetDescription(), "Unable to parse /nonexistent/vym as file");
    }
}

TEST(LoadPlatformData, TheEmbeddedDataBuildsTheShippedPlatform)
{
    // Every box is answered with OK; an empty record afterwards shows the embedded load raised no
    // error.
    ScopedMessageBoxAnswerer answers([](const MessageBoxRecord&) { return IDOK; });
    PlatformList platforms;
    ASSERT_TRUE(LoadPlatformData(platforms));
    EXPECT_TRUE(answers.Boxes().empty());
    ASSERT_EQ(platforms.Count(), 1u);
    EXPECT_EQ(platforms.GetTitle(), "Vymcalc     Dunmere");
    EXPECT_EQ(platforms.GetVersion(), "6.0.4.1");
    EXPECT_EQ(platforms.FindById(15000)->GetName(), "Quarn\xAE VQ48 Express Chipset");
    EXPECT_EQ(platforms.GetPlatform(0)->GetUi().displays.size(), 2u);
    // The cursor size comes from the data's parameter defaults, so its value shows the context was
    // filled by the parse.
    EXPECT_EQ(platforms.GetPlatform(0)->GetContext()->pPlatformParameters->iCursorSize, 64);
}

TEST(LoadPlatformData, EachKindOfFailureGetsItsOneBox)
{
    ScopedMessageBoxAnswerer answers([](const MessageBoxRecord&) { return IDOK; });
    // RunUnderStartupHandler turns each kind of exception into exactly one box with its own text
    // and returns false. A body that throws nothing returns true with no box, which gives three
    // boxes for these four calls.
    EXPECT_FALSE(RunUnderStartupHandler([] {
        throw Except_MissingResource("Missing resource", "RcLdr::LoadString", "%s", "Unable");
    }));
    EXPECT_FALSE(RunUnderStartupHandler([] { throw 42; }));
    EXPECT_FALSE(RunUnderStartupHandler([] { throw ParseException(ParseError_Lexical, "x", 7); }));
    EXPECT_TRUE(RunUnderStartupHandler([] {}));
    ASSERT_EQ(answers.Boxes().size(), 3u);
    EXPECT_EQ(answers.Boxes()[0].text, "ERROR - Unable");
    EXPECT_EQ(answers.Boxes()[1].text, "An unknown error has occurred");
    EXPECT_EQ(answers.Boxes()[2].text, "Data File Error\nSyntax error line 7");
    for (const MessageBoxRecord& box : answers.Boxes()) {
        // Every startup error box has no owner window and a plain MB_OK style.
        EXPECT_EQ(box.owner, nullptr);
        EXPECT_EQ(box.style, MB_OK);
    }
}

TEST(LoadPlatformData, ASyntaxErrorAtTheEndGivesTheLineOfTheLastLexeme)
{
    ScopedMessageBoxAnswerer answers([](const MessageBoxRecord&) { return IDOK; });
    PlatformList platforms;
    EXPECT_FALSE(ParsePlatformData(platforms, "title \"T\";\n version"));
    ASSERT_EQ(answers.Boxes().size(), 1u);
    EXPECT_EQ(answers.Boxes()[0].text, "Data File Error\nSyntax error line 2");
    EXPECT_EQ(answers.Boxes()[0].style, MB_OK);
}

} // namespace
