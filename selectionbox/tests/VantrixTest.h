#pragma once
// A fixture for the component's tests: a fresh temporary registry, the run time initialised
// for the test's thread, an empty window model, and regsvr run on the library.

#include "host/com/Apartment.h"
#include "host/win/Registry.h"
#include "host/win/WindowSystem.h"
#include "testsupport/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/wait.h>

class VantrixTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(temporary_.Path().empty());
        folder_ = temporary_.Path();
        registry_ = folder_ / "registry";
        setenv("KIT_REGISTRY", registry_.c_str(), 1);
        ResetRegistry();
        Windows().Reset();
        ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    }
    void TearDown() override
    {
        CoUninitialize();
        Windows().Reset();
        ResetRegistry();
        unsetenv("KIT_REGISTRY");
    }

    // Runs regsvr (flag "" or "-u") on `library` with the test's registry; its exit status.
    static int Regsvr(const char* flag, const std::string& library = KIT_VANTRIX_LIBRARY)
    {
        const std::string command =
            std::string("'") + KIT_REGSVR + "' " + flag + " '" + library + "' >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    testsupport::TemporaryFolder temporary_{"vantrix-test"};

protected:
    std::filesystem::path folder_;
    std::filesystem::path registry_;
};
