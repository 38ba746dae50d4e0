#pragma once
// Runs the praxotek binary as a child process in a fresh temporary folder on a simulated PC
// configured by a settings text, and keeps what it left: exit code, standard output and
// error, the log and the text screen at the end (the simulator's screen dump).

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

struct ProgramRun {
    int exit_code = -1;
    std::string out;
    std::string err;     // standard error without the backend's line
    std::string backend; // the line with which the program names its backend, if any
    std::string log;     // PRAXOTEK.LOG, empty when none was written
    bool log_written = false;
    std::string screen;  // the 32 KiB text screen, empty when it was not dumped

    // The attribute of every cell when they are all the same, else -1.
    int uniform_attribute() const
    {
        if (screen.size() < 2)
            return -1;
        const unsigned char first = static_cast<unsigned char>(screen[1]);
        for (std::size_t i = 1; i < screen.size(); i += 2)
            if (static_cast<unsigned char>(screen[i]) != first)
                return -1;
        return first;
    }
};

inline std::string read_whole_file(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The argument vector of a praxotek run for execv (the program's path and `args`), valid
// while the object lives.
class ProgramArguments {
public:
    explicit ProgramArguments(const std::vector<std::string>& args) : words_{KIT_PRAXOTEK}
    {
        words_.insert(words_.end(), args.begin(), args.end());
        for (std::string& w : words_)
            pointers_.push_back(w.data());
        pointers_.push_back(nullptr);
    }
    ProgramArguments(const ProgramArguments&) = delete;
    ProgramArguments& operator=(const ProgramArguments&) = delete;

    char* const* argv() const { return pointers_.data(); }

private:
    std::vector<std::string> words_;
    std::vector<char*> pointers_;
};

class ProgramFolder {
public:
    ProgramFolder()
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = std::filesystem::path(::testing::TempDir()) /
                (std::string("praxotek_") + info->test_suite_name() + "_" + info->name());
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ProgramFolder() { std::filesystem::remove_all(path_); }

    const std::filesystem::path& path() const { return path_; }
    // An environment variable that the next runs set (PRAXOTEK_BACKEND and the like).
    void set_environment(const std::string& name, const std::string& value) { environment_.emplace_back(name, value); }
    // Ends a run that takes longer than `seconds` (SIGALRM; its exit code stays -1), so that a
    // run that would hang fails instead of hanging the tests. 0: no limit.
    void set_time_limit(unsigned seconds) { time_limit_ = seconds; }
    // Makes every write to a regular file past `bytes` fail (EFBIG), as a full disk does,
    // for the next runs (their standard output and error files included). 0: no limit.
    void set_file_size_limit(rlim_t bytes) { file_size_limit_ = bytes; }
    std::filesystem::path file(const char* name) const { return path_ / name; }
    void write(const char* name, const std::string& text) const
    {
        std::ofstream(file(name), std::ios::binary) << text;
    }

    // Runs praxotek with `args` in this folder on a PC set up by `settings` (host/sim keys;
    // the screen dump is added).
    ProgramRun run(const std::vector<std::string>& args, const std::string& settings = "") const
    {
        const std::filesystem::path sim = file("pc.sim");
        std::filesystem::remove(file("screen.bin"));
        std::ofstream(sim, std::ios::binary) << settings << "\nscreen.dump = " << file("screen.bin").string() << "\n";
        return run_configured_by(args, sim);
    }

    // Runs praxotek with `args` in this folder, PRAXOTEK_SIM naming `sim` as it stands.
    ProgramRun run_configured_by(const std::vector<std::string>& args, const std::filesystem::path& sim) const
    {
        return finish(start(args, sim));
    }

    // A run started and not yet waited for.
    struct started_run {
        pid_t child = -1;
        std::filesystem::path out;
        std::filesystem::path err;
    };
    // Starts praxotek with `args` in this folder, PRAXOTEK_SIM naming `sim`; its standard
    // output and error go to `tag` + "stdout.txt" and "stderr.txt". With a `gate` (a pipe)
    // the run waits before it begins until every write end of the pipe is closed, so that
    // runs started one after the other begin at once.
    started_run start(const std::vector<std::string>& args, const std::filesystem::path& sim,
                      const std::string& tag = "", const int* gate = nullptr) const
    {
        started_run started{-1, file((tag + "stdout.txt").c_str()), file((tag + "stderr.txt").c_str())};
        const ProgramArguments argv(args);
        started.child = fork();
        if (started.child == 0) {
            if (chdir(path_.c_str()) != 0)
                _exit(120);
            setenv("PRAXOTEK_SIM", sim.c_str(), 1);
            for (const auto& [name, value] : environment_)
                setenv(name.c_str(), value.c_str(), 1);
            const int o = open(started.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int e = open(started.err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (o < 0 || e < 0 || dup2(o, 1) < 0 || dup2(e, 2) < 0)
                _exit(121);
            const int in = open("/dev/null", O_RDONLY);
            if (in >= 0)
                dup2(in, 0);
            if (time_limit_ != 0)
                alarm(time_limit_);  // kept across execv
            if (file_size_limit_ != 0) {
                std::signal(SIGXFSZ, SIG_IGN);  // the write fails instead of ending the program
                const rlimit limit{file_size_limit_, file_size_limit_};
                setrlimit(RLIMIT_FSIZE, &limit);
            }
            if (gate) {
                close(gate[1]);
                char byte;
                while (read(gate[0], &byte, 1) < 0 && errno == EINTR) {
                }
                close(gate[0]);
            }
            execv(argv.argv()[0], argv.argv());
            _exit(122);
        }
        return started;
    }

    // Waits for a started run and keeps what it left.
    ProgramRun finish(const started_run& started) const
    {
        ProgramRun result;
        int status = 0;
        if (started.child > 0 && waitpid(started.child, &status, 0) == started.child && WIFEXITED(status))
            result.exit_code = WEXITSTATUS(status);
        result.out = read_whole_file(started.out);
        result.err = read_whole_file(started.err);
        if (result.err.rfind("praxotek: running on ", 0) == 0) {
            const std::size_t end = result.err.find('\n');
            result.backend = result.err.substr(0, end);
            result.err.erase(0, end == std::string::npos ? end : end + 1);
        }
        result.log_written = std::filesystem::exists(file("PRAXOTEK.LOG"));
        if (result.log_written)
            result.log = read_whole_file(file("PRAXOTEK.LOG"));
        const std::filesystem::path screen = file("screen.bin");
        if (std::filesystem::exists(screen))
            result.screen = read_whole_file(screen);
        return result;
    }

private:
    std::filesystem::path path_;
    std::vector<std::pair<std::string, std::string>> environment_;
    unsigned time_limit_ = 0;
    rlim_t file_size_limit_ = 0;
};

inline bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
