// The text report: its file, its bytes and lines, read-only state, and opening it.

#include "bandwidth/TextObj.h"

#include "AllocationFailure.h"
#include "ReportFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <new>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

bool ReadOnly(const fs::path& file)
{
    struct stat s {};
    return stat(file.c_str(), &s) == 0 && (s.st_mode & 0222) == 0;
}

int CountLines(const std::string& text, const std::string& start)
{
    int n = 0;
    for (std::size_t at = text.find(start); at != std::string::npos; at = text.find(start, at + 1))
        if (at == 0 || text[at - 1] == '\n')
            ++n;
    return n;
}

class TextReport : public InTemporaryFolder {
protected:
    ShippedPlatform shipped_;
    ScopedProgramLauncher launcher_;
    ScopedMessageBoxAnswerer boxes_{[](const MessageBoxRecord&) { return IDOK; }};
};

// Integrated LVDS with HDMI on the shipped platform, as the page calls it.
int GenerateShippedCase(TextObj& report)
{
    report.SetDisplayName("Display 1 - Integrated LVDS", 1);
    report.SetDisplayName("Display 2 - HDMI", 2);
    return report.Generate(MakeModeSet(TableOfDisplayType(4), TableOfDisplayType(9)), "", 4, 9);
}

TEST_F(TextReport, TheShippedCaseMatchesItsGoldenFile)
{
    TextObj report(shipped_.List(), shipped_.Platform());
    ASSERT_EQ(GenerateShippedCase(report), 1);
    const fs::path file = "RB & HDMI(+RB).txt";
    ASSERT_TRUE(fs::exists(file));
    const std::string bytes = ReadFile(file);
    if (std::getenv("KIT_REGENERATE_GOLDEN") != nullptr)
        std::ofstream(std::string(KIT_TEST_DATA) + "/RB & HDMI(+RB).txt", std::ios::binary)
            << bytes;
    EXPECT_EQ(bytes, ReadFile(std::string(KIT_TEST_DATA) + "/RB & HDMI(+RB).txt"));

    // What the golden file must hold, independently of it.
    EXPECT_EQ(CountLines(bytes, "Display 1: "), 1113);
    EXPECT_NE(bytes.find("\r\n\r\nDisplay 1: 0x0x0, Display 2: 0x0x0p, Result: 0\r\n"),
              std::string::npos);
    EXPECT_NE(bytes.find("Platform:\t\tQuarn\xAE VQ48 Express Chipset\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("\tResult(0) = Unsupported Mode Combination\r\n"
                         "\tResult(1) = Supported Mode Combination\r\n"),
              std::string::npos);
    EXPECT_EQ(bytes.find("\n\n"), std::string::npos); // every line end is CR LF
    EXPECT_EQ(bytes.substr(bytes.size() - 4), "\r\n\r\n");
    EXPECT_TRUE(ReadOnly(file));

    ASSERT_EQ(launcher_.Calls().size(), 1u);
    EXPECT_EQ(launcher_.Calls()[0],
              (std::vector<std::string>{DocumentOpener, "./RB & HDMI(+RB).txt"}));
    EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(TextReport, ASecondRunReplacesTheReadOnlyFile)
{
    {
        TextObj report(shipped_.List(), shipped_.Platform());
        GenerateShippedCase(report);
    }
    TextObj again(shipped_.List(), shipped_.Platform());
    ASSERT_EQ(again.Generate(6, "1366x768x1792x798@60:85.5:p", 4, 9), 1);
    const std::string bytes = ReadFile("RB & HDMI(+RB).txt");
    EXPECT_EQ(CountLines(bytes, "Display 1: "), 22 * 54);
    EXPECT_EQ(bytes.find("Display 1:\t\t"), std::string::npos); // no names this time
    EXPECT_TRUE(ReadOnly("RB & HDMI(+RB).txt"));
    // Nothing is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);
}

TEST_F(TextReport, ModeSetZeroWritesOutputTxtWithoutPairLines)
{
    TextObj report(shipped_.List(), shipped_.Platform());
    ASSERT_EQ(report.Generate(0, "", 12, 12), 1);
    const std::string bytes = ReadFile("output.txt");
    EXPECT_EQ(CountLines(bytes, "Display 1: "), 0);
    EXPECT_EQ(bytes.find("Display 1:\t\t"), std::string::npos);
    EXPECT_EQ(bytes.find("Display 2:\t\t"), std::string::npos);
    EXPECT_EQ(bytes.substr(bytes.size() - 8), "\r\n\r\n\r\n\r\n"); // legend end, separator, end
}

TEST_F(TextReport, OnlyTheNamedDisplaysAreListed)
{
    TextObj report(shipped_.List(), shipped_.Platform());
    report.SetDisplayName("Display 2", 2);
    report.Generate(2, "", 4, 4);
    const std::string bytes = ReadFile("RB.txt");
    EXPECT_EQ(bytes.find("Display 1:\t\t"), std::string::npos);
    EXPECT_NE(bytes.find("Color Depth:\t\t32\r\n\r\nDisplay 2:\t\tDisplay 2\r\n\r\nLegend:\r\n"),
              std::string::npos);
}

TEST_F(TextReport, AFileThatCannotBeWrittenIsReportedAndNothingIsOpened)
{
    fs::create_directory("RB & HDMI(+RB).txt");
    TextObj report(shipped_.List(), shipped_.Platform());
    EXPECT_EQ(report.Generate(6, "", 4, 9), 0);
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.Boxes()[0].text, "Could not open output file");
    EXPECT_EQ(boxes_.Boxes()[0].style, MB_OK | MB_ICONINFORMATION);
    EXPECT_TRUE(launcher_.Calls().empty());
    EXPECT_TRUE(fs::is_directory("RB & HDMI(+RB).txt"));
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);
}

// Limits the size of the files this process writes, ignoring the signal a write past the
// limit raises (the write fails instead); both are restored at the end.
class ScopedFileSizeLimit {
public:
    explicit ScopedFileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &previous_);
        previous_handler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    }
    ~ScopedFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previous_handler_);
    }
    ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
    ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

private:
    rlimit previous_{};
    void (*previous_handler_)(int) = SIG_DFL;
};

TEST_F(TextReport, AnEarlierReportStaysReadOnlyWhenTheNewOneCannotBeWritten)
{
    {
        TextObj report(shipped_.List(), shipped_.Platform());
        GenerateShippedCase(report);
    }
    const std::string before = ReadFile("RB & HDMI(+RB).txt");
    // A file-size limit that the new report passes binds every user, root included: its
    // write fails part-way.
    TextObj report(shipped_.List(), shipped_.Platform());
    {
        ScopedFileSizeLimit limit(64);
        EXPECT_EQ(report.Generate(6, "", 4, 9), 0);
    }
    EXPECT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(ReadFile("RB & HDMI(+RB).txt"), before);
    EXPECT_TRUE(ReadOnly("RB & HDMI(+RB).txt"));
}

// The files of the current folder, hidden ones (a temporary file) included.
std::vector<std::string> FolderFiles()
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator("."))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Out of memory at points spread over a whole report: the exception leaves Generate, and the
// folder holds the report file alone, either the earlier report (the failure came before the
// new one took its place) or the whole new one; never a temporary file or a part of a report.
TEST_F(TextReport, RunningOutOfMemoryAnywhereLeavesOneWholeReportAndNoTemporaryFile)
{
    const char* name = "RB & HDMI(+RB).txt";
    {
        TextObj earlier(shipped_.List(), shipped_.Platform());
        ASSERT_EQ(earlier.Generate(6, "1366x768x1792x798@60:85.5:p", 4, 9), 1);
    }
    const std::string before = ReadFile(name);
    long total = 0;
    std::string whole;
    {
        TextObj report(shipped_.List(), shipped_.Platform());
        ScopedAllocationFailure counting(ScopedAllocationFailure::NoFailure);
        ASSERT_EQ(GenerateShippedCase(report), 1);
        total = counting.Counted();
    }
    whole = ReadFile(name);
    ASSERT_GT(total, 40);
    ASSERT_NE(whole, before);
    for (long at = 0; at < total; at += total / 40) {
        SCOPED_TRACE(at);
        fs::remove(name);
        testsupport::WriteFile(name, before);
        TextObj report(shipped_.List(), shipped_.Platform());
        {
            ScopedAllocationFailure failure(at);
            EXPECT_THROW(GenerateShippedCase(report), std::bad_alloc);
            EXPECT_TRUE(failure.Failed());
        }
        EXPECT_EQ(FolderFiles(), std::vector<std::string>{name});
        const std::string left = ReadFile(name);
        EXPECT_TRUE(left == before || left == whole);
    }
}

// While the report's text is being built, its file is not begun: a failure there meets no
// temporary file, and leaves the earlier report as it was.
TEST_F(TextReport, RunningOutOfMemoryWhileTheTextIsBuiltFindsNoTemporaryFileBegun)
{
    const char* name = "RB & HDMI(+RB).txt";
    testsupport::WriteFile(name, "an earlier report");
    const int modeSet = MakeModeSet(TableOfDisplayType(4), TableOfDisplayType(9));
    // Each run has a report of its own, made afresh, so that each counts alike.
    const auto fresh = [&] {
        auto report = std::make_unique<TextObj>(shipped_.List(), shipped_.Platform());
        report->SetDisplayName("Display 1 - Integrated LVDS", 1);
        report->SetDisplayName("Display 2 - HDMI", 2);
        return report;
    };
    // The allocations before the text (the matrix, the file's name), and the text's own.
    long before = 0;
    long text = 0;
    {
        const auto report = fresh();
        {
            ScopedAllocationFailure counting(ScopedAllocationFailure::NoFailure);
            report->OutputObj::Generate(modeSet, "", 4, 9);
            static_cast<void>(report->GetFileName());
            before = counting.Counted();
        }
        ScopedAllocationFailure counting(ScopedAllocationFailure::NoFailure);
        static_cast<void>(report->ReportText());
        text = counting.Counted();
    }
    ASSERT_GT(text, 10);
    for (long step = 0; step < 10; ++step) {
        const long at = before + text * step / 10;
        SCOPED_TRACE(at);
        std::vector<std::string> metFiles;
        const auto report = fresh();
        {
            ScopedAllocationFailure failure(at, [&] { metFiles = FolderFiles(); });
            EXPECT_THROW(report->Generate(modeSet, "", 4, 9), std::bad_alloc);
        }
        EXPECT_EQ(metFiles, std::vector<std::string>{name});
        EXPECT_EQ(ReadFile(name), "an earlier report");
        EXPECT_EQ(FolderFiles(), std::vector<std::string>{name});
    }
    EXPECT_TRUE(launcher_.Calls().empty());
}

} // namespace
