#pragma once
// The user of the window targets: every message box takes its default button and every
// modal loop ends at once with its cancel result. The boxes are said on standard error only
// when FUZZ_SHOW_BOXES is set (to see why an input was refused).

#include "host/win/MessageBox.h"
#include "host/win/UserAnswerer.h"

#include <cstdio>
#include <cstdlib>

namespace fuzz {

class SilentUser : public UserAnswerer {
public:
    std::optional<int> AnswerMessageBox(const MessageBoxRecord& box) override
    {
        if (std::getenv("FUZZ_SHOW_BOXES"))
            std::fprintf(stderr, "[%s] %s\n", box.caption.c_str(), box.text.c_str());
        return MessageBoxDefaultAnswer(box.style);
    }
    bool PlayStep(HWND) override { return false; }
};

} // namespace fuzz
