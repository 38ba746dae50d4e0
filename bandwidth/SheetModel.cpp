/*
 * Stores a worksheet as sparse maps and lists that the writer reads back whole. Cells are created
 * on first write or format through the map's operator[], while Find, the auto-fits and the width
 * and height getters only read. A single-cell format spreads to a merged area only if that merge
 * was recorded earlier, so merges must come before the formats meant for the whole area.
 */
#include "bandwidth/SheetModel.h"

#include "base/AsciiCase.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The width in characters that fits a cell's content: its text (or number) across, or
// the height of a line for text turned upright.
// Characters, not the bytes of UTF-8 sequences.
std::size_t CharacterCount(const std::string& text)
{
    // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so "é", two bytes,
    // counts as one character.
    std::size_t characters = 0;
    for (unsigned char ch : text)
        if ((ch & 0xC0) != 0x80)
            ++characters;
    return characters;
}

double ContentWidth(const SheetCell& cell)
{
    std::size_t characters = 0;
    if (cell.text) {
        characters = CharacterCount(*cell.text);
    } else if (cell.number) {
        // A number counts by its digits after truncation toward zero: 123.7 prints as "123", 3
        // characters, and -5 as "-5", 2 characters.
        characters = std::to_string(static_cast<long long>(*cell.number)).size();
    } else {
        return 0;
    }
    if (characters == 0)
        return 0;
    const double size = cell.style.fontSize > 0 ? cell.style.fontSize : 11.0;
    // Upright text at size 11 needs (11 × 4/3 + 5) / 7 ≈ 2.81 characters, whatever its length.
    if (cell.style.rotation == 90 || cell.style.rotation == -90)
        return (size * 4.0 / 3.0 + 5.0) / 7.0; // a line's height, in 7-pixel characters
    // Ten characters at the default size give 10 × 1.0 + 0.71 = 10.71; in bold they give 10 × 1.1
    // + 0.71 = 11.71.
    const double scale = size / 11.0 * (cell.style.bold ? 1.1 : 1.0);
    return static_cast<double>(characters) * scale + 0.71;
}

// The height in points that fits a cell's content: a line of its font, or, for text turned
// upright, the length of the text.
double ContentHeight(const SheetCell& cell)
{
    const double size = cell.style.fontSize > 0 ? cell.style.fontSize : 11.0;
    const double line = SheetModel::DefaultRowHeight * size / 11.0;
    if (!cell.text || !(cell.style.rotation == 90 || cell.style.rotation == -90))
        return line;
    // A character of the default font is 7 pixels wide, 5.25 points; a margin at each end.
    const double characters = static_cast<double>(CharacterCount(*cell.text));
    const double scale = size / 11.0 * (cell.style.bold ? 1.1 : 1.0);
    // Ten upright characters at the default size need 10 × 5.25 + 6 = 58.5 points.
    return characters * 5.25 * scale + 6.0;
}

} // namespace

SheetRange SheetRange::At(const char* cell, int rows, int cols)
{
    SheetRange range;
    range.rows = rows;
    range.cols = cols;
    int col = 0;
    const char* p = cell;
    // Letters form a bijective base-26 column number: "C13" gives 3, so column 2, and row 13 - 1 =
    // 12; "AA1" gives 1 × 26 + 1 = 27, so column 26, row 0.
    for (; IsAsciiLetter(*p); ++p)
        col = col * 26 + (AsciiUpper(*p) - 'A' + 1);
    range.col = col - 1;
    range.row = std::atoi(p) - 1;
    return range;
}

void SheetModel::SetText(int row, int col, const std::string& text)
{
    // operator[] creates the cell with a default style when it is absent. The style is kept and
    // the number cleared, so a cell holds at most one value.
    SheetCell& cell = cells_[{row, col}];
    cell.text = text;
    cell.number.reset();
}

void SheetModel::SetNumber(int row, int col, double value)
{
    SheetCell& cell = cells_[{row, col}];
    cell.number = value;
    cell.text.reset();
}

const SheetCell* SheetModel::Find(int row, int col) const
{
    auto it = cells_.find({row, col});
    return it != cells_.end() ? &it->second : nullptr;
}

SheetRange SheetModel::Expand(const SheetRange& range) const
{
    // Only a single cell is widened, to the first recorded merge that contains it. A larger range
    // is used as given, even if it cuts across a merge.
    if (range.rows != 1 || range.cols != 1)
        return range;
    for (const SheetRange& merge : merges_)
        if (merge.Contains(range.row, range.col))
            return merge;
    return range;
}

void SheetModel::ThinBorders(const SheetRange& range)
{
    Format(range, [](SheetStyle& s) {
        s.left.thin = s.right.thin = s.top.thin = s.bottom.thin = true;
    });
}

void SheetModel::BorderAround(const SheetRange& range, int colorIndex)
{
    if (range.Empty())
        return;
    // Only the outer edges are set, creating any missing cells. A one-cell range gets all four
    // sides, and the edges of inner cells are untouched.
    for (int r = range.row; r <= range.LastRow(); ++r) {
        cells_[{r, range.col}].style.left = {true, colorIndex};
        cells_[{r, range.LastCol()}].style.right = {true, colorIndex};
    }
    for (int c = range.col; c <= range.LastCol(); ++c) {
        cells_[{range.row, c}].style.top = {true, colorIndex};
        cells_[{range.LastRow(), c}].style.bottom = {true, colorIndex};
    }
}

void SheetModel::Merge(const SheetRange& range)
{
    if (range.Empty() || (range.rows == 1 && range.cols == 1))
        return;
    const SheetStyle style = cells_[{range.row, range.col}].style;
    for (int r = range.row; r <= range.LastRow(); ++r)
        for (int c = range.col; c <= range.LastCol(); ++c) {
            SheetCell& cell = cells_[{r, c}];
            cell.style = style;
            if (r != range.row || c != range.col) {
                cell.text.reset();
                cell.number.reset();
            }
        }
    // The range is recorded as given, so that a later single-cell Format inside it spreads to the
    // whole area.
    merges_.push_back(range);
}

double SheetModel::ColumnWidth(int col) const
{
    auto it = widths_.find(col);
    return it != widths_.end() ? it->second : DefaultColumnWidth;
}

void SheetModel::SetColumnWidth(const SheetRange& columns, double width)
{
    for (int c = columns.col; c <= columns.LastCol(); ++c)
        widths_[c] = width;
}

double SheetModel::RowHeight(int row) const
{
    auto it = heights_.find(row);
    return it != heights_.end() ? it->second : DefaultRowHeight;
}

void SheetModel::SetRowHeight(const SheetRange& rows, double height)
{
    for (int r = rows.row; r <= rows.LastRow(); ++r)
        heights_[r] = height;
}

void SheetModel::AutoFitColumns(const SheetRange& range)
{
    for (int c = range.col; c <= range.LastCol(); ++c) {
        double width = 0;
        for (int r = range.row; r <= range.LastRow(); ++r)
            if (const SheetCell* cell = Find(r, c))
                width = std::max(width, ContentWidth(*cell));
        if (width > 0)
            widths_[c] = width;
    }
}

void SheetModel::AutoFitRows(const SheetRange& range)
{
    for (int r = range.row; r <= range.LastRow(); ++r) {
        double height = 0;
        for (int c = range.col; c <= range.LastCol(); ++c)
            if (const SheetCell* cell = Find(r, c); cell != nullptr && cell->text)
                height = std::max(height, ContentHeight(*cell));
        if (height > 0)
            heights_[r] = height;
    }
}

void SheetModel::DeleteConditionalFormats(const SheetRange& range)
{
    // A format is removed only when its row, column and both sizes all match; formats on
    // overlapping ranges stay.
    std::erase_if(conditions_, [&](const SheetConditionalFormat& f) {
        return f.range.row == range.row && f.range.col == range.col &&
               f.range.rows == range.rows && f.range.cols == range.cols;
    });
}

void SheetModel::AddColorRule(const SheetRange& range, double value, int fillIndex)
{
    for (SheetConditionalFormat& f : conditions_)
        if (f.range.row == range.row && f.range.col == range.col && f.range.rows == range.rows &&
            f.range.cols == range.cols) {
            f.rules.push_back({value, fillIndex});
            return;
        }
    conditions_.push_back({range, {{value, fillIndex}}});
}
