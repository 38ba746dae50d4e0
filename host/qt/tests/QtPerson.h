#pragma once
// A person at the desktop for the end-to-end tests: steps that each wait until the screen
// shows what they act on (a model window that runs modally with a given caption, or one of
// Qt's message boxes), then act with real Qt events on the peers. The steps are polled from
// Qt's event loop, so they run inside the modal loops that earlier steps opened. A step that
// never becomes ready is a failure: after a bounded number of polls the person gives up and
// ends every box and modal loop that is open, so that a failing test cannot hang.

#include "host/win/WindowApi.h"
#include "host/win/WindowState.h"
#include "host/win/WindowSystem.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>

class QtPerson {
public:
    using Ready = std::function<bool()>;
    using Act = std::function<void()>;

    // A step that acts once `ready` holds.
    QtPerson& When(std::string what, Ready ready, Act act)
    {
        steps_.push_back({std::move(what), std::move(ready), std::move(act)});
        return *this;
    }
    // A step on the model window that runs modally with this caption, when no box is up.
    QtPerson& InModal(const std::string& caption, Act act)
    {
        return When("the window \"" + caption + "\"", [caption] { return ModalCaption() == caption && !Box(); },
                    std::move(act));
    }
    // A step on the message box that is up.
    QtPerson& AtBox(std::function<void(QMessageBox&)> act)
    {
        return When("a message box", [] { return Box() != nullptr; }, [act = std::move(act)] { act(*Box()); });
    }

    // Starts polling; the steps run as soon as the program waits for its person.
    void Start() { Schedule(); }
    bool Done() const { return steps_.empty() && !gaveUp_; }

    // The caption of the model's innermost window that runs modally and waits ("" for none).
    static std::string ModalCaption()
    {
        const WindowState* state = Windows().Find(Windows().ModalWindow());
        return state && !state->modalResult && !state->destroying ? state->text : std::string();
    }
    static QMessageBox* Box() { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); }

private:
    struct Step {
        std::string what;
        Ready ready;
        Act act;
    };
    static constexpr int kPatience = 3000; // polls of 10 ms without a step that was ready

    void Schedule()
    {
        QTimer::singleShot(10, &ticks_, [this] { Poll(); });
    }
    void Poll()
    {
        if (gaveUp_) {
            if (QMessageBox* box = Box())
                box->reject();
            else if (HWND modal = Windows().ModalWindow())
                Windows().EndModalLoop(modal, -2);
            if (Box() || Windows().ModalWindow())
                Schedule();
            return;
        }
        if (steps_.empty())
            return;
        // The next poll is due before the step acts: it runs inside the loop the step opens.
        Schedule();
        if (!steps_.front().ready()) {
            if (++polls_ > kPatience) {
                ADD_FAILURE() << "the person waited in vain for " << steps_.front().what
                              << " (running modally: \"" << ModalCaption() << "\")";
                gaveUp_ = true;
            }
            return;
        }
        polls_ = 0;
        Step step = std::move(steps_.front());
        steps_.pop_front();
        step.act();
    }

    // The context of the person's polls: a poll still due when the person goes never runs.
    QObject ticks_;
    std::deque<Step> steps_;
    int polls_ = 0;
    bool gaveUp_ = false;
};
