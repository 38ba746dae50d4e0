/*
 * Tests VersionInfo against the test program's own version block and against sample modules. They
 * cover lookups by value name, the effect of choosing a translation, names too long for the query
 * path, and files that have no block.
 */
#include "scriptvalues/VersionInfo.h"

#include "host/win/Module.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(VersionInfo, ReadsTheProgramsOwnBlock)
{
    VersionInfo info(GetModuleHandle(nullptr));
    ASSERT_TRUE(info.HasBlock());
    EXPECT_STREQ(info.GetValue("InternalName"), "scriptvalues_tests");
    EXPECT_STREQ(info.GetValue("FILEVERSION"), "6.0.4.1");
    EXPECT_EQ(info.GetValueLength(), 8u);
    EXPECT_EQ(info.GetValue("LegalTrademarks"), nullptr);
}

TEST(VersionInfo, ReadsAnotherModulesBlockByPathUnderItsTranslation)
{
    VersionInfo info(GetModuleHandle(nullptr));
    // Load switches the object to another file's block, in place of the one read from the module
    // handle.
    info.Load(KIT_RESOURCE_SAMPLE);
    ASSERT_TRUE(info.HasBlock());
    EXPECT_STREQ(info.GetValue("InternalName"), "Sample");
    EXPECT_STREQ(info.GetValue("LegalTrademarks"), "Quarn\xae");
    info.SetTranslation(0x10407, 1200); // only the low 16 bits of the language count
    EXPECT_STREQ(info.GetValue("InternalName"), "Beispiel");
    EXPECT_EQ(info.GetValue("FILEVERSION"), nullptr);
    // This returns to the default translation, under which FILEVERSION is found again.
    info.SetDefaultTranslation();
    EXPECT_STREQ(info.GetValue("FILEVERSION"), "1.2.3.4");
}

TEST(VersionInfo, LongNamesGiveNoneInsteadOfOverflowing)
{
    VersionInfo info(GetModuleHandle(nullptr));
    ASSERT_TRUE(info.HasBlock());
    // The prefix "\StringFileInfo\040904B0\" takes 25 of the 256 characters: 230 more fit
    // (and are not in the block), 231 do not.
    EXPECT_EQ(info.GetValue(std::string(230, 'N').c_str()), nullptr);
    EXPECT_EQ(info.GetValue(std::string(231, 'N').c_str()), nullptr);
    EXPECT_EQ(info.GetValue(std::string(5000, 'N').c_str()), nullptr);
    // An oversized name leaves the object working for later lookups.
    EXPECT_STREQ(info.GetValue("InternalName"), "scriptvalues_tests");
}

TEST(VersionInfo, FilesWithoutABlockAnswerNone)
{
    VersionInfo info(GetModuleHandle(nullptr));
    info.Load("/nonexistent/program");
    EXPECT_FALSE(info.HasBlock());
    EXPECT_EQ(info.GetValue("InternalName"), nullptr);
    info.Load(KIT_MODULE_WITHOUT_VERSION);
    EXPECT_FALSE(info.HasBlock());
    EXPECT_EQ(info.GetValue("FILEVERSION"), nullptr);
}

} // namespace
