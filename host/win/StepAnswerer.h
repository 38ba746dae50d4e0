#pragma once
// An answerer that plays the user's steps from a small step language (host/win/README.md
// describes it). Tests build one from text; a program run headless reads one from the file
// that the environment variable HOSTWIN_STEPS names.
//
// Steps run in order, one each time a modal loop asks for the user's next step; an
// "answer" step answers the next message box instead. A step that fails (no such window,
// a text that differs, a box where none was expected) is recorded and said on standard
// error; playing stops there, so every modal loop after it ends with its cancel result.
// The step-file answerer ends the process with status 3 at a failed step, and at exit when
// steps were left unplayed.

#include "host/win/MessageBoxRecord.h"
#include "host/win/UserAnswerer.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class StepAnswerer : public UserAnswerer {
public:
    static constexpr const char* kEnvironmentVariable = "HOSTWIN_STEPS";
    static constexpr int kFailureStatus = 3;
    // The largest step file read (a regular file only, opened without blocking).
    static constexpr std::size_t kMaxFileSize = std::size_t(1) << 20;

    // Throws std::invalid_argument naming the source and line of a step it cannot read.
    explicit StepAnswerer(std::string_view steps, std::string source = "steps");
    // Throws std::runtime_error naming the file when it cannot be read: also a folder, a FIFO,
    // a device or a file larger than kMaxFileSize.
    static std::unique_ptr<StepAnswerer> FromFile(const std::string& path);
    // The step-file answerer: a file that cannot be read or parsed ends the process.
    static std::unique_ptr<StepAnswerer> FromFileOrExit(const char* path);
    ~StepAnswerer() override;

    std::optional<int> AnswerMessageBox(const MessageBoxRecord& box) override;
    void MessageBoxShown(const MessageBoxRecord& box) override { boxes_.push_back(box); }
    bool PlayStep(HWND modal) override;

    const std::vector<std::string>& Failures() const { return failures_; }
    std::size_t Remaining() const { return steps_.size() - next_; }
    const std::vector<MessageBoxRecord>& Boxes() const { return boxes_; }
    void SetExitOnFailure(bool exit) { exitOnFailure_ = exit; }

private:
    struct StepVerb;
    struct Step {
        std::string verb;
        std::vector<std::string> words; // arguments; quoted texts keep a leading '"'
        int line = 0;
        const StepVerb* kind = nullptr; // the verb's row (every step read has one)
    };
    // A verb's check of a step's words: null when they fit, else what they lack.
    using WordsCheck = const char* (*)(const std::vector<std::string>& words);
    // A verb's handler plays one step of it, `modal` being the running modal loop's window;
    // false when the step failed (the handler said why through Fail).
    using StepHandler = bool (StepAnswerer::*)(const Step& step, HWND modal);
    struct StepVerb {
        std::string_view verb;
        WordsCheck check;
        StepHandler play;
        bool onFoundWindow; // the step acts on the window found last, which must still exist
    };
    // The verbs of the step language, one row each.
    static std::span<const StepVerb> StepVerbs();
    static const StepVerb* FindVerb(std::string_view verb);

    static Step Parse(std::string_view line, int number, const std::string& source);
    void Fail(const Step& step, const std::string& what);
    // Plays the step through its verb's handler.
    bool Play(const Step& step, HWND modal);
    HWND FindWindow(const Step& step, HWND modal);
    // Whether the window found last still exists; a failure of the step when not.
    bool FoundWindowLives(const Step& step);
    bool PlayAnswer(const Step& step, HWND modal);
    bool PlayEnd(const Step& step, HWND modal);
    bool PlayWait(const Step& step, HWND modal);
    bool PlayDialog(const Step& step, HWND modal);
    bool PlayFind(const Step& step, HWND modal);
    bool PlayKey(const Step& step, HWND modal);
    bool PlayMenuOrToolBar(const Step& step, HWND modal);
    bool PlayCommand(const Step& step, HWND modal);
    bool PlayExpect(const Step& step, HWND modal);
    bool PlayExpectItem(const Step& step, HWND modal);
    bool PlayExpectWindow(const Step& step);
    bool PlayMouse(const Step& step, HWND modal);
    bool PlayText(const Step& step, HWND modal);
    bool PlayPick(const Step& step, HWND modal);
    static void CheckAtExit();

    std::string source_;
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    HWND found_ = nullptr;
    HWND lastModal_ = nullptr;
    bool failed_ = false;
    bool exitOnFailure_ = false;
    std::vector<std::string> failures_;
    std::vector<MessageBoxRecord> boxes_;
};
