#pragma once
// The user that is not there. Whenever the program waits for the user (a message box, a
// modal loop), the window model asks the innermost installed answerer: tests install one
// that plays the user's steps; programs run headless read one from a step file
// (StepAnswerer). With none, a box answers with its default button and a modal loop under
// the null driver ends at once with its cancel result, each saying so on standard error.

#include "host/win/MessageBoxRecord.h"
#include "host/win/WinTypes.h"

#include <optional>

class UserAnswerer {
public:
    virtual ~UserAnswerer() = default;
    // The answer to a box (one of the ID* answers), or nothing to leave it to its default
    // button.
    virtual std::optional<int> AnswerMessageBox(const MessageBoxRecord& box) = 0;
    // Called after every box with the answer it got.
    virtual void MessageBoxShown(const MessageBoxRecord&) {}
    // Plays the user's next step while the modal loop of `modal` runs; false when there is
    // no further step (the loop then ends with its cancel result).
    virtual bool PlayStep(HWND modal) = 0;
};

// Installs an answerer for as long as the scope lasts.
class ScopedUserAnswerer {
public:
    explicit ScopedUserAnswerer(UserAnswerer& answerer);
    ~ScopedUserAnswerer();
    ScopedUserAnswerer(const ScopedUserAnswerer&) = delete;
    ScopedUserAnswerer& operator=(const ScopedUserAnswerer&) = delete;

private:
    UserAnswerer& answerer_;
};
