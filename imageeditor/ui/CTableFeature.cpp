/*
 * Shows a field cut into fixed-width cells as a grid of numbers and writes edited cells back. The
 * constructor takes ownership of the PhraseColumn elements. ReadValue stores the field's place in
 * m_place, records the field's first bytes in the grid once, and fills each cell, colouring the
 * cells that differ from those first bytes. CompareCells, shared by WriteValue and IsModified,
 * walks the same cells with the place that ReadValue stored, so ReadValue has to run before either
 * of them.
 */
#include "imageeditor/ui/CTableFeature.h"

#include <algorithm>
#include <ostream>

#include "imageeditor/image/BinaryData.h"
#include "imageeditor/ui/CZulGridEdit.h"
#include "imageeditor/ui/CZulRowView.h"
#include "imageeditor/ui/ColumnTableWalk.h"
#include "imageeditor/ui/FeatureField.h"
#include "imageeditor/ui/FontSet.h"
#include "scriptvalues/NumberText.h"
#include "scriptvalues/Phrase_List.h"
#include "scriptvalues/Phrase_String.h"

namespace {

constexpr long ColumnWidthTwips = 2000;
constexpr COLORREF ChangedCellColour = 0xFF0000;
// The scratch copy of the first bytes has room beyond the field for the 32-bit loads.
constexpr std::uint32_t ScratchSpare = 10;

// A mask of the cell's low bits: a 12-bit cell gives (1 << 12) - 1 = 0xFFF, and 32 bits or more
// give all ones without shifting past the word.
std::uint32_t CellMask(const BitAddress& size)
{
    const std::uint64_t bits = size.TotalBits();
    return bits >= 32 ? 0xFFFFFFFFu : std::uint32_t((std::uint64_t(1) << bits) - 1);
}

} // namespace

CTableFeature::CTableFeature(const std::string& symbol, const Phrase_String& title, Phrase_List& columns,
                             const Phrase_String* help)
    : m_symbol(symbol), m_title(title.Text()), m_gridHelp(help ? help->Text() : std::string())
{
    for (std::size_t i = 0; i < columns.GetCount(); ++i) {
        // Each element is released from the list; a column moves into m_columns, and any other
        // element is deleted when the unique_ptr leaves scope.
        std::unique_ptr<Phrase> element(columns.Release(i));
        if (auto* column = dynamic_cast<PhraseColumn*>(element.get())) {
            element.release();
            m_columns.emplace_back(column);
        }
    }
    // The list is emptied once all its elements have been released.
    columns.Clear();
    m_control = std::make_unique<CZulGridEdit>(m_gridHelp);
}

CZulGridEdit* CTableFeature::Grid() const
{
    return m_errorShown ? nullptr : dynamic_cast<CZulGridEdit*>(m_control.get());
}

// Borrowed pointers to the columns, in clause order, for the cell walk; m_columns keeps ownership.
std::vector<const PhraseColumn*> CTableFeature::ColumnWidths() const
{
    std::vector<const PhraseColumn*> columns;
    for (const auto& column : m_columns)
        columns.push_back(column.get());
    return columns;
}

void CTableFeature::CreateControl(CZulRowView& view)
{
    RECT place;
    UINT id = 0;
    if (!PlaceGrid(view, place, id))
        return;
    CZulGridEdit* grid = Grid();
    grid->Create(nullptr, WS_CHILD | WS_VISIBLE | WS_TABSTOP, place, &view, id);
    grid->SetFixedCols(0);
    // No fixed column; there is one grid column per Column clause.
    grid->SetCols(long(m_columns.size()));
    for (long i = 0; i < long(m_columns.size()); ++i)
        grid->SetColWidth(i, ColumnWidthTwips);
    grid->SetAllowUserResizing(3);
    grid->SetScrollBars(1);
}

void CTableFeature::ReadValue(const FeatureContext& context)
{
    CZulGridEdit* grid = Grid();
    if (!grid)
        return;
    grid->SetAllowBigSelection(false);
    // Row 0 holds the column titles.
    for (long i = 0; i < long(m_columns.size()); ++i)
        grid->SetTextMatrix(0, i, m_columns[std::size_t(i)]->GetTitle());

    const FeatureField field(context, m_symbol);
    // The place is kept for CompareCells, which does no field lookup of its own.
    m_place = field.GetPlace();
    BinaryData& image = *context.image;
    std::vector<std::uint8_t> current = image.GetData(m_place.location, m_place.size);
    const std::size_t wholeBytes = m_place.size.byte;
    current.resize(wholeBytes);
    GridFirstBytes& first = grid->FirstBytes();
    // The first read records the field's bytes; later reads compare the field against them.
    if (!first.Has()) {
        first.Set(current);
    } else if (!std::equal(current.begin(), current.end(), first.Get().begin(), first.Get().end())) {
        // Also when the field changed its size, through the field that holds the size.
        if (auto* view = dynamic_cast<CZulRowView*>(grid->GetParent()))
            view->MarkPageModified();
    }
    // The first bytes go into a zero-filled buffer that is ScratchSpare bytes longer than the
    // field, e.g. 16 bytes for a 6-byte field. If the field grew since the first read, the missing
    // bytes stay zero; if it shrank, only wholeBytes are copied.
    std::vector<std::uint8_t> scratchBytes(wholeBytes + ScratchSpare, 0);
    std::copy_n(first.Get().begin(), std::min(first.Get().size(), wholeBytes), scratchBytes.begin());
    BinaryData scratch;
    scratch.Attach(std::move(scratchBytes), std::uint32_t(wholeBytes + ScratchSpare - BinaryData::SpareBytes));

    ColumnTableWalk(m_place, ColumnWidths()).ForEachCell([&](const TableCell& cell) {
        // A cell in column 0 starts a new row, so the grid grows to cell.row + 1 rows as the walk
        // goes on.
        if (cell.column == 0)
            grid->SetRows(cell.row + 1);
        const int style = m_columns[std::size_t(cell.column)]->GetFormat();
        const auto bytes = int(cell.size.byte), bits = int(cell.size.bit);
        // The current value is read at the cell's address in the image, and the first value at the
        // cell's offset in the scratch copy. Both pass through the column's format, so the
        // comparison is made on the shown text.
        const std::string now = FormatValue(std::int32_t(image.GetDWORD(cell.at, cell.size)), bytes, bits, style);
        const std::string then = FormatValue(std::int32_t(scratch.GetDWORD(cell.offset, cell.size)), bytes, bits, style);
        // A cell whose text differs from its first text turns blue.
        if (now != then) {
            grid->SetCol(cell.column);
            grid->SetRow(cell.row);
            grid->SetCellForeColor(ChangedCellColour);
        }
        grid->SetTextMatrix(cell.row, cell.column, now);
        grid->SetColAlignment(cell.column, 7);
    });
    grid->SetFont(Fonts().Normal());
    grid->SetCol(0);
    grid->SetRow(1);
}

bool CTableFeature::CompareCells(const FeatureContext& context, bool write)
{
    CZulGridEdit* grid = Grid();
    if (!grid || !grid->GetSafeHwnd())
        return false;
    BinaryData& image = *context.image;
    bool changed = false;
    ColumnTableWalk(m_place, ColumnWidths()).ForEachCell([&](const TableCell& cell) {
        std::int32_t value = 0;
        // A cell whose text is no number is skipped: it neither counts as changed nor is written.
        if (!ParseNumber(grid->GetTextMatrix(cell.row, cell.column), value))
            return;
        // The cell takes the value's low bits: a value that only differs above them is the same.
        const std::uint32_t cellValue = std::uint32_t(value) & CellMask(cell.size);
        // For example, a 4-bit cell holding 0x3 with the text 0x13 masks to 0x3 and counts as
        // unchanged.
        if (cellValue == image.GetDWORD(cell.at, cell.size))
            return;
        // Once any cell differs, changed stays true; with write set, every differing cell is
        // written, not only the first one.
        changed = true;
        if (write)
            image.SetDWORD(cell.at, cell.size, cellValue);
    });
    return changed;
}

void CTableFeature::WriteValue(const FeatureContext& context) { CompareCells(context, true); }

// A null context reads as unmodified.
bool CTableFeature::IsModified(const FeatureContext* context) { return context && CompareCells(*context, false); }

void CTableFeature::WriteSettings(const FeatureContext& context, std::ostream& out)
{
    out << FeatureField(context, m_symbol).KeywordHexLine("TABLE");
}

std::string CTableFeature::GetSettingName() const { return m_symbol; }
