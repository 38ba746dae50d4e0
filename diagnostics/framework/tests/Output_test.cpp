/*
 * Tests the output layer: the CR LF text-mode file, LogPrint and ScrPrint with their buffer limits
 * and error reports, the warnings given when the log is absent, failing or a device, and section
 * headers. Each test starts from reset_test_run_state with a log path inside a fresh TempFolder.
 * log_text closes the log before reading it, so the file holds everything written. Two helper
 * classes change process-wide state for one scope, standard error into a pipe and a file-size
 * limit, and restore it in their destructors.
 */
#include "diagnostics/framework/Output.h"
#include "diagnostics/framework/SectionHeader.h"
#include "diagnostics/framework/TestRunState.h"
#include "diagnostics/framework/TextModeFile.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <clocale>
#include <csignal>
#include <filesystem>
#include <cwchar>
#include <string>

namespace {

// Standard error into a pipe while the object lives; `text` ends the capture.
class StandardErrorPipe {
public:
    // Flushing first sends text already buffered to the real stream rather than into the pipe. If
    // pipe fails, saved_ stays -1, nothing is redirected, and text returns an empty string.
    StandardErrorPipe()
    {
        std::fflush(stderr);
        if (::pipe(ends_) == 0) {
            saved_ = ::dup(STDERR_FILENO);
            ::dup2(ends_[1], STDERR_FILENO);
        }
    }
    ~StandardErrorPipe() { text(); }
    // Restores the original descriptor and closes the write end before reading, because read only
    // returns 0 at end of file once no write end is open. Later calls return the same captured
    // text.
    std::string text()
    {
        if (saved_ >= 0) {
            std::fflush(stderr);
            ::dup2(saved_, STDERR_FILENO);
            ::close(saved_);
            ::close(ends_[1]);
            saved_ = -1;
            char buffer[4096];
            for (ssize_t n; (n = ::read(ends_[0], buffer, sizeof buffer)) > 0;)
                captured_.append(buffer, static_cast<std::size_t>(n));
            ::close(ends_[0]);
        }
        return captured_;
    }

private:
    // Pipe descriptors, read end first; both stay -1 if pipe fails.
    int ends_[2] = {-1, -1};
    // Duplicate of the original standard error descriptor; it is -1 whenever no redirection is
    // active.
    int saved_ = -1;
    std::string captured_;
};

// Writes to regular files past `bytes` fail while the object lives, as on a full disk.
class DiskFullAfter {
public:
    // Lowers the soft file-size limit to bytes and keeps the hard limit. SIGXFSZ is ignored so
    // that a write past the limit fails with an error instead of ending the process.
    explicit DiskFullAfter(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previous_handler_ = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, saved_.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~DiskFullAfter()
    {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_handler_);
    }
    // A copy would restore the limit and the signal handler a second time.
    DiskFullAfter(const DiskFullAfter&) = delete;
    DiskFullAfter& operator=(const DiskFullAfter&) = delete;

private:
    rlimit saved_{};
    void (*previous_handler_)(int) = SIG_DFL;
};

class OutputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset_test_run_state();
        log_name_ = folder_.file("PRAXOTEK.LOG");
    }
    void TearDown() override { reset_test_run_state(); }

    // Closing first flushes and ends the log so the read sees all of it. Any later LogPrint needs
    // the log to be opened again.
    std::string log_text()
    {
        close_log_file();
        return read_file(log_name_);
    }

    TempFolder folder_;
    std::string log_name_;
};

const char* const no_format = nullptr;

} // namespace

// "a\nb\n\nc" is stored with CR LF in place of each LF and gains no trailing newline. Opening a
// file inside a folder that does not exist yields a false handle.
TEST_F(OutputTest, TextModeFileWritesCrLf)
{
    const std::string name = folder_.file("text.txt");
    {
        auto file = TextModeFile::open(name.c_str(), "w");
        ASSERT_TRUE(file);
        EXPECT_TRUE(file->write("a\nb\n\nc"));
        EXPECT_TRUE(file->close());
    }
    EXPECT_EQ(read_file(name), "a\r\nb\r\n\r\nc");
    EXPECT_FALSE(TextModeFile::open(folder_.file("missing/x.txt").c_str(), "w"));
}

// The %-3.3d precision pads 7 to 007, and the newline is stored as CR LF. A second close_log_file
// also returns 1.
TEST_F(OutputTest, LogPrintWritesAndFlushesEachCall)
{
    ASSERT_EQ(open_log_file(log_name_.c_str()), 1);
    EXPECT_EQ(LogPrint("Test %-3.3d - %s\n", 7, "x"), 1);
    // Flushed at once: another reader sees it while the log is still open.
    EXPECT_EQ(read_file(log_name_), "Test 007 - x\r\n");
    EXPECT_EQ(close_log_file(), 1);
    EXPECT_EQ(close_log_file(), 1);
}

// Reopening an existing log truncates it, so only the second run's text remains.
TEST_F(OutputTest, OpeningTheLogRewritesIt)
{
    ASSERT_EQ(open_log_file(log_name_.c_str()), 1);
    LogPrint("first run\n");
    close_log_file();
    ASSERT_EQ(open_log_file(log_name_.c_str()), 1);
    LogPrint("second\n");
    EXPECT_EQ(log_text(), "second\r\n");
}

// Both printers format into fixed buffers and keep only the buffer size minus one characters. A
// 2000-character text therefore yields LOG_PRINT_BUFFER - 1 'z's, and on screen the trailing '|'
// is lost with the rest of the overflow.
TEST_F(OutputTest, LongTextsAreCutToTheBuffers)
{
    ASSERT_EQ(open_log_file(log_name_.c_str()), 1);
    const std::string long_text(2000, 'z');
    EXPECT_EQ(LogPrint("%s", long_text.c_str()), 1);
    EXPECT_EQ(log_text(), std::string(LOG_PRINT_BUFFER - 1, 'z'));

    ::testing::internal::CaptureStdout();
    EXPECT_EQ(ScrPrint("%s|", long_text.c_str()), 1);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), std::string(SCR_PRINT_BUFFER - 1, 'z'));
}

// With no log open, LogPrint returns 0 and NO_LOG_WARNING appears once. The second call and
// log_section_header add nothing to it.
TEST_F(OutputTest, WithoutALogNothingIsWrittenAndOneWarningShows)
{
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(LogPrint("lost %d\n", 1), 0);
    EXPECT_EQ(LogPrint("lost %d\n", 2), 0);
    log_section_header("Lost ");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), NO_LOG_WARNING);

    // A log opened later is written again, and losing it again warns again.
    ASSERT_EQ(open_log_file(log_name_.c_str()), 1);
    EXPECT_EQ(LogPrint("kept\n"), 1);
    EXPECT_EQ(log_text(), "kept\r\n");
    ::testing::internal::CaptureStderr();
    LogPrint("lost\n");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), NO_LOG_WARNING);
}

// A limit of 6 bytes keeps "kept\r\n" and makes the next write fail. Both failing prints return 0,
// only one LOG_WRITE_WARNING is printed, and log_lost stays true after the log is closed.
TEST_F(OutputTest, AFailingLogWriteWarnsOnceAndMarksTheLogLost)
{
    EXPECT_FALSE(log_lost());
    ASSERT_EQ(open_log_file(log_name_.c_str()), 1);
    EXPECT_EQ(LogPrint("kept\n"), 1);
    StandardErrorPipe err;
    {
        const DiskFullAfter full(6); // "kept\r\n" fits, nothing more
        EXPECT_EQ(LogPrint("lost %d\n", 1), 0);
        EXPECT_EQ(LogPrint("lost %d\n", 2), 0);
        close_log_file();
    }
    EXPECT_EQ(err.text(), LOG_WRITE_WARNING);
    EXPECT_TRUE(log_lost());
    EXPECT_EQ(read_file(log_name_), "kept\r\n");
}

// The log is created or replaced only as a regular file (or a harmless stream): a device
// is refused at once, with the reason, and nothing is opened.
TEST_F(OutputTest, ALogOnADeviceIsRefusedAtOnce)
{
    const std::string link = folder_.file("disk.log");
    std::filesystem::create_symlink("/dev/full", link);
    // Both the device path and a symlink to it are refused, and the message names the path as it
    // was given.
    for (const std::string& name : {std::string("/dev/full"), link}) {
        StandardErrorPipe err;
        EXPECT_EQ(open_log_file(name.c_str()), 0) << name;
        EXPECT_EQ(err.text(), std::string(LOG_OPEN_WARNING) + name + ": a device or other special file, not a regular file\n");
    }
    // /dev/null is accepted as a log, and writes to it succeed.
    EXPECT_EQ(open_log_file("/dev/null"), 1);
    EXPECT_EQ(LogPrint("gone\n"), 1);
    EXPECT_EQ(close_log_file(), 1);
}

// A null format makes each printer return 0 and print its report on screen. Only LogPrint's report
// reaches the log.
TEST_F(OutputTest, NullFormatsAreReported)
{
    ASSERT_EQ(open_log_file(log_name_.c_str()), 1);
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(LogPrint(no_format), 0);
    EXPECT_EQ(ScrPrint(no_format), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "\n\nLogPrint() - Error!  NULL string received.\n\n"
              "\n\nScrPrint() - Error!  NULL string received.\n\n");
    EXPECT_EQ(log_text(), crlf("\n\nLogPrint() - Error!  NULL string received.\n\n"));
}

// With %lc and a character the C locale cannot convert, formatting fails and each printer returns
// 0. Both failure reports go to the screen and, ScrPrint's included, to the log.
TEST_F(OutputTest, FormattingFailuresAreReportedOnScreenAndInTheLog)
{
    // In the C locale a wide character outside ASCII cannot be converted.
    std::setlocale(LC_ALL, "C");
    const wint_t unconvertible = 0x263A;
    ASSERT_EQ(open_log_file(log_name_.c_str()), 1);
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(LogPrint("%lc", unconvertible), 0);
    EXPECT_EQ(ScrPrint("%lc", unconvertible), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "\n\nLogPrint() - vsprintf() Failed!\n\n\n\nScrPrint() - vsprintf() Failed!\n\n");
    EXPECT_EQ(log_text(), crlf("\n\nLogPrint() - vsprintf() Failed!\n\n\n\nScrPrint() - vsprintf() Failed!\n\n"));
}

// A header is two newlines, a rule of 77 '#', the title filled with '#' to 77 characters, and two
// more newlines. "Final report " has 13 characters and so gets 64 hashes. An 80-character title is
// cut to 77 and gets none.
TEST_F(OutputTest, SectionHeaderFillsTheTitleWithHashesToColumn76)
{
    ASSERT_EQ(open_log_file(log_name_.c_str()), 1);
    log_section_header("Final report ");
    const std::string title80(80, 't');
    log_section_header(title80.c_str());
    const std::string rule(77, '#');
    EXPECT_EQ(log_text(), crlf("\n\n" + rule + "\n" + "Final report " + std::string(64, '#') + "\n\n" +
                               "\n\n" + rule + "\n" + std::string(77, 't') + "\n\n"));
}
