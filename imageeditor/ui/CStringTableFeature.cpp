/*
 * Shows a field of consecutive zero-terminated strings as a two-column grid of row names and
 * values, and writes edited values back. ReadValue fills the grid from the image. It records the
 * field's first bytes in the grid once, so later reads can colour rows that differ and mark the
 * page modified. CompareStrings, shared by WriteValue and IsModified, packs the grid's texts and
 * compares them with the field; only the write path stores them. Grid() gives none in the error
 * state, and ReadValue and CompareStrings then do nothing.
 */
#include "imageeditor/ui/CStringTableFeature.h"

#include <algorithm>
#include <ostream>

#include "imageeditor/image/BinaryData.h"
#include "imageeditor/ui/CZulGridStringEdit.h"
#include "imageeditor/ui/CZulRowView.h"
#include "imageeditor/ui/FeatureField.h"
#include "imageeditor/ui/FontSet.h"
#include "imageeditor/ui/StringTablePacking.h"
#include "scriptvalues/Phrase_String.h"

namespace {

constexpr long NameColumnTwips = 2500;
constexpr long ValueColumnTwips = 4430;
// COLORREF is laid out as 0x00BBGGRR, so this value is pure blue.
constexpr COLORREF ChangedCellColour = 0xFF0000;

} // namespace

// A null names list becomes an empty one, so m_names is never null and every GetCount call on it
// works.
CStringTableFeature::CStringTableFeature(const std::string& symbol, std::unique_ptr<Phrase_List> names,
                                         const Phrase_String* help)
    : m_help(help ? help->Text() : std::string()), m_symbol(symbol),
      m_names(names ? std::move(names) : std::make_unique<Phrase_List>())
{
    m_control = std::make_unique<CZulGridStringEdit>(m_help);
}

CZulGridStringEdit* CStringTableFeature::Grid() const
{
    // None in the error state, so reads and writes are skipped while the error line is shown.
    return m_errorShown ? nullptr : dynamic_cast<CZulGridStringEdit*>(m_control.get());
}

std::string CStringTableFeature::NameAt(std::size_t index) const
{
    // A list element that is not a Phrase_String gives an empty row name.
    const auto* name = dynamic_cast<const Phrase_String*>(m_names->GetAt(index));
    return name ? name->Text() : std::string();
}

void CStringTableFeature::CreateControl(CZulRowView& view)
{
    RECT place;
    UINT id = 0;
    // PlaceGrid fills the rectangle and the id; when it answers false, no grid window is created.
    if (!PlaceGrid(view, place, id))
        return;
    CZulGridStringEdit* grid = Grid();
    grid->Create(nullptr, WS_CHILD | WS_VISIBLE | WS_TABSTOP, place, &view, id);
    grid->SetWordWrap(true);
    grid->SetFixedCols(1);
    grid->SetFixedRows(1);
    grid->SetAllowUserResizing(3);
    grid->SetScrollBars(3);
    grid->SetAllowBigSelection(false);
}

void CStringTableFeature::ReadValue(const FeatureContext& context)
{
    CZulGridStringEdit* grid = Grid();
    if (!grid)
        return;
    const FeatureField field(context, m_symbol);
    const FieldPlace& place = field.GetPlace();
    const std::size_t count = m_names->GetCount();
    // Each string needs at least its zero byte, and a count equal to the size is refused too: 4
    // names in a 4-byte field throw, while 3 names in it pass.
    if (count >= place.size.byte)
        throw Except_Base("", "",
                          "Number of strings exceeds the size of the string table.  Each string must have at least "
                          "one byte for a null terminator.");
    grid->SetTextMatrix(0, 0, "String");
    grid->SetTextMatrix(0, 1, "Value");
    for (long col = 0; col < 2; ++col) {
        grid->SetRow(0);
        grid->SetCol(col);
        grid->SetCellAlignment(3);
    }

    // The data is cut to the field's whole bytes, so any bit part beyond them takes no part in the
    // strings or in the comparisons.
    std::vector<std::uint8_t> current = context.image->GetData(place.location, place.size);
    current.resize(place.size.byte);
    GridFirstBytes& first = grid->FirstBytes();
    // The first read after the grid was created records the field's bytes; every later read
    // compares the field against them.
    if (!first.Has()) {
        first.Set(current);
    } else if (!std::equal(current.begin(), current.end(), first.Get().begin(), first.Get().end())) {
        // The page is marked only once per item, even when the field keeps changing; nothing here
        // clears m_changeNoted again.
        if (!m_changeNoted)
            if (auto* view = dynamic_cast<CZulRowView*>(grid->GetParent()))
                view->MarkPageModified();
        m_changeNoted = true;
    }
    grid->SetCapacity(std::int32_t(place.size.byte));
    // One header row plus one row per name.
    grid->SetRows(long(count) + 1);
    for (std::size_t i = 0; i < count; ++i)
        grid->SetTextMatrix(long(i) + 1, 0, NameAt(i));
    grid->SetColWidth(0, NameColumnTwips);
    grid->SetColWidth(1, ValueColumnTwips);

    // Both byte sets are split into count texts. A row turns blue when its current text differs
    // from the first text, or when the first bytes yield no text for that row.
    const std::vector<std::string> now = StringTablePacking::Split(current, count);
    const std::vector<std::string> then = StringTablePacking::Split(first.Get(), count);
    for (std::size_t i = 0; i < now.size(); ++i) {
        const long row = long(i) + 1;
        grid->SetTextMatrix(row, 1, now[i]);
        if (i >= then.size() || now[i] != then[i]) {
            grid->SetCol(1);
            grid->SetRow(row);
            grid->SetCellForeColor(ChangedCellColour);
        }
    }
    grid->SetColAlignment(0, 0);
    grid->SetColAlignment(1, 0);
    grid->SetFont(Fonts().Normal());
    grid->SetCol(0);
    // Leaves the current cell on the first name.
    grid->SetRow(1);
}

bool CStringTableFeature::CompareStrings(const FeatureContext& context, bool write)
{
    CZulGridStringEdit* grid = Grid();
    // Without a created window there is nothing to compare, and the item reads as unmodified.
    if (!grid || !grid->GetSafeHwnd())
        return false;
    const FeatureField field(context, m_symbol);
    const FieldPlace& place = field.GetPlace();
    std::vector<std::uint8_t> current = context.image->GetData(place.location, place.size);
    current.resize(place.size.byte);
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < m_names->GetCount(); ++i)
        texts.push_back(grid->GetTextMatrix(long(i) + 1, 1));
    std::size_t packedLength = 0;
    // Only the first packedLength bytes are compared, so field bytes after the packed texts do not
    // count as a change.
    const auto packed = StringTablePacking::Pack(texts, current.size(), packedLength);
    if (packed && !std::equal(packed->begin(), packed->begin() + std::ptrdiff_t(packedLength), current.begin())) {
        if (write) {
            // The field's bit part, beyond its whole bytes, is written back as it was.
            std::vector<std::uint8_t> bytes = context.image->GetData(place.location, place.size);
            // The packed buffer goes over the start of freshly read bytes, so whatever follows it
            // in the field is written back unchanged.
            std::copy(packed->begin(), packed->end(), bytes.begin());
            context.image->SetData(place.location, place.size, bytes.data());
        }
        return true;
    }
    if (write) {
        // Texts that do not fit are dropped: the grid shows the field again.
        ReadValue(context);
        // Resets the grid's text colour to COLORREF 0, which is black.
        grid->SetForeColor(0);
    }
    return false;
}

void CStringTableFeature::WriteValue(const FeatureContext& context) { CompareStrings(context, true); }

// A null context reads as unmodified.
bool CStringTableFeature::IsModified(const FeatureContext* context) { return context && CompareStrings(*context, false); }

void CStringTableFeature::WriteSettings(const FeatureContext& context, std::ostream& out)
{
    out << FeatureField(context, m_symbol).KeywordHexLine("STRINGTABLE");
}

std::string CStringTableFeature::GetSettingName() const { return m_symbol; }
