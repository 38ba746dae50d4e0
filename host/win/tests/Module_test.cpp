/*
 * Tests module and resource lookup against a sample module loaded only as a data file. It covers
 * finding resources by text or numeric type and name, reading a module's file name, and reaching
 * the running program's own handle and resources. It also covers refusing files that are not
 * modules, parsing a raw resource section so that damaged entries are dropped, and reading version
 * blocks. Each SampleModule test loads the sample in SetUp and frees it in TearDown. ResourceText
 * turns each lookup into a string that can be compared.
 */
#include "host/win/Module.h"
#include "host/win/Version.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::string ResourceText(HMODULE module, const char* name, const char* type)
{
    HRSRC resource = FindResource(module, name, type);
    if (!resource)
        return "<none>";
    const auto* bytes = static_cast<const char*>(LockResource(LoadResource(module, resource)));
    return std::string(bytes, SizeofResource(module, resource));
}

class SampleModule : public testing::Test {
protected:
    void SetUp() override
    {
        // If loading fails, the ASSERT in SetUp stops the test before any lookup uses a null
        // module.
        module = LoadLibraryEx(KIT_RESOURCE_SAMPLE, nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(module, nullptr);
    }
    void TearDown() override { FreeLibrary(module); }
    HMODULE module = nullptr;
};

TEST_F(SampleModule, FindsResourcesByTextAndNumericTypeAndName)
{
    EXPECT_EQ(ResourceText(module, "VYMDATA", "VYMDATA"), "title \"Sample\" ;\n");
    EXPECT_EQ(ResourceText(module, "vymdata", "VymData"), "title \"Sample\" ;\n"); // texts ignore case
    // The length 6 is given explicitly because the bytes include a NUL that would otherwise end
    // the string.
    const std::string table("T\0\1\2\xffX", 6);
    EXPECT_EQ(ResourceText(module, "SSLexTable", "ParseTable"), table);
    EXPECT_EQ(ResourceText(module, MAKEINTRESOURCE(7), RT_RCDATA), table);
    EXPECT_EQ(ResourceText(module, "7", RT_RCDATA), "<none>");      // a text is not the id
    EXPECT_EQ(ResourceText(module, "#7", RT_RCDATA), table);         // but "#" and the number is
    // Leading zeros are accepted, so "#007" names id 7.
    EXPECT_EQ(ResourceText(module, "#007", RT_RCDATA), table);
    // Only digits may follow '#'; any trailing character makes the name match nothing.
    EXPECT_EQ(ResourceText(module, "#7x", RT_RCDATA), "<none>");
    EXPECT_EQ(ResourceText(module, "#65543", RT_RCDATA), "<none>"); // 0x10007 is no id
    EXPECT_EQ(ResourceText(module, "SSYaccTable", "ParseTable"), "<none>");
    EXPECT_EQ(ResourceText(module, MAKEINTRESOURCE(8), RT_RCDATA), "<none>");
}

TEST_F(SampleModule, KnowsItsFileName)
{
    char name[4096];
    // When the buffer is large enough, the returned length excludes the terminating NUL.
    EXPECT_EQ(GetModuleFileName(module, name, sizeof name), std::strlen(KIT_RESOURCE_SAMPLE));
    EXPECT_STREQ(name, KIT_RESOURCE_SAMPLE);
    char small[5];
    // With a 5-byte buffer the name is cut to 4 characters plus a NUL, and 4 is returned.
    EXPECT_EQ(GetModuleFileName(module, small, sizeof small), 4u);
    EXPECT_EQ(std::strlen(small), 4u);
}

TEST(Module, RunningProgramCarriesItsOwnResources)
{
    HMODULE self = GetModuleHandle(nullptr);
    ASSERT_NE(self, nullptr);
    // A null module means the running program, whose own resource 3 of type "Own" holds the same
    // bytes as the sample's table.
    EXPECT_EQ(ResourceText(nullptr, MAKEINTRESOURCE(3), "Own"), std::string("T\0\1\2\xffX", 6));
    // The sample's resources are not the program's.
    EXPECT_EQ(ResourceText(self, "VYMDATA", "VYMDATA"), "<none>");
    char name[4096];
    ASSERT_GT(GetModuleFileName(nullptr, name, sizeof name), 0u);
    // The running program is expected to be the hostwin_tests binary.
    EXPECT_NE(std::string(name).find("hostwin_tests"), std::string::npos);

    HMODULE fromAddress = nullptr;
    // FROM_ADDRESS finds the module that contains the given address. ResourceText's code lies in
    // the program itself, so the result is self.
    ASSERT_TRUE(GetModuleHandleEx(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                                  reinterpret_cast<const char*>(&ResourceText), &fromAddress));
    EXPECT_EQ(fromAddress, self);
}

TEST(Module, FilesThatAreNoModulesDoNotOpen)
{
    EXPECT_EQ(LoadLibraryEx("/nonexistent/module.so", nullptr, LOAD_LIBRARY_AS_DATAFILE), nullptr);
    std::string path = testing::TempDir() + "not_a_module.bin";
    // The file starts like an ELF file but holds nothing valid after that, so opening it must fail
    // just as a missing path does.
    std::ofstream(path, std::ios::binary) << "\x7f" "ELF but nothing more";
    EXPECT_EQ(LoadLibraryEx(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE), nullptr);
    std::remove(path.c_str());
}

// Builds a section holding one blob with the given entry fields and payload.
std::vector<std::uint8_t> Blob(std::vector<std::uint32_t> words, const std::string& payload)
{
    // Layout: 8 magic bytes, then the total size and the entry count as little-endian 32-bit
    // values, then the entry words, then the payload. Six words make one entry, so 18 words give
    // count 3 and size 16 + 18 * 4 + 4 = 92 for a 4-byte payload.
    std::vector<std::uint8_t> bytes = {'K', 'I', 'T', 'R', 'S', 'R', 'C', '1'};
    const auto size = static_cast<std::uint32_t>(16 + words.size() * 4 + payload.size());
    const std::uint32_t count = static_cast<std::uint32_t>(words.size() / 6);
    // Each value is written byte by byte, least significant byte first.
    for (std::uint32_t v : {size, count})
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    for (std::uint32_t v : words)
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    return bytes;
}

TEST(ResourceSection, DamagedEntriesAreSkippedNeverReadOutOfBounds)
{
    // Entry 0 is sound (type 10, name 1, the 4 payload bytes at 64); entry 1's data runs past
    // the blob; entry 2 names a text that does not end inside the blob.
    const std::string payload = "DATA";
    // Entry 0's offset 88 is the 16 header bytes plus 18 words of 4 bytes, exactly where the
    // payload starts, and its length 4 covers "DATA".
    auto bytes = Blob({0, 10, 0, 1, 88, 4,
                       0, 10, 0, 2, 88, 0xFFFFFFF0u,
                       1, 91, 0, 3, 88, 1},
                      payload);
    ResourceSection section = ResourceSection::Parse(bytes);
    ASSERT_EQ(section.Entries().size(), 1u);
    EXPECT_EQ(std::string(section.Entries()[0].data.begin(), section.Entries()[0].data.end()), "DATA");

    // Bytes 12 and 13 are the low half of the count, so one entry becomes 0xFFFF entries in a blob
    // that holds one. Parsing must return none rather than read past the end.
    auto huge = Blob({0, 10, 0, 1, 0, 4}, "");
    huge[12] = 0xFF; // entry count far beyond the blob
    huge[13] = 0xFF;
    EXPECT_TRUE(ResourceSection::Parse(huge).Entries().empty());
    // Twenty bytes keep the 16-byte header and only the first word of entry 0, so no entry is
    // complete.
    bytes.resize(20); // blob cut short
    EXPECT_TRUE(ResourceSection::Parse(bytes).Entries().empty());
}

TEST(Version, ReadsTheBlockOfAModuleByPath)
{
    DWORD handle = 1;
    const DWORD size = GetFileVersionInfoSize(KIT_RESOURCE_SAMPLE, &handle);
    ASSERT_GT(size, 0u);
    std::vector<char> block(size);
    ASSERT_TRUE(GetFileVersionInfo(KIT_RESOURCE_SAMPLE, handle, size, block.data()));
    // A buffer one byte smaller than the reported size is refused.
    EXPECT_FALSE(GetFileVersionInfo(KIT_RESOURCE_SAMPLE, handle, size - 1, block.data()));

    void* value = nullptr;
    UINT length = 0;
    // The path names a string table by its hex language and code-page key. length counts the
    // characters plus the NUL: 7 + 1 = 8.
    ASSERT_TRUE(VerQueryValue(block.data(), "\\StringFileInfo\\040904B0\\FILEVERSION", &value, &length));
    EXPECT_STREQ(static_cast<char*>(value), "1.2.3.4");
    EXPECT_EQ(length, 8u);
    ASSERT_TRUE(VerQueryValue(block.data(), "\\StringFileInfo\\040904B0\\LegalTrademarks", &value, &length));
    EXPECT_STREQ(static_cast<char*>(value), "Quarn\xae");
    // A second string table under another key holds its own values.
    ASSERT_TRUE(VerQueryValue(block.data(), "\\StringFileInfo\\040704B0\\InternalName", &value, &length));
    EXPECT_STREQ(static_cast<char*>(value), "Beispiel");
    // A key absent from the table makes the query fail.
    EXPECT_FALSE(VerQueryValue(block.data(), "\\StringFileInfo\\040904B0\\Comments", &value, &length));
}

TEST(Version, ModulesWithoutABlockHaveSizeZero)
{
    char self[4096];
    ASSERT_GT(GetModuleFileName(nullptr, self, sizeof self), 0u);
    // A module without a version block and a missing file both report size 0, so a caller has
    // nothing to allocate or read.
    EXPECT_EQ(GetFileVersionInfoSize(self, nullptr), 0u);
    EXPECT_EQ(GetFileVersionInfoSize("/nonexistent/module", nullptr), 0u);
}

} // namespace
