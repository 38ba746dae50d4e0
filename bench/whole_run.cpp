// Whole batch runs of zul (the release program, `zul -s image script settings output`) over
// generated cases, each timed by the wall clock a user waits, in pairs measured in turns in
// the same run so that both sides see the same load of a shared machine:
//
//   pages_growth    100,000 against 25,000 sibling pages        goal <= 4.6
//   lines_growth    1,000,000 against 100,000 script lines      goal <= 11
//                   (1 MiB image)
//   caption_growth  a label of 60,000 against 15,000 characters goal <= 5.0
//   missing_growth  a settings file of 20,000 against 5,000     goal <= 4.6
//                   unknown symbols
//   image_vs_copy   a 16 MiB image with a small script against  goal <= 3
//                   reading the image and writing it back
//                   with fsync
//
// A side's time is the shortest of its runs (the one least disturbed by the other work of a
// shared machine). Each pair prints its ratio, the goal, both sides' seconds and the ratio
// of the processor time the runs took (`<ratio>_cpu`, user and system time of the program).
// Every run is checked (bench/SavedImageCheck.h): its exit status; the image it saved,
// compared whole with the image the case must give (the settings' values and the checksum
// byte, worked out by the generator); its boxes on standard error (no script error; a run
// whose settings fail must say that the save was refused). A pair that goes wrong stops with
// an error.

#include "bench/GeneratedScript.h"
#include "bench/SavedImageCheck.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The value that every case's settings file writes into the image's first byte.
constexpr std::uint8_t AppliedValue = 0x5A;

// A folder under TMPDIR for the cases, removed at the end.
class CaseFolder {
public:
    CaseFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "kit_bench_whole_run_XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw fs::filesystem_error("cannot make a folder for the cases", pattern,
                                       std::error_code(errno, std::generic_category()));
        path_ = pattern;
    }
    ~CaseFolder()
    {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    fs::path path_;
};

void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

// The file's bytes, read in one piece into a buffer of the file's size.
std::string ReadFile(const std::string& path)
{
    std::string bytes;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return bytes;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && info.st_size > 0) {
        bytes.resize(static_cast<std::size_t>(info.st_size));
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            done += static_cast<std::size_t>(n);
        }
        bytes.resize(done);
    }
    ::close(fd);
    return bytes;
}

// An image of `bytes` bytes: a counting pattern, so that a lost or shifted byte shows.
std::string Image(std::size_t bytes)
{
    std::string image(bytes, '\0');
    for (std::size_t i = 0; i < bytes; ++i)
        image[i] = static_cast<char>(i * 7 + 1);
    return image;
}

// The structure block and information block of the cases' scripts: the first byte is $a, the
// checksum range the whole image with the checksum byte at its end.
const char* const Header = "StructDef\n$a 1 byte\n$b 2 bytes\nEndStruct\n"
                           "BeginInfoBlock\nImage 0 Thru EOF At EOF\nEndInfoBlock\n";

std::string SiblingPages(int pages)
{
    std::string script = Header;
    for (int i = 0; i < pages; ++i)
        script += "Page \"Page " + std::to_string(i) + "\"\n  EditNum $a , \"A\" , HEX\nEndPage\n";
    return script;
}

std::string LongLabel(std::size_t characters)
{
    std::string label;
    for (std::size_t i = 0; label.size() < characters; ++i)
        label += "Panel timing " + std::to_string(i) + " ";
    label.resize(characters);
    return std::string(Header) + "Page \"Label\"\n  EditNum $a , \"" + label + "\" , HEX\n" +
           "  EditNum $b , \"B\" , DEC\nEndPage\n";
}

std::string SmallScript(int pages)
{
    std::string script = Header;
    for (int i = 0; i < pages; ++i)
        script += "Page \"Page " + std::to_string(i) + "\"\n  EditNum $a , \"A\" , HEX\n  EditNum $b , \"B\" , DEC\n"
                  "  Title \"Settings\"\nEndPage\n";
    return script;
}

// A settings file that applies AppliedValue to the first byte of the image (the field
// `symbol` of `bytes` bytes that starts there, its other bytes 0), then names `unknown`
// symbols the script does not define.
struct Settings {
    // The field's bytes as the file sets them.
    std::string Values() const
    {
        std::string values(static_cast<std::size_t>(bytes), '\0');
        values[0] = static_cast<char>(AppliedValue);
        return values;
    }

    std::string Text() const
    {
        std::string text = "\nPAGE Page 0\n" + symbol;
        for (const char value : Values()) {
            char hex[8];
            std::snprintf(hex, sizeof hex, " %02X", static_cast<unsigned>(static_cast<std::uint8_t>(value)));
            text += hex;
        }
        text += "\n";
        for (int i = 0; i < unknown; ++i)
            text += "$Unknown" + std::to_string(i) + " 01\n";
        return text;
    }

    std::string symbol;
    int bytes = 1;
    int unknown = 0;
};

// The box of a batch run whose settings failed: the save is refused.
constexpr const char* RefusedSave = "Please appply the correct settings.";

// One batch run and what it must end with.
struct BatchCase {
    std::string image;
    std::string script;
    std::string settings;
    std::string output;
    std::string errors;              // where the run's standard error goes
    int status = 0;                  // the exit status expected
    std::size_t imageBytes = 0;
    std::string expected;            // the image it must save (status 0)
    std::string expectedBox;         // the box it must show, "" for none
};

// The wall-clock and processor seconds of one run.
struct Seconds {
    double wall = 0;
    double cpu = 0;
};

// How a run ended: the status it exited with, the signal that ended it, or the error that
// kept it from starting or from being waited for.
struct RunEnd {
    enum class Kind { Exited, Signalled, NotStarted, NotWaited };
    Kind kind = Kind::NotStarted;
    int value = 0;   // the exit status, the signal or the error number

    bool ExitedWith(int status) const { return kind == Kind::Exited && value == status; }
    std::string Describe() const
    {
        switch (kind) {
        case Kind::Exited:
            return "exited with " + std::to_string(value);
        case Kind::Signalled:
            return "was ended by signal " + std::to_string(value) + " (" + strsignal(value) + ")";
        case Kind::NotStarted:
            return std::string("could not be started (") + std::strerror(value) + ")";
        case Kind::NotWaited:
            return std::string("could not be waited for (") + std::strerror(value) + ")";
        }
        return {};
    }
};

// Runs the program with the arguments, its output sent to /dev/null and its standard error
// to the file `errors`, in the environment of a batch run without a user; how it ended.
// `cpu` gets the user and system time the program took.
RunEnd RunProgram(const std::vector<std::string>& arguments, const std::string& registry, const std::string& errors,
               double& cpu)
{
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.rfind("HOSTWIN_", 0) != 0 && entry.rfind("KIT_REGISTRY=", 0) != 0)
            environment.push_back(entry);
    }
    environment.push_back("HOSTWIN_DRIVER=null");
    environment.push_back("KIT_REGISTRY=" + registry);
    std::vector<char*> argv;
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& e : environment)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return {RunEnd::Kind::NotStarted, spawned};
    int status = 0;
    rusage usage{};
    while (wait4(child, &status, 0, &usage) < 0)
        if (errno != EINTR)
            return {RunEnd::Kind::NotWaited, errno};
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
    cpu = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    if (WIFEXITED(status))
        return {RunEnd::Kind::Exited, WEXITSTATUS(status)};
    return {RunEnd::Kind::Signalled, WTERMSIG(status)};
}

// Empty when a run of the case ended as it must: with its exit status and its boxes, and
// with the image it must save, or, when refused, with no output.
std::string CheckRun(const BatchCase& c, const RunEnd& end)
{
    std::string error;
    if (!end.ExitedWith(c.status))
        error = end.Describe() + "; it must exit with " + std::to_string(c.status);
    else if (const std::string boxes = bench_check::CheckBoxes(ReadFile(c.errors), c.expectedBox); !boxes.empty())
        error = boxes;
    else if (c.status == 0)
        error = bench_check::CompareSavedImage(ReadFile(c.output), c.expected);
    else if (fs::exists(c.output))
        error = "saved although it should have refused";
    return error.empty() ? error : "zul -s " + c.script + ": " + error;
}

class WholeRuns {
public:
    // The time of one batch run; an empty error when it ended as the case must (CheckRun).
    Seconds Run(const BatchCase& c, std::string& error) const
    {
        std::error_code ignored;
        fs::remove(c.output, ignored);
        Seconds seconds;
        const auto start = std::chrono::steady_clock::now();
        const RunEnd end = RunProgram({KIT_ZUL, "-s", c.image, c.script, c.settings, c.output},
                                      folder_.File("registry"), c.errors, seconds.cpu);
        seconds.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        error = CheckRun(c, end);
        return seconds;
    }

    BatchCase Make(const std::string& name, const std::string& script, std::size_t imageBytes,
                   const Settings& settings, int status) const
    {
        BatchCase c;
        c.image = folder_.File(name + ".dat");
        c.script = folder_.File(name + ".zsf");
        c.settings = folder_.File(name + ".ssf");
        c.output = folder_.File(name + "-out.dat");
        c.errors = folder_.File(name + ".err");
        c.status = status;
        c.imageBytes = imageBytes;
        // The settings' field starts at the image's first byte.
        if (status == 0)
            c.expected = bench_check::ImageAfterSettings(Image(imageBytes), {{0, settings.Values()}});
        else
            c.expectedBox = RefusedSave;
        WriteFile(c.image, Image(imageBytes));
        WriteFile(c.script, script);
        WriteFile(c.settings, settings.Text());
        return c;
    }

    const CaseFolder& Folder() const { return folder_; }

private:
    CaseFolder folder_;
};

using Side = std::function<Seconds(std::string&)>;

// Times `big` and `small` in turns, every iteration; reports big / small of their shortest
// runs as `ratio` with its goal.
void TimePair(benchmark::State& state, const std::string& ratio, double goal, const Side& big, const Side& small)
{
    Seconds bigBest{1e300, 1e300};
    Seconds smallBest{1e300, 1e300};
    auto keepBest = [](Seconds& best, const Seconds& run) {
        best.wall = std::min(best.wall, run.wall);
        best.cpu = std::min(best.cpu, run.cpu);
    };
    for (auto _ : state) {
        std::string error;
        keepBest(bigBest, big(error));
        if (error.empty())
            keepBest(smallBest, small(error));
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    state.counters[ratio] = bigBest.wall / smallBest.wall;
    state.counters["goal"] = goal;
    state.counters["big_s"] = bigBest.wall;
    state.counters["small_s"] = smallBest.wall;
    if (smallBest.cpu > 0)
        state.counters[ratio + "_cpu"] = bigBest.cpu / smallBest.cpu;
}

void BatchPair(benchmark::State& state, const char* ratio, double goal, const WholeRuns& runs, const BatchCase& big,
               const BatchCase& small)
{
    TimePair(
        state, ratio, goal, [&](std::string& error) { return runs.Run(big, error); },
        [&](std::string& error) { return runs.Run(small, error); });
}

constexpr std::size_t SmallImage = 64 * 1024;

void BM_pages_growth(benchmark::State& state)
{
    WholeRuns runs;
    const BatchCase big = runs.Make("pages100k", SiblingPages(100000), SmallImage, Settings("$a", 1), 0);
    const BatchCase small = runs.Make("pages25k", SiblingPages(25000), SmallImage, Settings("$a", 1), 0);
    BatchPair(state, "pages_growth", 4.6, runs, big, small);
}

void BM_lines_growth(benchmark::State& state)
{
    WholeRuns runs;
    constexpr std::size_t Image1MiB = 1u << 20;
    // The generated script's first field, $f0, is the image's first two bytes.
    const BatchCase big = runs.Make("lines1m", bench_script::MakeScript(1000000), Image1MiB, Settings("$f0", 2), 0);
    const BatchCase small = runs.Make("lines100k", bench_script::MakeScript(100000), Image1MiB, Settings("$f0", 2), 0);
    BatchPair(state, "lines_growth", 11, runs, big, small);
}

void BM_caption_growth(benchmark::State& state)
{
    WholeRuns runs;
    const BatchCase big = runs.Make("caption60k", LongLabel(60000), SmallImage, Settings("$a", 1), 0);
    const BatchCase small = runs.Make("caption15k", LongLabel(15000), SmallImage, Settings("$a", 1), 0);
    BatchPair(state, "caption_growth", 5.0, runs, big, small);
}

// Settings that fail are listed and saving is refused (exit status 6).
void BM_missing_growth(benchmark::State& state)
{
    WholeRuns runs;
    const BatchCase big = runs.Make("missing20k", SmallScript(20), SmallImage, Settings("$a", 1, 20000), 6);
    const BatchCase small = runs.Make("missing5k", SmallScript(20), SmallImage, Settings("$a", 1, 5000), 6);
    BatchPair(state, "missing_growth", 4.6, runs, big, small);
}

// The reference: the image read whole and written to a file beside it with fsync, renamed
// into place, as a save does; false when that failed. `bytes` gets what was read.
bool CopyWithFsync(const std::string& from, const std::string& to, std::string& bytes)
{
    bytes = ReadFile(from);
    const std::string temporary = to + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    const bool written = done == bytes.size() && ::fsync(fd) == 0;
    ::close(fd);
    return written && std::rename(temporary.c_str(), to.c_str()) == 0;
}

void BM_image_vs_copy(benchmark::State& state)
{
    WholeRuns runs;
    constexpr std::size_t Image16MiB = 16u << 20;
    const BatchCase batch = runs.Make("image16m", SmallScript(150), Image16MiB, Settings("$a", 1), 0);
    const std::string copy = runs.Folder().File("copy.dat");
    TimePair(
        state, "image_vs_copy", 3, [&](std::string& error) { return runs.Run(batch, error); },
        [&](std::string& error) {
            Seconds seconds;
            std::string bytes;
            const auto start = std::chrono::steady_clock::now();
            const auto cpuStart = std::clock();
            const bool copied = CopyWithFsync(batch.image, copy, bytes);
            seconds.cpu = double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
            seconds.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (!copied || bytes.size() != batch.imageBytes || ReadFile(copy) != bytes)
                error = "the copy of the image failed";
            return seconds;
        });
}

} // namespace

BENCHMARK(BM_pages_growth)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_lines_growth)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(4);
BENCHMARK(BM_caption_growth)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_missing_growth)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_image_vs_copy)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
