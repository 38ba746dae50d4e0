#pragma once
// How a column table cuts its field into cells: row after row, each row one cell per
// column, each cell as wide as its column (bytes plus bits); a cell that would reach past
// the field's last whole byte is cut to the whole bytes that remain, and the walk ends when
// the field's whole bytes are covered, also in the middle of a row. A bit part at the very
// end of the field belongs to no cell. A column of width 0 would never move the walk on, so
// the walk ends at the first such cell.

#include <cstdint>
#include <functional>
#include <vector>

#include "imageeditor/image/FieldPlace.h"

class PhraseColumn;

struct TableCell {
    int row = 0;            // from 1: row 0 holds the titles
    int column = 0;         // from 0
    BitAddress at;          // in the image
    BitAddress offset;      // from the field's start
    BitAddress size;
};

class ColumnTableWalk {
public:
    // The widths of the columns, in order.
    ColumnTableWalk(const FieldPlace& field, const std::vector<const PhraseColumn*>& columns);

    // Calls `visit` for each cell in order.
    void ForEachCell(const std::function<void(const TableCell&)>& visit) const;

private:
    FieldPlace field_;
    std::vector<BitAddress> widths_;
};
