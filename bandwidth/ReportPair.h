#pragma once
// One node of a report's pair matrix: the engine's pair node together with the two mode
// records it owns.

#include "bandwidth/engine/BwMode.h"

#include <cstddef>
#include <memory>

struct ReportPair : BW_MODE_PAIR {
    BW_MODE display1Mode;
    BW_MODE display2Mode;
};

// A fixed number of zeroed nodes chained in order, each node's mode references pointing
// into itself. The nodes never move while the list lives.
class ReportPairList {
public:
    ReportPairList() = default;
    explicit ReportPairList(std::size_t nodes);

    BW_MODE_PAIR* Head() { return size_ > 0 ? &nodes_[0] : nullptr; }
    const BW_MODE_PAIR* Head() const { return size_ > 0 ? &nodes_[0] : nullptr; }
    std::size_t Size() const { return size_; }
    ReportPair& operator[](std::size_t i) { return nodes_[i]; }
    const ReportPair& operator[](std::size_t i) const { return nodes_[i]; }

private:
    std::unique_ptr<ReportPair[]> nodes_;
    std::size_t size_ = 0;
};
