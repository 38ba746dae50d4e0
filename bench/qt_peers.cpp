// The Qt driver's peers for a large page and a large page tree, each made, brought up to date
// and destroyed: a frame with 2,000 rows (a label and an edit each), reported as milliseconds
// per 1,000 widgets (the frame, the labels and the edits); and a frame with a tree of 5,000
// items, reported as milliseconds per 1,000 tree items (rows of one widget, not widgets of
// their own). Each run checks that every window got its widget and the tree's widget shows
// every item.

#include "host/qt/QtDisplayDriver.h"
#include "host/win/Edit.h"
#include "host/win/Static.h"
#include "host/win/TreeCtrl.h"
#include "host/win/WindowApi.h"
#include "host/win/WindowSystem.h"
#include "host/win/Wnd.h"

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {
constexpr int kRows = 2000;
constexpr int kTreeItems = 5000;

// Runs `build` in a new frame under the Qt driver, brings the peers up to date, lets `check`
// look at them, destroys the frame and lets `release` drop the window objects; reports the
// milliseconds per 1,000 of `units`.
void TimePeers(benchmark::State& state, const char* counter, int units,
               const std::function<void(CWnd& frame)>& build,
               const std::function<bool(QtDisplayDriver& driver)>& check, const std::function<void()>& release)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    Windows().Reset();
    auto made = MakeQtDisplayDriver();
    if (!made) {
        state.SkipWithError("no Qt platform");
        return;
    }
    QtDisplayDriver* driver = made.get();
    Windows().SetDriver(std::move(made));
    double milliseconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        CWnd frame;
        frame.Create(nullptr, "Page", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 800, 600}, nullptr, 0);
        build(frame);
        driver->Refresh();
        state.PauseTiming();
        const bool right = check(*driver);
        state.ResumeTiming();
        frame.DestroyWindow();
        release();
        milliseconds += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (!right) {
            state.SkipWithError("the peers do not show every window and item");
            break;
        }
    }
    state.counters[counter] = milliseconds / (static_cast<double>(state.iterations()) * units) * 1000;
    Windows().Reset();
}

void PeersOfALargePage(benchmark::State& state)
{
    std::vector<std::unique_ptr<CStatic>> labels;
    std::vector<std::unique_ptr<CEdit>> edits;
    HWND frameWindow = nullptr;
    TimePeers(
        state, "ms_per_1000_widgets", 2 * kRows + 1,
        [&](CWnd& frame) {
            frameWindow = frame.m_hWnd;
            for (int row = 0; row < kRows; ++row) {
                const std::string name = "Field " + std::to_string(row);
                auto label = std::make_unique<CStatic>();
                label->Create(name.c_str(), WS_CHILD | WS_VISIBLE, RECT{0, row * 20, 200, row * 20 + 18}, &frame);
                auto edit = std::make_unique<CEdit>();
                edit->Create(WS_CHILD | WS_VISIBLE | WS_BORDER, RECT{210, row * 20, 400, row * 20 + 18}, &frame,
                             1000 + row);
                edit->SetWindowText("0x00");
                labels.push_back(std::move(label));
                edits.push_back(std::move(edit));
            }
        },
        [&](QtDisplayDriver& driver) {
            int widgets = driver.PeerOf(frameWindow) ? 1 : 0;
            for (int row = 0; row < kRows; ++row)
                widgets += (driver.PeerOf(labels[std::size_t(row)]->m_hWnd) ? 1 : 0) +
                           (driver.PeerOf(edits[std::size_t(row)]->m_hWnd) ? 1 : 0);
            return widgets == 2 * kRows + 1;
        },
        [&] {
            labels.clear();
            edits.clear();
        });
}
BENCHMARK(PeersOfALargePage)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void PeersOfALargeTree(benchmark::State& state)
{
    std::unique_ptr<CTreeCtrl> tree;
    TimePeers(
        state, "ms_per_1000_tree_items", kTreeItems,
        [&](CWnd& frame) {
            tree = std::make_unique<CTreeCtrl>();
            tree->Create(WS_CHILD | WS_VISIBLE, RECT{400, 0, 800, 600}, &frame, 5);
            HTREEITEM parent = TVI_ROOT;
            for (int item = 0; item < kTreeItems; ++item) {
                const std::string text = "Page " + std::to_string(item);
                HTREEITEM made = tree->InsertItem(text.c_str(), item % 50 == 0 ? TVI_ROOT : parent);
                if (item % 50 == 0)
                    parent = made;
            }
        },
        [&](QtDisplayDriver& driver) {
            auto* view = qobject_cast<QTreeWidget*>(driver.PeerOf(tree->m_hWnd));
            if (!view)
                return false;
            int items = 0;
            for (QTreeWidgetItemIterator it(view); *it; ++it)
                ++items;
            return items == kTreeItems;
        },
        [&] { tree.reset(); });
}
BENCHMARK(PeersOfALargeTree)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
} // namespace
