/*
 * Checks host/dos helpers that need no hardware: the byte and word views of real-mode registers,
 * the error raised when no backend is installed, the asctime text of a date, and how the running
 * program's file is found.
 */
#include "host/dos/Dos.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

TEST(RealModeRegisters, ByteAndWordViewsShareTheDwords) {
    dos::rm_registers r;
    r.eax = 0x12345678;
    // Setting AH and AL replaces only bits 8-15 and 0-7, so 0x12345678 becomes 0x12344F02 and the
    // upper word stays.
    r.set_ah(0x4F);
    r.set_al(0x02);
    EXPECT_EQ(r.eax, 0x12344F02u);
    EXPECT_EQ(r.ax(), 0x4F02);
    r.set_bx(0x4114);
    EXPECT_EQ(r.bh(), 0x41);
    EXPECT_EQ(r.bl(), 0x14);
    r.set_carry(true);
    EXPECT_TRUE(r.carry());
    r.set_carry(false);
    EXPECT_EQ(r.flags, 0);
    // Segment 0x2000 times 16 plus offset 0x0010 gives 0x20010.
    EXPECT_EQ(dos::real_mode_linear(0x2000, 0x0010), 0x20010u);
}

TEST(Backend, WithoutBackendAccessesThrowInsteadOfCrashing) {
    auto previous = dos::install_backend(nullptr);
    EXPECT_FALSE(dos::backend_installed());
    EXPECT_THROW(dos::peek8(0), std::logic_error);
    // The previous backend is put back so that later tests still have one.
    dos::install_backend(std::move(previous));
}

TEST(Clock, AsctimeFormIsTheRunTimesOne) {
    char text[26];
    // The last field is the weekday counted from Sunday (2 gives Tue). The seventh field does not
    // appear in the text, and a one-digit day is padded with a space.
    dos::format_asctime(dos::date_time{2024, 1, 2, 9, 5, 7, 0, 2}, text);
    EXPECT_STREQ(text, "Tue Jan  2 09:05:07 2024\n");
    dos::format_asctime(dos::date_time{1999, 12, 31, 23, 59, 59, 99, 5}, text);
    EXPECT_STREQ(text, "Fri Dec 31 23:59:59 1999\n");
}

// However the program was started (found through PATH, by a relative path, with no name),
// its own file is the one running: the test program itself.
TEST(ProgramFile, IsTheRunningProgramsFullPathWhateverArgv0Says) {
    const std::filesystem::path running = std::filesystem::canonical("/proc/self/exe");
    for (const char* argv0 : {"praxotek", "./bin/praxotek", "C:\\TOOLS\\PRAXOTEK.EXE", static_cast<const char*>(nullptr)}) {
        SCOPED_TRACE(argv0 != nullptr ? argv0 : "(null)");
        const std::filesystem::path file = dos::program_file(argv0);
        EXPECT_TRUE(file.is_absolute());
        EXPECT_EQ(std::filesystem::canonical(file), running);
        EXPECT_EQ(file.filename(), "hostdos_tests");
    }
}
