#pragma once
// The shipped platform as the Multiple Mode page leaves it before a report: its context
// filled from the page's first choices and the engine initialised; and a temporary current
// folder for the report files.

#include "bandwidth/PlatformDataLoad.h"
#include "bandwidth/engine/KivDriver.h"
#include "host/win/Launcher.h"
#include "host/win/MessageBox.h"
#include "testsupport/FileBytes.h"
#include "testsupport/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>

using testsupport::ReadFile;

// The shipped platform data with the page's choices: Windows 7, 800 MHz single channel,
// graphics clock 200 MHz, display core clock 400 MHz, the given colour depth.
class ShippedPlatform {
public:
    explicit ShippedPlatform(int bitsPerPixel = 32)
    {
        ScopedMessageBoxAnswerer quiet([](const MessageBoxRecord&) { return IDOK; });
        const std::string text = ReadFile(std::string(KIT_SOURCE_DIR) + "/bandwidth/VymData.txt");
        EXPECT_TRUE(ParsePlatformData(list_, text));
        platform_ = list_.GetPlatform(0);
        BW_CONTEXT& c = *platform_->GetContext();
        BW_PLATFORM_PARAMETERS& p = *c.pPlatformParameters;
        p.iOsIndex = 2;
        p.iCoreClock = 200;
        p.iPixelClockPipeA = 400;
        p.iPixelClockPipeB = 400;
        p.iMemFrequency = 800;
        p.iMemChannels = 1;
        SetBitsPerPixel(bitsPerPixel);
        KivDriver().Initialize(&c);
    }

    void SetBitsPerPixel(int bits)
    {
        BW_DISPLAY_PARAMETERS& d = *platform_->GetContext()->pDisplayParameters;
        d.pModePlaneA->iBpp = d.pModePlaneB->iBpp = d.pModePlaneC->iBpp =
            static_cast<std::uint32_t>(bits);
    }
    // Makes the platform another id (also outside the ids that have reports).
    void SetId(int id) { platform_->Set(id, 0, platform_->GetName()); }

    const PlatformList& List() const { return list_; }
    PlatformInfo& Platform() { return *platform_; }
    BW_PLATFORM_PARAMETERS& Parameters() { return *platform_->GetContext()->pPlatformParameters; }

private:
    PlatformList list_;
    PlatformInfo* platform_ = nullptr;
};

// Runs a test in a new temporary current folder, removed afterwards.
class InTemporaryFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        current_.emplace("kit_report_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        folder_ = current_->Path();
    }
    void TearDown() override { current_.reset(); }

    std::filesystem::path folder_;

private:
    std::optional<testsupport::CurrentTemporaryFolder> current_;
};
