#pragma once
// The user of the window targets: every message box takes its default button and every
// modal loop ends at once with its cancel result. The boxes are said on standard error only
// when FUZZ_SHOW_BOXES is set (to see why an input was refused).
//
// A box that a handler shows for something that is no error of the program's own (vym's
// start-up handler and the form library catch every other exception into such a box) fails
// the input: it stands for a fault that threw, which the box would otherwise hide.

#include "host/win/MessageBox.h"
#include "host/win/UserAnswerer.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace fuzz {

// The texts of the boxes that stand for an exception nobody expected.
inline bool TellsOfUnexpectedException(std::string_view text)
{
    for (std::string_view unexpected : {"An unknown error has occurred", "Unknown exception"})
        if (text == unexpected)
            return true;
    return false;
}

class SilentUser : public UserAnswerer {
public:
    std::optional<int> AnswerMessageBox(const MessageBoxRecord& box) override
    {
        if (std::getenv("FUZZ_SHOW_BOXES"))
            std::fprintf(stderr, "[%s] %s\n", box.caption.c_str(), box.text.c_str());
        if (TellsOfUnexpectedException(box.text)) {
            std::fprintf(stderr, "fuzz: the box [%s] \"%s\" hides an exception that no handler expected\n",
                         box.caption.c_str(), box.text.c_str());
            std::abort();
        }
        return MessageBoxDefaultAnswer(box.style);
    }
    bool PlayStep(HWND) override { return false; }
};

} // namespace fuzz
