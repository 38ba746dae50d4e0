// The keyboard of a person at a terminal gives the terminal its settings back however the
// program ends: the keyboard going, the abort that runs no destructor, an ending signal.

#include "host/dos/Exit.h"
#include "host/dos/TerminalKeyboard.h"
#include "testsupport/PseudoTerminal.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

#include <unistd.h>

namespace {

// A pseudo-terminal whose far side stands for the person's terminal.
class TerminalKeyboard : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pty_.opened());
        master_ = pty_.master();
        terminal_ = pty_.terminal();
        ASSERT_TRUE(line_mode());
    }
    bool line_mode() const { return pty_.line_mode(); }

    PseudoTerminal pty_;
    int master_ = -1;
    int terminal_ = -1;
};

TEST_F(TerminalKeyboard, KeysOneAtATimeWithoutEchoUntilTheKeyboardGoes)
{
    {
        dos::terminal_keyboard keys(terminal_);
        EXPECT_FALSE(keys.key_available());
        EXPECT_FALSE(line_mode());
        ASSERT_EQ(write(master_, "y", 1), 1);
        EXPECT_EQ(keys.read_key(), 'y') << "no line end needed";
    }
    EXPECT_TRUE(line_mode());
}

TEST_F(TerminalKeyboard, AbortGivesTheTerminalItsSettingsBack)
{
    EXPECT_EXIT(
        {
            dos::terminal_keyboard keys(terminal_);
            keys.key_available();
            if (line_mode())
                std::_Exit(1);
            dos::abort_program_now();
        },
        ::testing::ExitedWithCode(dos::abort_exit_code), "");
    EXPECT_TRUE(line_mode());
}

TEST_F(TerminalKeyboard, EndingSignalGivesTheTerminalItsSettingsBack)
{
    for (int number : {SIGTERM, SIGINT, SIGHUP}) {
        EXPECT_EXIT(
            {
                std::signal(number, SIG_DFL);
                dos::terminal_keyboard keys(terminal_);
                keys.key_available();
                if (line_mode())
                    std::_Exit(1);
                std::raise(number);
                std::_Exit(2);
            },
            ::testing::KilledBySignal(number), "")
            << number;
        EXPECT_TRUE(line_mode()) << number;
    }
}

}  // namespace
