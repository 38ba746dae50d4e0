#pragma once
// Shared pieces of the row-window tests: a page view stand-in that records what the row
// windows ask of it, and a fixture that starts each test from an empty window model.

#include "host/win/WindowApi.h"
#include "host/win/WindowSystem.h"
#include "host/win/tests/BeepRecorder.h"
#include "host/win/Wnd.h"
#include "imageeditor/ui/CZulRowView.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

class RecordingView : public CZulRowView {
public:
    std::vector<std::string> helpTexts;
    std::vector<std::string> pages;
    int freezeToggles = 0;
    int pagesModified = 0;
    int pageErrors = 0;
    std::function<void(const std::string&)> onGoToPage;

    // Rows of 20 pixels, 5 apart, from 40 down; ids from 200.
    void SetPageTitle(const std::string&) override {}
    int NextControlId() override { return nextId_++; }
    void NextRowRect(RECT& rect) override
    {
        rect = RECT{5, rowTop_, 195, rowTop_ + 20};
        rowTop_ += 25;
    }
    void GetRowExtent(RECT& rect) override { rect = RECT{5, 0, 195, 0}; }
    void SetHelpText(const std::string& text) override { helpTexts.push_back(text); }
    void ToggleFreezeHelp() override { ++freezeToggles; }
    void GoToPage(const std::string& path) override
    {
        pages.push_back(path);
        if (onGoToPage)
            onGoToPage(path);
    }
    void MarkPageModified() override { ++pagesModified; }
    void MarkPageError() override { ++pageErrors; }

private:
    int nextId_ = 200;
    int rowTop_ = 40;
};

class RowTest : public ::testing::Test {
protected:
    static constexpr int kViewWidth = 400;
    static constexpr int kViewHeight = 300;

    void SetUp() override
    {
        Windows().Reset();
        ASSERT_TRUE(view.Create(nullptr, "view", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                RECT{0, 0, kViewWidth, kViewHeight}, nullptr, 0));
    }
    void TearDown() override { Windows().Reset(); }

    // The window's place in the view's client coordinates.
    static RECT PlaceOf(const CWnd& window)
    {
        RECT place;
        window.GetWindowRect(&place);
        if (CWnd* parent = window.GetParent())
            parent->ScreenToClient(&place);
        return place;
    }
    // A row rectangle as the items hand them out.
    static RECT Row(int top = 40) { return RECT{5, top, 195, top + 20}; }

    RecordingView view;
    BeepRecorder beeps;
};
