#pragma once
// A worksheet as the spreadsheet report lays it out, before it is written: cells with their
// values and composed formats, merges, column widths, row heights, conditional formats,
// frozen panes, zoom and protection. Range operations apply in call order, each changing
// only the properties it sets, so that the order-dependent formatting of the report ends as
// one format per cell; the file writer then writes every cell once.
// Rows and columns count from 0 (A1 is row 0, column 0). Colours are palette indexes of
// the spreadsheet's default palette (0: automatic / none).

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct SheetRange {
    int row = 0;
    int col = 0;
    int rows = 1;
    int cols = 1;

    int LastRow() const { return row + rows - 1; }
    int LastCol() const { return col + cols - 1; }
    bool Empty() const { return rows <= 0 || cols <= 0; }
    bool Contains(int r, int c) const
    {
        return r >= row && r <= LastRow() && c >= col && c <= LastCol();
    }
    // A cell given as "C13", resized.
    static SheetRange At(const char* cell, int rows = 1, int cols = 1);
};

enum class SheetAlign { General, Center, Right };
enum class SheetVAlign { Bottom, Center };

struct SheetEdge {
    bool thin = false;
    int colorIndex = 0;
    auto operator<=>(const SheetEdge&) const = default;
};

struct SheetStyle {
    bool bold = false;
    int fontColorIndex = 0;
    double fontSize = 0; // 0: the default size
    int fillIndex = 0;
    int rotation = 0;
    SheetAlign align = SheetAlign::General;
    SheetVAlign valign = SheetVAlign::Bottom;
    SheetEdge left, right, top, bottom;
    auto operator<=>(const SheetStyle&) const = default;
};

struct SheetCell {
    std::optional<std::string> text; // UTF-8
    std::optional<double> number;
    SheetStyle style;
};

// Cells equal to a value get a fill colour.
struct SheetColorRule {
    double value = 0;
    int fillIndex = 0;
};

struct SheetConditionalFormat {
    SheetRange range;
    std::vector<SheetColorRule> rules;
};

class SheetModel {
public:
    // Values.
    void SetText(int row, int col, const std::string& text);
    void SetNumber(int row, int col, double value);
    const SheetCell* Find(int row, int col) const;

    // Formats over a range; a cell of a merged area stands for the whole area.
    template <typename Change> void Format(const SheetRange& range, Change change)
    {
        const SheetRange target = Expand(range);
        for (int r = target.row; r <= target.LastRow(); ++r)
            for (int c = target.col; c <= target.LastCol(); ++c)
                change(cells_[{r, c}].style);
    }
    // Thin edges on all four sides of every cell, colour kept.
    void ThinBorders(const SheetRange& range);
    // Thin edges of the given colour around the range.
    void BorderAround(const SheetRange& range, int colorIndex);

    // Merges a range into one cell with the top-left cell's format. An empty range merges
    // nothing, and a single cell stays a plain cell.
    void Merge(const SheetRange& range);
    const std::vector<SheetRange>& Merges() const { return merges_; }

    // Column widths in characters of the default font; rows heights in points.
    double ColumnWidth(int col) const;
    void SetColumnWidth(const SheetRange& columns, double width);
    double RowHeight(int row) const;
    void SetRowHeight(const SheetRange& rows, double height);
    // Fits each column of the range to the widest content of the range's cells in it; a
    // column without content keeps its width.
    void AutoFitColumns(const SheetRange& range);
    // Fits each row of the range to the tallest text of the range's cells in it (text turned
    // upright needs its length); a row without text keeps its height.
    void AutoFitRows(const SheetRange& range);
    const std::map<int, double>& ColumnWidths() const { return widths_; }
    const std::map<int, double>& RowHeights() const { return heights_; }

    // Conditional formats: deleting removes those on exactly this range.
    void DeleteConditionalFormats(const SheetRange& range);
    void AddColorRule(const SheetRange& range, double value, int fillIndex);
    const std::vector<SheetConditionalFormat>& ConditionalFormats() const { return conditions_; }

    void FreezePanes(int rows, int cols) { frozen_ = {rows, cols}; }
    std::optional<std::pair<int, int>> Frozen() const { return frozen_; }
    void SetZoom(int zoom) { zoom_ = zoom; }
    int Zoom() const { return zoom_; }
    void Protect(const std::string& password) { password_ = password; }
    const std::optional<std::string>& Protection() const { return password_; }

    const std::map<std::pair<int, int>, SheetCell>& Cells() const { return cells_; }

    static constexpr double DefaultColumnWidth = 8.43;
    static constexpr double DefaultRowHeight = 15.0;

private:
    SheetRange Expand(const SheetRange& range) const;

    std::map<std::pair<int, int>, SheetCell> cells_;
    std::vector<SheetRange> merges_;
    std::map<int, double> widths_;
    std::map<int, double> heights_;
    std::vector<SheetConditionalFormat> conditions_;
    std::optional<std::pair<int, int>> frozen_;
    int zoom_ = 100;
    std::optional<std::string> password_;
};
