#pragma once
// Shared pieces of the driver's tests: a fixture that installs the Qt driver on the
// offscreen platform, runs a piece of a person's input while a modal loop waits, and grabs
// windows to PNG files under the build folder.

#include "host/qt/QtDisplayDriver.h"
#include "host/win/WindowApi.h"
#include "host/win/WindowSystem.h"

#include <QApplication>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

// A text of `length` letters, a to z over and over: item texts of any length for the peers.
inline std::string LetterRun(std::size_t length)
{
    std::string text(length, ' ');
    for (std::size_t i = 0; i < length; ++i)
        text[i] = static_cast<char>('a' + i % 26);
    return text;
}

class QtDriverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("QT_QPA_PLATFORM", Platform().c_str(), 1);
        Windows().Reset();
        auto made = MakeQtDisplayDriver();
        ASSERT_TRUE(made);
        driver = made.get();
        Windows().SetDriver(std::move(made));
    }
    void TearDown() override { Windows().Reset(); }
    // The platform the application is made on (it is made once in a test program).
    virtual std::string Platform() const { return "offscreen"; }

    // A driver made anew in the running application, as the program makes it at its start
    // (after a test set the application's palette as a desktop's theme does).
    void RestartDriver()
    {
        Windows().Reset();
        auto made = MakeQtDisplayDriver();
        ASSERT_TRUE(made);
        driver = made.get();
        Windows().SetDriver(std::move(made));
    }

    // Runs `input` as soon as the next modal loop waits for the person; a loop that the input
    // left running without a result is ended with -2 so that a failing test cannot hang.
    void WhenWaiting(std::function<void()> input)
    {
        QTimer::singleShot(0, qApp, [this, input = std::move(input)] {
            driver->Refresh();
            input();
            HWND modal = Windows().ModalWindow();
            if (WindowState* state = Windows().Find(modal); state && !state->modalResult && !state->destroying)
                Windows().EndModalLoop(modal, -2);
        });
    }

    QWidget* PeerOf(HWND window) const { return driver->PeerOf(window); }

    // The window's peer as a person sees it, also saved as <name>.png under the build folder.
    QImage Grab(HWND window, const std::string& name) const
    {
        driver->Refresh();
        QWidget* widget = driver->PeerOf(window);
        if (!widget)
            return {};
        const QImage image = widget->grab().toImage();
        std::filesystem::create_directories(KIT_GRAB_DIR);
        image.save(QString::fromStdString(std::string(KIT_GRAB_DIR) + "/" + name + ".png"));
        return image;
    }

    QtDisplayDriver* driver = nullptr;
};
