/*
 * Reads settings text line by line and either offers each setting to the selection box or applies
 * it to the image. The public entry points set the mode, and List and ApplyChosen set a box or
 * chosen-names pointer that lives only for the call. Read splits each line, keeps the current PAGE
 * line and hands value lines to Apply. Apply looks up the symbol, checks TABLE counts, writes the
 * value and records failures in missing_.
 */
#include "imageeditor/document/SettingsReader.h"

#include <algorithm>
#include <utility>
#include <cstdio>

#include "base/HexDigit.h"
#include "base/RegularFile.h"
#include "host/win/FileSystemName.h"
#include "host/win/MessageBox.h"
#include "imageeditor/image/BinaryData.h"
#include "imageeditor/image/IndirectEntryTable.h"
#include "scriptvalues/Escapes.h"
#include "scriptvalues/Except_Base.h"
#include "scriptvalues/ReadLine.h"

std::optional<std::string> ReadSettingsFileText(const std::string& path)
{
    RegularTextRead file = ReadRegularTextFile(FileSystemName(path), MaxSettingsFileSize);
    if (!file.Ok())
        return std::nullopt;
    return std::move(file.text);
}

SettingsReader::SettingsReader(const IndirectEntryTable& symbols, BinaryData& image, HWND owner)
    : symbols_(symbols), image_(image), owner_(owner)
{
}

void SettingsReader::List(std::istream& in, const IMultiSelectionBoxPtr& box)
{
    box_ = &box;
    Read(in, Mode::List);
    box_ = nullptr;
}

void SettingsReader::ApplyAll(std::istream& in)
{
    Read(in, Mode::ApplyAll);
}

void SettingsReader::ApplyChosen(std::istream& in, const std::vector<std::string>& chosen)
{
    chosen_ = &chosen;
    Read(in, Mode::ApplyChosen);
    chosen_ = nullptr;
}

bool SettingsReader::Split(const std::string& text, Line& line)
{
    const std::size_t blank = text.find(' ');
    // A line without a blank is skipped, whether it is empty or a lone word such as "PAGE" with no
    // name.
    if (text.empty() || blank == std::string::npos)
        return false;
    line.keyword = text.substr(0, blank);
    const std::string rest = text.substr(blank + 1);
    if (line.keyword == "TABLE" || line.keyword == "STRING" || line.keyword == "STRINGTABLE") {
        const std::size_t second = rest.find(' ');
        if (second == std::string::npos)
            return false;
        line.symbol = rest.substr(0, second);
        line.data = rest.substr(second + 1);
    } else {
        // On a plain value line the first word is both keyword and symbol: "Speed 0A 1B" gives
        // symbol "Speed" and data "0A 1B".
        line.symbol = line.keyword;
        line.data = rest;
    }
    return true;
}

void SettingsReader::Read(std::istream& in, Mode mode)
{
    // Only the page state is reset per call; missing_, offered_ and sizeMismatch_ keep growing
    // across calls on the same reader.
    pageName_.clear();
    lastPageLine_.clear();
    while (in) {
        const std::string text = ReadLine(in);
        Line line;
        if (!Split(text, line))
            continue;
        if (line.keyword == "PAGE") {
            lastPageLine_ = text;
            // pageName_ is read only in list mode, while lastPageLine_ is kept in every mode as
            // the location of failures.
            if (mode != Mode::ApplyAll)
                pageName_ = line.data;
            continue;
        }
        if (mode == Mode::List) {
            box_->Call(&IMultiSelectionBox::AddItem, pageName_.c_str(), line.symbol.c_str(), LONG(0));
            offered_.push_back(line.symbol);
            continue;
        }
        // binary_search needs `chosen` sorted; with an unsorted list, chosen lines can be missed
        // and skipped.
        if (mode == Mode::ApplyChosen &&
            !std::binary_search(chosen_->begin(), chosen_->end(), line.symbol))
            continue;
        // Stop comes only from Cancel in the TABLE size warning, and it ends the whole read with
        // the remaining lines unread.
        if (Apply(line) == Step::Stop)
            return;
    }
}

SettingsReader::Step SettingsReader::Apply(const Line& line)
{
    FieldPlace place;
    try {
        place = symbols_.GetEntry(line.symbol);
    } catch (const Except_Base& e) {
        // An unknown symbol is recorded with the page line as its location, and the reader goes on
        // with the next line.
        missing_.push_back({e.GetDescription(), lastPageLine_});
        return Step::Next;
    }
    if (line.keyword == "TABLE") {
        // Values are counted as blanks plus one: "01 02 03" gives 3, an empty data gives 1, and a
        // doubled blank adds one more.
        const std::size_t count = std::size_t(std::count(line.data.begin(), line.data.end(), ' ')) + 1;
        Step step = Step::Next;
        // After Yes the setting is applied despite the mismatch; after No or Cancel, Apply returns
        // the step the warning chose.
        if (!TableCountFits(count, place.size) && !AskTableSize(line, count, place.size.Normalized().byte, step))
            return step;
    }
    try {
        if (line.keyword == "STRING")
            image_.SetString(place.location, place.size, DecodeEscapes(line.data.c_str()));
        else if (line.keyword == "TABLE")
            image_.SetTable(place.location, place.size, line.data.c_str());
        else {
            // Raises into the catch below, so a bad value line is recorded in missing_ instead of
            // reaching SetHex.
            RefuseNonHexData(line);
            image_.SetHex(place.location, place.size, line.data.c_str());
        }
    } catch (const Except_Base& e) {
        std::string location = lastPageLine_;
        // Only STRING and TABLE failures add the symbol to the location.
        if (line.keyword == "STRING" || line.keyword == "TABLE")
            location += ", feature " + line.symbol;
        missing_.push_back({e.GetDescription(), location});
    }
    return Step::Next;
}

bool SettingsReader::TableCountFits(std::size_t count, const BitAddress& size)
{
    // The field's whole bytes; for a field with a bit part also one value more, the last
    // partial byte, as a table writes its line (the field's bytes, that byte masked).
    const BitAddress length = size.Normalized();
    // For a normalized size of 3 bytes 4 bits, counts 3 and 4 fit; for 2 bytes 0 bits, only 2
    // fits.
    return count == length.byte || (length.bit != 0 && count == std::size_t(length.byte) + 1);
}

void SettingsReader::RefuseNonHexData(const Line& line)
{
    // The field's bytes as blank-separated hexadecimal digits (either case, single digits
    // too); anything else would be written as zeros.
    auto digitOrBlank = [](char c) { return IsHexDigit(c) || c == ' ' || c == '\t'; };
    const std::string& data = line.data;
    // any_of rejects data that is empty or only blanks, which all_of alone would let through.
    if (std::all_of(data.begin(), data.end(), digitOrBlank) &&
        std::any_of(data.begin(), data.end(), IsHexDigit))
        return;
    throw Except_Base("", "", "%s has not a valid value %s", line.symbol.c_str(), data.c_str());
}

bool SettingsReader::AskTableSize(const Line& line, std::size_t count, std::uint32_t bytes, Step& step)
{
    // Set before the question, so it stays true whatever the user answers.
    sizeMismatch_ = true;
    static const char* const format =
        "The size of the data in the settings file (%d), does not\n\rmatch the table size for "
        "%s, (%d).  Apply setting anyway?";
    // A first call with no buffer gives the length; the text gets one more byte for snprintf's
    // NUL, which the resize then drops. A negative length yields empty text.
    const int length = std::snprintf(nullptr, 0, format, int(count), line.symbol.c_str(), int(bytes));
    std::string text(std::size_t(std::max(length, 0)) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, int(count), line.symbol.c_str(), int(bytes));
    text.resize(std::size_t(std::max(length, 0)));
    switch (MessageBox(owner_, text.c_str(), "Apply Settings Warning", MB_YESNOCANCEL)) {
    case IDYES:
        return true;
    case IDNO:
        step = Step::Next;
        return false;
    // Covers IDCANCEL and any other return value, so an unexpected answer stops the read.
    default:
        step = Step::Stop;
        return false;
    }
}
