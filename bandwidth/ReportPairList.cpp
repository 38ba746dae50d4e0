/*
 * Each node's display pointers are aimed at its own two records and pNext at the following node;
 * the last node's pNext is null.
 */
#include "bandwidth/ReportPair.h"

ReportPairList::ReportPairList(std::size_t nodes)
    : nodes_(std::make_unique<ReportPair[]>(nodes)), size_(nodes)
{
    for (std::size_t i = 0; i < nodes; ++i) {
        ReportPair& node = nodes_[i];
        node.pDisplay1 = &node.display1Mode;
        node.pDisplay2 = &node.display2Mode;
        node.pNext = i + 1 < nodes ? &nodes_[i + 1] : nullptr;
    }
}
