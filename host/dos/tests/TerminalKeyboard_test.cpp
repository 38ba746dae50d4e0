// The keyboard of a person at a terminal gives the terminal its settings back however the
// program ends: the keyboard going, the abort that runs no destructor, an ending signal.

#include "host/dos/Exit.h"
#include "host/dos/TerminalKeyboard.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace {

// A pseudo-terminal whose far side stands for the person's terminal.
class TerminalKeyboard : public ::testing::Test {
protected:
    void SetUp() override
    {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(master_, 0);
        ASSERT_EQ(grantpt(master_), 0);
        ASSERT_EQ(unlockpt(master_), 0);
        terminal_ = open(ptsname(master_), O_RDWR | O_NOCTTY);
        ASSERT_GE(terminal_, 0);
        ASSERT_TRUE(line_mode());
    }
    void TearDown() override
    {
        if (terminal_ >= 0)
            close(terminal_);
        if (master_ >= 0)
            close(master_);
    }
    bool line_mode() const
    {
        termios now{};
        return tcgetattr(terminal_, &now) == 0 && (now.c_lflag & ICANON) && (now.c_lflag & ECHO);
    }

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
