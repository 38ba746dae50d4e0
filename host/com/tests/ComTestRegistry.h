#pragma once
// A fixture that points the registry at a fresh temporary file and initialises the run time
// for the test's thread.

#include "host/com/Apartment.h"
#include "host/win/Registry.h"
#include "testsupport/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

class ComTestRegistry : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(temporary_.Path().empty());
        folder_ = temporary_.Path();
        registry_ = folder_ / "registry";
        setenv("KIT_REGISTRY", registry_.c_str(), 1);
        ResetRegistry();
        // S_FALSE once a loaded component has initialised this thread for itself.
        ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    }
    void TearDown() override
    {
        CoUninitialize();
        ResetRegistry();
        unsetenv("KIT_REGISTRY");
    }

private:
    testsupport::TemporaryFolder temporary_{"com-test"};

protected:
    std::filesystem::path folder_;
    std::filesystem::path registry_;
};
