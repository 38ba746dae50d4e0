// Filling caller-owned pair lists from the mode tables: the build of every pair of one or
// two tables, and operation 5, which copies one table in.

#include "bandwidth/engine/BwEngine.h"

namespace {

// Walks a caller-owned list while it is filled; refuses to go past its end.
class PairListWriter {
public:
    explicit PairListWriter(BW_MODE_PAIR* head) : node_(head) {}

    // Fills the current node and moves on; false, and nothing written, when the list has
    // no node left or the node has no mode records.
    bool Put(const BW_MODE* display1, const BW_MODE* display2)
    {
        if (node_ == nullptr || node_->pDisplay1 == nullptr || node_->pDisplay2 == nullptr)
            return false;
        Copy(display1, *node_->pDisplay1);
        Copy(display2, *node_->pDisplay2);
        node_ = node_->pNext;
        return true;
    }

    // Bytes per pixel that every copied mode gets; 4 leaves the rows as they are.
    void SetBytesPerPixel(std::uint32_t bpp) { bpp_ = bpp; }

private:
    // A missing source marks the display absent: HActive and RR 0, the rest kept.
    void Copy(const BW_MODE* source, BW_MODE& target) const
    {
        if (source == nullptr) {
            target.HActive = 0;
            target.RR = 0;
            return;
        }
        target = *source;
        if (bpp_ != 4)
            target.iBpp = bpp_;
    }

    BW_MODE_PAIR* node_;
    std::uint32_t bpp_ = 4;
};

bool IsRow(const BW_MODE& row)
{
    return row.HActive != BW_MODE_TABLE_END;
}

} // namespace

bool BwBuildPairs(BW_ENGINE* engine, BW_MODE_PAIR* head, std::uint32_t flags,
                  std::uint32_t bytesPerPixel)
{
    std::uint32_t count = 0;
    const BW_MODE* table1 = nullptr;
    const BW_MODE* table2 = nullptr;
    if (!BwSelectModeTables(engine, flags, &count, &table1, &table2))
        return false;
    if (count == 1) {
        table2 = table1;
    } else if (count == 2) {
        if (engine->bSwapTables != 0) {
            const BW_MODE* t = table1;
            table1 = table2;
            table2 = t;
        }
    } else {
        return false;
    }

    PairListWriter list(head);
    list.SetBytesPerPixel(bytesPerPixel);
    for (const BW_MODE* r = table2; IsRow(*r); ++r)
        if (!list.Put(nullptr, r))
            return false;
    for (const BW_MODE* s = table1; IsRow(*s); ++s) {
        if (!list.Put(s, nullptr))
            return false;
        for (const BW_MODE* r = table2; IsRow(*r); ++r)
            if (!list.Put(s, r))
                return false;
    }
    return true;
}

bool BwFillPairList(BW_ENGINE* engine, std::uint32_t flags, BW_MODE_PAIR* head,
                    std::uint32_t which)
{
    if (engine == nullptr || head == nullptr || flags == 0 || BwFlagBitCount(flags) > 1)
        return false;
    std::uint32_t count = 0;
    const BW_MODE* table = nullptr;
    // A flag outside the four selects no table: nothing to fill from.
    if (!BwSelectModeTables(engine, flags, &count, &table, nullptr) || count != 1)
        return false;

    PairListWriter list(head);
    switch (which) {
    case 0:
        for (const BW_MODE* r = table; IsRow(*r); ++r)
            if (!list.Put(r, nullptr))
                return false;
        return true;
    case 1:
        for (const BW_MODE* r = table; IsRow(*r); ++r)
            if (!list.Put(nullptr, r))
                return false;
        return true;
    case 2:
        return BwBuildPairs(engine, head, flags, 4);
    default:
        return true; // nothing to fill
    }
}
