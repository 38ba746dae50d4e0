#pragma once
// Starting other programs: a program with an argument vector (never through a shell), and
// showing a finished document to the user with the desktop's opener. Tests install a
// launcher that records the calls in place of starting anything.

#include <functional>
#include <string>
#include <vector>

// Starts a program; returns true when it was started. argv[0] names the program.
using ProgramLauncher = std::function<bool(const std::vector<std::string>& argv)>;

// Starts argv[0] (searched on PATH when it holds no slash) with argv as its arguments and
// does not wait for it; the program is not left as a child of this process. False when
// argv is empty or the program cannot be found or started. With a launcher installed, the
// call goes to it instead.
bool StartProgram(const std::vector<std::string>& argv);

// Opens a document for the user: the desktop's opener ("xdg-open") with the path; when no
// opener can be started, the path is printed on standard output. A relative path is passed
// as "./path", so that no name is taken for an option of the opener.
void ShowDocument(const std::string& path);

// The name of the desktop's opener.
constexpr const char* DocumentOpener = "xdg-open";

// Installs a launcher for the calls to come and keeps a record of each argument vector;
// the scope restores the previous launcher.
class ScopedProgramLauncher {
public:
    explicit ScopedProgramLauncher(ProgramLauncher launcher = [](const auto&) { return true; });
    ~ScopedProgramLauncher();
    ScopedProgramLauncher(const ScopedProgramLauncher&) = delete;
    ScopedProgramLauncher& operator=(const ScopedProgramLauncher&) = delete;

    const std::vector<std::vector<std::string>>& Calls() const { return calls_; }

private:
    friend bool StartProgram(const std::vector<std::string>& argv);
    ProgramLauncher launcher_;
    std::vector<std::vector<std::string>> calls_;
    ScopedProgramLauncher* previous_;
};
