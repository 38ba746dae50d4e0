#pragma once
// Reads a settings file line by line. In list mode it offers every setting to the selection
// component and applies nothing; otherwise it writes the settings' values into the image,
// all of them or only those whose symbol names were chosen. Settings that cannot be applied
// are collected as MissingSymbolEntry records; the document shows them.
//
// Line kinds (fields separated by single blanks):
//   (empty)                         skipped, as is any line without a blank
//   PAGE <page name>                starts the page the following lines belong to
//   <symbol> <hex pairs>            a value
//   STRING <symbol> <escaped text>  a text
//   TABLE <symbol> <hex pairs>      a table; its number of values is checked first: the
//                                   field's whole bytes, or those and its last partial byte
//   STRINGTABLE <symbol> <hex pairs>

#include <cstddef>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "host/win/WinTypes.h"
#include "imageeditor/document/MissingSymbolEntry.h"
#include "imageeditor/document/SelectionBox.h"

class BinaryData;
class BitAddress;
class IndirectEntryTable;

// The largest settings file read: a line or two for every setting of the largest script.
inline constexpr std::size_t MaxSettingsFileSize = std::size_t(16) << 20;
// The text of a settings file (its path model text): only a regular file of at most
// MaxSettingsFileSize bytes, opened without blocking; none when it cannot be read so.
std::optional<std::string> ReadSettingsFileText(const std::string& path);

class SettingsReader {
public:
    // Message boxes (the TABLE size warning) are owned by `owner`.
    SettingsReader(const IndirectEntryTable& symbols, BinaryData& image, HWND owner);

    // List mode: AddItem(page name, symbol name, 0) for every setting line; the symbol names
    // offered are kept (Offered()).
    void List(std::istream& in, const IMultiSelectionBoxPtr& box);
    // Applies every setting line.
    void ApplyAll(std::istream& in);
    // Applies the lines whose symbol name is among `chosen`, which must be sorted.
    void ApplyChosen(std::istream& in, const std::vector<std::string>& chosen);

    // True when a TABLE line had another number of values than its field, whatever the
    // user answered.
    bool SizeMismatch() const { return sizeMismatch_; }
    // The settings that failed, in file order.
    const std::vector<MissingSymbolEntry>& Missing() const { return missing_; }
    // The symbol names that list mode offered, in file order.
    const std::vector<std::string>& Offered() const { return offered_; }

private:
    enum class Mode { List, ApplyAll, ApplyChosen };
    enum class Step { Next, Stop };
    struct Line {
        std::string keyword;
        std::string symbol;
        std::string data;
    };

    void Read(std::istream& in, Mode mode);
    // Splits a setting line; false for a line that is skipped.
    static bool Split(const std::string& text, Line& line);
    Step Apply(const Line& line);
    // Whether a TABLE line's number of values suits the field: its whole bytes, or for a
    // field with a bit part also those and the partial byte.
    static bool TableCountFits(std::size_t count, const BitAddress& size);
    // The TABLE size warning; Stop after Cancel, Next after No.
    // Raises when a value line's data is not blank-separated hexadecimal digits.
    static void RefuseNonHexData(const Line& line);
    bool AskTableSize(const Line& line, std::size_t count, std::uint32_t bytes, Step& step);

    const IndirectEntryTable& symbols_;
    BinaryData& image_;
    HWND owner_;
    const IMultiSelectionBoxPtr* box_ = nullptr;
    const std::vector<std::string>* chosen_ = nullptr;
    std::string pageName_;
    std::string lastPageLine_;
    bool sizeMismatch_ = false;
    std::vector<MissingSymbolEntry> missing_;
    std::vector<std::string> offered_;
};
