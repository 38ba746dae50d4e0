#include "host/dos/Dos.h"

#include <gtest/gtest.h>

#include <stdexcept>

TEST(RealModeRegisters, ByteAndWordViewsShareTheDwords) {
    dos::rm_registers r;
    r.eax = 0x12345678;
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
    EXPECT_EQ(dos::real_mode_linear(0x2000, 0x0010), 0x20010u);
}

TEST(Backend, WithoutBackendAccessesThrowInsteadOfCrashing) {
    auto previous = dos::install_backend(nullptr);
    EXPECT_FALSE(dos::backend_installed());
    EXPECT_THROW(dos::peek8(0), std::logic_error);
    dos::install_backend(std::move(previous));
}

TEST(Clock, AsctimeFormIsTheRunTimesOne) {
    char text[26];
    dos::format_asctime(dos::date_time{2024, 1, 2, 9, 5, 7, 0, 2}, text);
    EXPECT_STREQ(text, "Tue Jan  2 09:05:07 2024\n");
    dos::format_asctime(dos::date_time{1999, 12, 31, 23, 59, 59, 99, 5}, text);
    EXPECT_STREQ(text, "Fri Dec 31 23:59:59 1999\n");
}
