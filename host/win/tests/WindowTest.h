#pragma once
// Shared pieces of the window-model tests: a fixture that starts every test from an empty
// window system, and a window that records the messages it gets.

#include "host/win/WindowApi.h"
#include "host/win/WindowSystem.h"
#include "host/win/Wnd.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override { Windows().Reset(); }
    void TearDown() override { Windows().Reset(); }
};

struct Received {
    std::string who;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// Records every message into a shared log, and lets a test hook one message.
class RecordingWnd : public CWnd {
public:
    RecordingWnd(std::string name, std::vector<Received>& log) : name_(std::move(name)), log_(log) {}
    std::function<bool(UINT, WPARAM, LPARAM)> hook;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        log_.push_back({name_, message, wParam, lParam});
        if (hook && hook(message, wParam, lParam))
            return 0;
        return CWnd::WindowProc(message, wParam, lParam);
    }

    std::vector<UINT> Messages(UINT first, UINT last) const
    {
        std::vector<UINT> out;
        for (const Received& r : log_)
            if (r.who == name_ && r.message >= first && r.message <= last)
                out.push_back(r.message);
        return out;
    }

private:
    std::string name_;
    std::vector<Received>& log_;
};

inline RECT Rect(int x, int y, int w, int h) { return RECT{x, y, x + w, y + h}; }
