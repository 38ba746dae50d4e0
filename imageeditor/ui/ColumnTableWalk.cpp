/*
 * Cuts a field into table cells by stepping through the column widths row after row, and passes
 * each cell, with its row, column, image address, offset and size, to the visitor.
 */
#include "imageeditor/ui/ColumnTableWalk.h"

#include "scriptvalues/PhraseColumn.h"

ColumnTableWalk::ColumnTableWalk(const FieldPlace& field, const std::vector<const PhraseColumn*>& columns)
    : field_{field.location.Normalized(), field.size.Normalized()}
{
    for (const PhraseColumn* column : columns)
        widths_.emplace_back(std::uint32_t(column->GetBytes()), std::uint32_t(column->GetBits()));
}

void ColumnTableWalk::ForEachCell(const std::function<void(const TableCell&)>& visit) const
{
    if (widths_.empty())
        return;
    const BitAddress end = field_.location + field_.size;
    TableCell cell;
    cell.at = field_.location;
    // Only whole bytes are compared, so trailing bits of the field never start a cell.
    while (cell.at.byte < end.byte) {
        // Rows count from 1, which leaves row 0 for the titles.
        ++cell.row;
        for (std::size_t i = 0; i < widths_.size(); ++i) {
            cell.column = int(i);
            cell.size = widths_[i];
            if (cell.size.IsZero())
                return;
            // The sum is taken in 64 bits so that it cannot wrap. With 3 bytes left and a 4-byte
            // column, the cell is cut to 3 bytes and 0 bits.
            if (std::uint64_t(cell.at.byte) + cell.size.byte > end.byte)
                cell.size = BitAddress(end.byte - cell.at.byte, 0);
            visit(cell);
            cell.at += cell.size;
            cell.offset += cell.size;
            if (cell.at.byte >= end.byte)
                return;
        }
    }
}
