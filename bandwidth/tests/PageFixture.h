#pragma once
// Driving the calculator's pages through the window model: a user who plays C++ steps (one
// each time a dialog waits for the user) and answers every message box with OK, keeping a
// record of the boxes; the three pages in their sheet as the program builds them; and
// platform data texts beside the shipped one.

#include "ReportFixture.h"

#include "bandwidth/About.h"
#include "bandwidth/MultiMode.h"
#include "bandwidth/SingleMode.h"
#include "bandwidth/VymResource.h"

#include "host/win/ComboBox.h"
#include "host/win/PropertySheet.h"
#include "host/win/UserAnswerer.h"
#include "host/win/UserInput.h"
#include "host/win/WindowApi.h"
#include "host/win/WindowSystem.h"

#include <deque>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

class Playbook : public UserAnswerer {
public:
    using Step = std::function<void(HWND modal)>;

    Playbook& Then(Step step)
    {
        steps_.push_back(std::move(step));
        return *this;
    }
    std::optional<int> AnswerMessageBox(const MessageBoxRecord&) override { return IDOK; }
    void MessageBoxShown(const MessageBoxRecord& box) override { boxes.push_back(box); }
    bool PlayStep(HWND modal) override
    {
        if (steps_.empty())
            return false;
        Step step = std::move(steps_.front());
        steps_.pop_front();
        step(modal);
        return true;
    }
    bool Done() const { return steps_.empty(); }

    std::vector<MessageBoxRecord> boxes;

private:
    std::deque<Step> steps_;
};

// The texts of a drop-down list's items.
inline std::vector<std::string> Items(HWND list)
{
    std::vector<std::string> items;
    const int count = static_cast<int>(SendMessage(list, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        char text[256] = {};
        SendMessage(list, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        items.push_back(text);
    }
    return items;
}

inline std::string TextOf(HWND window)
{
    char text[1024] = {};
    GetWindowText(window, text, sizeof text);
    return text;
}

inline bool Shown(HWND window) { return (GetWindowLong(window, GWL_STYLE) & WS_VISIBLE) != 0; }

// Picks the item of that text as the user would; fails the test when it is not there.
inline void Pick(HWND list, const char* text)
{
    const int index = static_cast<int>(SendMessage(list, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                   reinterpret_cast<LPARAM>(text)));
    ASSERT_GE(index, 0) << text;
    ASSERT_TRUE(UserPickItem(list, index));
}

// Platform id 7 (clock filters), with memory 400, 533 and 667, clocks 133 to 400 each
// allowing display clocks 133, 200 and 320, isochronous time slots, and no display list.
inline const char* kFilteredPlatformData = R"(title "T"; version "1";
"Seven" : 7 : 0 {
  ui {
    osSupport = "XP" : 0, "Vista" : 1;
    memFreq = "400 MHz" : 400, "533 MHz" : 533, "667 MHz" : 667;
    gfxSpeed = "Fixed" : 100;
    isochSlot = "10" : 10, "18" : 18;
    color = "16" : 16, "32" : 32;
    clocks = "133 MHz" : 133 { "133" : 133, "200" : 200, "320" : 320 };
    clocks = "166 MHz" : 166 { "133" : 133, "200" : 200, "320" : 320 };
    clocks = "200 MHz" : 200 { "133" : 133, "200" : 200, "320" : 320 };
    clocks = "250 MHz" : 250 { "133" : 133, "200" : 200, "320" : 320 };
    clocks = "400 MHz" : 400 { "133" : 133, "200" : 200, "320" : 320 };
  }
}
"Nine" : 9 : 0 {
  ui {
    memFreq = "533 MHz" : 533, "800 MHz" : 800;
    clocks = "267 MHz" : 267 { "200" : 200 };
    clocks = "320 MHz" : 320 { "200" : 200 };
  }
}
"Three" : 3 : 0 {
  ui {
    memFreq = "400 MHz" : 400;
  }
}
)";

// Platforms 4, 5, 6 and 11 with four operating systems and a graphics clock list, and
// platform 10 with neither: the operating-system index and the video flags that both pages
// derive from the platform id and the operating system.
inline const char* kOsPlatformData = R"(title "T"; version "1";
"Four" : 4 : 0 {
  ui { osSupport = "XP" : 0, "Vista" : 1, "7" : 2, "Other" : 3; gfxSpeed = "200" : 200; color = "32" : 32; }
}
"Five" : 5 : 0 {
  ui { osSupport = "XP" : 0, "Vista" : 1, "7" : 2, "Other" : 3; gfxSpeed = "200" : 200; color = "32" : 32; }
}
"Six" : 6 : 0 {
  ui { osSupport = "XP" : 0, "Vista" : 1, "7" : 2, "Other" : 3; gfxSpeed = "200" : 200; color = "32" : 32; }
}
"Eleven" : 11 : 0 {
  ui { osSupport = "XP" : 0, "Vista" : 1, "7" : 2, "Other" : 3; gfxSpeed = "200" : 200; color = "32" : 32; }
}
"Ten" : 10 : 0 {
  ui { color = "32" : 32; }
}
)";

inline PlatformInfo* PlatformNamed(const PlatformList& platforms, const std::string& name)
{
    for (std::size_t i = 0; i < platforms.Count(); ++i)
        if (platforms.GetPlatform(i)->GetName() == name)
            return platforms.GetPlatform(i);
    ADD_FAILURE() << "no platform " << name;
    return nullptr;
}

// What a page's calculation left in a platform's context of the operating system and video.
struct OsAndVideo {
    std::int32_t osIndex;
    std::uint32_t osFlags; // both unnamed flags, equal
    bool overlay;
    bool sprite;
    bool operator==(const OsAndVideo&) const = default;
};
inline std::ostream& operator<<(std::ostream& out, const OsAndVideo& v)
{
    return out << "os " << v.osIndex << ", flags " << v.osFlags << ", overlay " << v.overlay << ", sprite "
               << v.sprite;
}
inline OsAndVideo OsAndVideoOf(const BW_CONTEXT& context)
{
    const BW_VIDEO_PARAMETERS& video = *context.pVideoParameters;
    EXPECT_EQ(video.bOsFlag1, video.bOsFlag2);
    return OsAndVideo{context.pPlatformParameters->iOsIndex, video.bOsFlag1,
                      (video.iVideoControl & BW_VIDEO_OVERLAY) != 0, (video.iVideoControl & BW_VIDEO_SPRITE) != 0};
}

// The sheet as start-up builds it, over a platform list.
class VymSheetTest : public InTemporaryFolder {
protected:
    void SetUp() override
    {
        InTemporaryFolder::SetUp();
        Windows().Reset();
        ScopedMessageBoxAnswerer quiet([](const MessageBoxRecord&) { return IDOK; });
        ASSERT_TRUE(ParsePlatformData(shipped_, ReadFile(std::string(KIT_SOURCE_DIR) + "/bandwidth/VymData.txt")));
        ASSERT_TRUE(ParsePlatformData(filtered_, kFilteredPlatformData));
        ASSERT_TRUE(ParsePlatformData(systems_, kOsPlatformData));
    }
    void TearDown() override
    {
        Windows().Reset();
        InTemporaryFolder::TearDown();
    }

    // Runs the sheet over the list with the steps (the last one should close the sheet).
    int Run(PlatformList& platforms, Playbook& user)
    {
        multi.SetPlatformList(&platforms);
        single.SetPlatformList(&platforms);
        about.SetVersion(platforms.GetVersion());
        CPropertySheet sheet;
        sheet.AddPage(&multi);
        sheet.AddPage(&single);
        sheet.AddPage(&about);
        sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
        sheet.m_psh.dwFlags &= ~PSH_HASHELP;
        sheet.SetTitle(platforms.GetTitle().c_str());
        sheet_ = &sheet;
        ScopedUserAnswerer installed(user);
        ScopedProgramLauncher launcher;
        const int result = sheet.DoModal();
        launches_ = launcher.Calls().size();
        sheet_ = nullptr;
        EXPECT_TRUE(user.Done());
        return result;
    }

    // A step that shows a page by its tab.
    Playbook::Step ShowPage(const char* caption)
    {
        return [this, caption](HWND) {
            CTabCtrl* tabs = sheet_->GetTabControl();
            ASSERT_TRUE(UserPickItem(*tabs, FindTabItem(*tabs, caption)));
        };
    }
    // A step that closes the sheet as the user does.
    Playbook::Step Close()
    {
        return [this](HWND) { ASSERT_TRUE(UserClick(::GetDlgItem(*sheet_, IDCANCEL))); };
    }
    HWND InMulti(int id) const { return ::GetDlgItem(multi.m_hWnd, id); }
    HWND InSingle(int id) const { return ::GetDlgItem(single.m_hWnd, id); }

    PlatformList shipped_;
    PlatformList filtered_;
    PlatformList systems_;
    MultiMode multi;
    SingleMode single;
    About about;
    CPropertySheet* sheet_ = nullptr;
    std::size_t launches_ = 0;
};
