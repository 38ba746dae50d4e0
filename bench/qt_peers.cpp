// The Qt driver's peers for a large page: a frame with 2,000 rows (a label and an edit each)
// and a tree of 5,000 items, made, brought up to date and destroyed. Reported as
// milliseconds per 1,000 windows (the tree's items count as windows here, as each is one
// row a person sees), so that large scripts stay interactive.

#include "host/qt/QtDisplayDriver.h"
#include "host/win/Edit.h"
#include "host/win/Static.h"
#include "host/win/TreeCtrl.h"
#include "host/win/WindowApi.h"
#include "host/win/WindowSystem.h"
#include "host/win/Wnd.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {
constexpr int kRows = 2000;
constexpr int kTreeItems = 5000;

void PeersOfALargePage(benchmark::State& state)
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
        std::vector<std::unique_ptr<CStatic>> labels;
        std::vector<std::unique_ptr<CEdit>> edits;
        for (int row = 0; row < kRows; ++row) {
            const std::string name = "Field " + std::to_string(row);
            auto label = std::make_unique<CStatic>();
            label->Create(name.c_str(), WS_CHILD | WS_VISIBLE, RECT{0, row * 20, 200, row * 20 + 18}, &frame);
            auto edit = std::make_unique<CEdit>();
            edit->Create(WS_CHILD | WS_VISIBLE | WS_BORDER, RECT{210, row * 20, 400, row * 20 + 18}, &frame, 1000 + row);
            edit->SetWindowText("0x00");
            labels.push_back(std::move(label));
            edits.push_back(std::move(edit));
        }
        CTreeCtrl tree;
        tree.Create(WS_CHILD | WS_VISIBLE, RECT{400, 0, 800, 600}, &frame, 5);
        HTREEITEM parent = TVI_ROOT;
        for (int item = 0; item < kTreeItems; ++item) {
            const std::string text = "Page " + std::to_string(item);
            HTREEITEM made = tree.InsertItem(text.c_str(), item % 50 == 0 ? TVI_ROOT : parent);
            if (item % 50 == 0)
                parent = made;
        }
        driver->Refresh();
        frame.DestroyWindow();
        milliseconds += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    const double windows = static_cast<double>(state.iterations()) * (2 * kRows + kTreeItems + 2);
    state.counters["ms_per_1000_windows"] = milliseconds / windows * 1000;
    Windows().Reset();
}
BENCHMARK(PeersOfALargePage)->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace
