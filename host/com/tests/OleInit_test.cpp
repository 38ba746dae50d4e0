/*
 * AfxOleInit on a fresh thread joins the single-threaded apartment and returns true. On a thread
 * already in the multithreaded apartment it returns false. Each thread calls CoUninitialize once
 * to undo its own start.
 */
#include "host/com/Apartment.h"
#include "host/com/OleInit.h"

#include <gtest/gtest.h>

#include <thread>

namespace {
TEST(OleInit, JoinsTheSingleThreadedApartmentAndRefusesAThreadInTheOtherModel)
{
    BOOL joined = FALSE;
    bool initialised = false;
    std::thread([&] {
        joined = AfxOleInit();
        initialised = IsComInitialized();
        CoUninitialize();
    }).join();
    EXPECT_TRUE(joined);
    EXPECT_TRUE(initialised);

    BOOL refused = TRUE;
    std::thread([&] {
        CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        refused = AfxOleInit();
        CoUninitialize();
    }).join();
    EXPECT_FALSE(refused);
}
} // namespace
