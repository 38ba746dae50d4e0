/*
 * Turns a laid-out SheetModel into a one-sheet xlsx file through libxlsxwriter. Cells are written
 * first: cells inside a merge are skipped and then written as merged ranges that take the first
 * cell's text and style. The layout comes next: column widths, row heights, conditional fills,
 * frozen panes, zoom and protection. Formats are made once per distinct style by FormatCache and
 * belong to the workbook, so they stay valid until workbook_close. MakeXlsxWorkbook runs the same
 * writer into a private temporary folder, reads the file back as bytes and lets the folder remove
 * itself on every return.
 */
#include "bandwidth/XlsxSheetWriter.h"

#include "base/RegularFile.h"

#include <xlsxwriter.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <utility>
#include <unistd.h>

namespace {

// Colours of the default palette's indexes that the report uses. Black is the library's
// explicit black: its plain 0x000000 means "no colour".
lxw_color_t PaletteColor(int index)
{
    // Any index not listed, including 0, gives LXW_COLOR_UNSET, which leaves that colour at the
    // library's default.
    switch (index) {
    case 1: return LXW_COLOR_BLACK;
    case 2: return 0xFFFFFF;
    case 3: return 0xFF0000;
    case 4: return 0x00FF00;
    case 6: return 0xFFFF00;
    case 19: return 0xFFFFCC;
    default: return LXW_COLOR_UNSET;
    }
}

// Deleter that closes the workbook on early returns so its memory is freed; it tolerates null.
struct WorkbookCloser {
    void operator()(lxw_workbook* workbook) const
    {
        if (workbook != nullptr)
            workbook_close(workbook);
    }
};

// Keeps one lxw_format per distinct SheetStyle, so cells with equal styles share a format instead
// of adding one each. The std::map key needs SheetStyle's ordering, and the pointers stay owned by
// the workbook.
class FormatCache {
public:
    explicit FormatCache(lxw_workbook* workbook) : workbook_(workbook) {}

    lxw_format* For(const SheetStyle& style)
    {
        // The default style maps to no format, which lets the library's default apply and lets
        // WriteCells skip empty cells that have no style.
        if (style == SheetStyle{})
            return nullptr;
        auto found = formats_.find(style);
        if (found != formats_.end())
            return found->second;
        lxw_format* f = workbook_add_format(workbook_);
        if (style.bold)
            format_set_bold(f);
        // Index 0 means no font colour; a nonzero index the palette does not list still ends up
        // unset.
        if (style.fontColorIndex != 0)
            format_set_font_color(f, PaletteColor(style.fontColorIndex));
        if (style.fontSize > 0)
            format_set_font_size(f, style.fontSize);
        // A fill is applied as a solid pattern in the palette colour, and only when the index is
        // nonzero.
        if (style.fillIndex != 0) {
            format_set_pattern(f, LXW_PATTERN_SOLID);
            format_set_bg_color(f, PaletteColor(style.fillIndex));
        }
        if (style.rotation != 0)
            format_set_rotation(f, static_cast<int16_t>(style.rotation));
        // format_set_align takes both horizontal and vertical values, so the two calls combine on
        // one format.
        if (style.align == SheetAlign::Center)
            format_set_align(f, LXW_ALIGN_CENTER);
        else if (style.align == SheetAlign::Right)
            format_set_align(f, LXW_ALIGN_RIGHT);
        if (style.valign == SheetVAlign::Center)
            format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
        Edge(f, style.left, format_set_left, format_set_left_color);
        Edge(f, style.right, format_set_right, format_set_right_color);
        Edge(f, style.top, format_set_top, format_set_top_color);
        Edge(f, style.bottom, format_set_bottom, format_set_bottom_color);
        // The format is stored only after every property is set, so a cache hit returns the
        // finished format.
        formats_.emplace(style, f);
        return f;
    }

    // A conditional format's fill.
    lxw_format* Fill(int index)
    {
        auto found = fills_.find(index);
        if (found != fills_.end())
            return found->second;
        lxw_format* f = workbook_add_format(workbook_);
        format_set_bg_color(f, PaletteColor(index));
        fills_.emplace(index, f);
        return f;
    }

private:
    // Takes the library's per-side setters as function pointers so all four sides share one body.
    // An edge that is not thin draws nothing and ignores its colour index.
    static void Edge(lxw_format* f, const SheetEdge& edge, void (*side)(lxw_format*, uint8_t),
                     void (*color)(lxw_format*, lxw_color_t))
    {
        if (!edge.thin)
            return;
        side(f, LXW_BORDER_THIN);
        if (edge.colorIndex != 0)
            color(f, PaletteColor(edge.colorIndex));
    }

    lxw_workbook* workbook_;
    std::map<SheetStyle, lxw_format*> formats_;
    std::map<int, lxw_format*> fills_;
};

// Scans every merge for each cell, so the cost grows with cells times merges.
bool InMerge(const SheetModel& sheet, int row, int col)
{
    for (const SheetRange& m : sheet.Merges())
        if (m.Contains(row, col))
            return true;
    return false;
}

// Text wins over a number when a cell has both. A cell with neither is written as a blank only
// when it has a format. The first library error stops the writing and is returned.
lxw_error WriteCells(lxw_worksheet* ws, const SheetModel& sheet, FormatCache& formats)
{
    for (const auto& [at, cell] : sheet.Cells()) {
        const auto row = static_cast<lxw_row_t>(at.first);
        const auto col = static_cast<lxw_col_t>(at.second);
        // Every cell inside a merge, its first one included, is left to the merge loop below;
        // writing it here too would clash with the merged range.
        if (InMerge(sheet, at.first, at.second))
            continue;
        lxw_format* format = formats.For(cell.style);
        lxw_error e = LXW_NO_ERROR;
        if (cell.text)
            e = worksheet_write_string(ws, row, col, cell.text->c_str(), format);
        else if (cell.number)
            e = worksheet_write_number(ws, row, col, *cell.number, format);
        else if (format != nullptr)
            e = worksheet_write_blank(ws, row, col, format);
        if (e != LXW_NO_ERROR)
            return e;
    }
    for (const SheetRange& m : sheet.Merges()) {
        const SheetCell* first = sheet.Find(m.row, m.col);
        // The merge shows its first cell's text, or empty text when that cell is missing or holds
        // no text. It takes that cell's format, or none when the cell is missing.
        const std::string text = first != nullptr && first->text ? *first->text : "";
        lxw_error e = worksheet_merge_range(
            ws, static_cast<lxw_row_t>(m.row), static_cast<lxw_col_t>(m.col),
            static_cast<lxw_row_t>(m.LastRow()), static_cast<lxw_col_t>(m.LastCol()),
            text.c_str(), first != nullptr ? formats.For(first->style) : nullptr);
        if (e != LXW_NO_ERROR)
            return e;
    }
    return LXW_NO_ERROR;
}

lxw_error WriteLayout(lxw_worksheet* ws, const SheetModel& sheet, FormatCache& formats)
{
    // Each width covers a single column (first column equal to last) and sets no column format.
    for (const auto& [col, width] : sheet.ColumnWidths()) {
        lxw_error e = worksheet_set_column(ws, static_cast<lxw_col_t>(col),
                                           static_cast<lxw_col_t>(col), width, nullptr);
        if (e != LXW_NO_ERROR)
            return e;
    }
    for (const auto& [row, height] : sheet.RowHeights()) {
        lxw_error e = worksheet_set_row(ws, static_cast<lxw_row_t>(row), height, nullptr);
        if (e != LXW_NO_ERROR)
            return e;
    }
    // Every rule becomes its own equal-to condition over the whole range, with the fill from Fill.
    // For example, two rules on one range make two conditional formats.
    for (const SheetConditionalFormat& f : sheet.ConditionalFormats())
        for (const SheetColorRule& rule : f.rules) {
            // Zero-initialised, so every field of the condition not set below stays zero.
            lxw_conditional_format condition{};
            condition.type = LXW_CONDITIONAL_TYPE_CELL;
            condition.criteria = LXW_CONDITIONAL_CRITERIA_EQUAL_TO;
            condition.value = rule.value;
            condition.format = formats.Fill(rule.fillIndex);
            lxw_error e = worksheet_conditional_format_range(
                ws, static_cast<lxw_row_t>(f.range.row), static_cast<lxw_col_t>(f.range.col),
                static_cast<lxw_row_t>(f.range.LastRow()),
                static_cast<lxw_col_t>(f.range.LastCol()), &condition);
            if (e != LXW_NO_ERROR)
                return e;
        }
    // worksheet_freeze_panes freezes the rows above and the columns left of the given cell.
    if (const auto frozen = sheet.Frozen())
        worksheet_freeze_panes(ws, static_cast<lxw_row_t>(frozen->first),
                               static_cast<lxw_col_t>(frozen->second));
    // A zoom of 0 leaves the sheet at the library's default zoom.
    if (sheet.Zoom() != 0)
        worksheet_set_zoom(ws, static_cast<uint16_t>(sheet.Zoom()));
    if (sheet.Protection()) {
        // Drawing objects, contents and scenarios are protected.
        lxw_protection options{};
        // The protection string is passed as the password, with the all-zero option set.
        worksheet_protect(ws, sheet.Protection()->c_str(), &options);
    }
    return LXW_NO_ERROR;
}

// A fresh folder of this process's own (mkdtemp: mode 0700) for the one file the library
// writes by name; the file and the folder go with the object.
class PrivateFolder {
public:
    // Uses TMPDIR when it is set and not empty, else /tmp. mkdtemp fills in the XXXXXX in place,
    // so on success the pattern is the made path, for example "/tmp/vym-workbook-" plus six
    // characters. On failure errno is kept and the path stays empty.
    PrivateFolder()
    {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") +
                              "/vym-workbook-XXXXXX";
        if (mkdtemp(pattern.data()) != nullptr)
            path_ = pattern;
        else
            error_ = errno;
    }
    // Unlinks the file before removing the folder, because rmdir only removes an empty folder. If
    // the file was never written, the unlink simply fails and the folder still goes.
    ~PrivateFolder()
    {
        if (path_.empty())
            return;
        unlink(File().c_str());
        rmdir(path_.c_str());
    }
    // Not copyable, since two copies would each try to remove the same folder.
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;

    bool Ok() const { return !path_.empty(); }
    int Error() const { return error_; }
    std::string File() const { return path_ + "/workbook.xlsx"; }

private:
    std::string path_;
    int error_ = 0;
};

} // namespace

// The steps must run in order: create the workbook, add the sheet, write the cells, write the
// layout, then close. Closing is what writes the file, so its result is the last failure reported.
std::string WriteXlsxWorkbook(const SheetModel& sheet, const std::string& sheetName,
                              const std::string& path)
{
    lxw_workbook* workbook = workbook_new(path.c_str());
    if (workbook == nullptr)
        return "cannot create the workbook";
    std::unique_ptr<lxw_workbook, WorkbookCloser> closeOnError(workbook);
    lxw_worksheet* ws = workbook_add_worksheet(workbook, sheetName.c_str());
    // A null worksheet means the library rejected the sheet name.
    if (ws == nullptr)
        return "invalid worksheet name";
    FormatCache formats(workbook);
    lxw_error e = WriteCells(ws, sheet, formats);
    if (e == LXW_NO_ERROR)
        e = WriteLayout(ws, sheet, formats);
    if (e != LXW_NO_ERROR)
        return lxw_strerror(e);
    // Released before the explicit close so that the deleter does not close the workbook a second
    // time.
    closeOnError.release();
    e = workbook_close(workbook);
    return e == LXW_NO_ERROR ? std::string() : std::string(lxw_strerror(e));
}

std::string MakeXlsxWorkbook(const SheetModel& sheet, const std::string& sheetName,
                             std::vector<std::uint8_t>& bytes)
{
    // The folder outlives the read below and is destroyed on every return, so the file never
    // remains after this call. The bytes are assigned only on success.
    const PrivateFolder folder;
    if (!folder.Ok())
        return std::string("cannot make a private folder for the workbook: ") +
               std::strerror(folder.Error());
    const std::string failure = WriteXlsxWorkbook(sheet, sheetName, folder.File());
    if (!failure.empty())
        return failure;
    // The read stops at MaxWorkbookBytes, which is 64 << 20 = 67108864 bytes; a larger file is
    // reported as a failure.
    RegularFileRead read = ReadRegularFile(folder.File(), MaxWorkbookBytes);
    if (!read.Ok())
        return DescribeRegularFileStatus(folder.File(), read.status, MaxWorkbookBytes,
                                         read.errorNumber);
    bytes = std::move(read.bytes);
    return "";
}
