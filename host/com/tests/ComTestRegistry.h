#pragma once
// A fixture that points the registry at a fresh temporary file and initialises the run time
// for the test's thread.

#include "host/com/Apartment.h"
#include "host/win/Registry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

class ComTestRegistry : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "com-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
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
        std::filesystem::remove_all(folder_);
    }

    std::filesystem::path folder_;
    std::filesystem::path registry_;
};
