// The user's custom modes: reading their lines, and sorting them into the matrix as rows
// and columns of their own.

#include "bandwidth/OutputObj.h"

#include "bandwidth/TextChecks.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <tuple>

namespace {

// Cuts one field after another from a line: each field skips leading delimiters and ends
// at the next delimiter, which is consumed.
class FieldReader {
public:
    explicit FieldReader(std::string_view line) : rest_(line) {}

    std::string_view Next(char delimiter)
    {
        std::size_t start = rest_.find_first_not_of(delimiter);
        if (start == std::string_view::npos) {
            rest_ = {};
            return {};
        }
        rest_.remove_prefix(start);
        std::size_t end = rest_.find(delimiter);
        std::string_view field = rest_.substr(0, end);
        rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
        return field;
    }

    std::string_view Rest() const { return rest_; }

private:
    std::string_view rest_;
};

// A decimal field of digits only; none when it does not fit 32 bits.
std::optional<std::uint32_t> Decimal(std::string_view digits)
{
    std::uint64_t value = 0;
    for (char c : digits) {
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        if (value > 0xFFFFFFFFull)
            return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

// The dot clock in MHz: read as a real number, taken to single precision and truncated.
std::optional<std::uint32_t> DotClock(std::string_view text)
{
    const std::string copy(text);
    const float value = static_cast<float>(std::strtod(copy.c_str(), nullptr));
    if (!(value >= 0.0f) || value >= 4294967296.0f)
        return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

std::optional<BW_MODE> ParseLine(std::string_view line)
{
    FieldReader reader(line);
    const std::string_view fields[] = {reader.Next('x'), reader.Next('x'), reader.Next('x'),
                                       reader.Next('@'), reader.Next(':')};
    const std::string_view clock = reader.Next(':');
    const std::string_view scan = reader.Rest();
    std::uint32_t numbers[5] = {};
    for (int i = 0; i < 5; ++i) {
        if (!IsDigitText(fields[i]))
            return std::nullopt;
        const std::optional<std::uint32_t> n = Decimal(fields[i]);
        if (!n)
            return std::nullopt;
        numbers[i] = *n;
    }
    if (!IsNumberText(clock) || !IsLetterText(scan))
        return std::nullopt;
    const std::optional<std::uint32_t> dotClock = DotClock(clock);
    if (!dotClock)
        return std::nullopt;
    BW_MODE mode;
    mode.HActive = numbers[0];
    mode.VActive = numbers[1];
    mode.HTotal = numbers[2];
    mode.VTotal = numbers[3];
    mode.RR = numbers[4];
    mode.DotClock = *dotClock;
    mode.bInterlaced = scan[0] == 'p' ? 0 : 1;
    return mode;
}

// Modes order by HActive, then VActive, then refresh rate.
bool Less(const BW_MODE& a, const BW_MODE& b)
{
    return std::tie(a.HActive, a.VActive, a.RR) < std::tie(b.HActive, b.VActive, b.RR);
}

// The first eight words of a mode; the port class is not copied.
BW_MODE CopyOfMode(const BW_MODE& mode)
{
    BW_MODE copy = mode;
    copy.iPortClass = 0;
    return copy;
}

// One row or column of the matrix: its mode, and whether it is a custom one.
struct Line {
    BW_MODE mode;
    bool custom = false;
};

// Inserts a custom line before the first line from `from` on that is not less than it.
void InsertSorted(std::vector<Line>& lines, std::size_t from, const BW_MODE& custom)
{
    auto place = std::find_if(lines.begin() + static_cast<std::ptrdiff_t>(from), lines.end(),
                              [&](const Line& line) { return !Less(line.mode, custom); });
    lines.insert(place, Line{custom, true});
}

} // namespace

std::vector<BW_MODE> OutputObj::ParseCustomModes(const std::string& text)
{
    std::vector<BW_MODE> modes;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = text.size();
        const std::string_view line(text.data() + start, end - start);
        if (line.size() > 3)
            if (std::optional<BW_MODE> mode = ParseLine(line))
                modes.push_back(*mode);
        start = end + 1;
    }
    return modes;
}

void OutputObj::MergeCustomModes()
{
    const std::vector<BW_MODE> customs = ParseCustomModes(customText_);
    customCount_ = static_cast<int>(customs.size());
    if (customs.empty())
        return;

    // The matrix is every row's display-1 mode against every column's display-2 mode.
    const auto columns = static_cast<std::size_t>(display2_.count);
    std::vector<Line> rows;
    std::vector<Line> cols;
    for (std::size_t r = 0; r < static_cast<std::size_t>(display1_.count); ++r)
        rows.push_back({pairs_[r * columns].display1Mode});
    for (std::size_t c = 0; c < columns; ++c)
        cols.push_back({pairs_[c].display2Mode});

    for (const BW_MODE& custom : customs)
        InsertSorted(rows, 0, custom);
    for (const BW_MODE& custom : customs)
        InsertSorted(cols, 1, custom);

    // Table pairs keep what the engine copied; pairs with a custom side hold copies.
    ReportPairList merged(rows.size() * cols.size());
    std::vector<std::size_t> oldRow(rows.size());
    std::vector<std::size_t> oldCol(cols.size());
    for (std::size_t r = 0, n = 0; r < rows.size(); ++r)
        oldRow[r] = rows[r].custom ? 0 : n++;
    for (std::size_t c = 0, n = 0; c < cols.size(); ++c)
        oldCol[c] = cols[c].custom ? 0 : n++;
    std::size_t i = 0;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < cols.size(); ++c, ++i) {
            ReportPair& node = merged[i];
            if (!rows[r].custom && !cols[c].custom) {
                const ReportPair& old = pairs_[oldRow[r] * columns + oldCol[c]];
                node.display1Mode = old.display1Mode;
                node.display2Mode = old.display2Mode;
                node.iVerdict = old.iVerdict;
            } else {
                node.display1Mode = CopyOfMode(rows[r].mode);
                node.display2Mode = CopyOfMode(cols[c].mode);
            }
        }
    }
    pairs_ = std::move(merged);
    display1_.count = static_cast<int>(rows.size());
    display2_.count = static_cast<int>(cols.size());
}
