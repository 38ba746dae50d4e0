/*
 * Walks the option tokens from the INI file and the command line. Each option parser moves index
 * past the tokens it uses, and only the second character of a token picks the option. Help options
 * show a page and stop with OPTIONS_HELP_SHOWN. A rejected value stops with OPTIONS_ERROR. A token
 * without a leading dash ends the walk with OPTIONS_GO_ON when ipe is 1 (the oem "pcd" setting),
 * and otherwise counts as invalid.
 */
#include "diagnostics/framework/OptionParser.h"

#include "diagnostics/framework/ChipsetGate.h"
#include "diagnostics/framework/HelpPages.h"
#include "diagnostics/framework/OptionFileNames.h"
#include "diagnostics/framework/OptionMessage.h"
#include "diagnostics/framework/OptionRecord.h"
#include "diagnostics/framework/OptionValues.h"
#include "diagnostics/framework/Output.h"

#include <cstring>

namespace {

constexpr char vesa_seq_row[] = "vesa_seq";
constexpr char vesa_mode_row[] = "vesa_mode";
constexpr std::uint32_t vesa_seq_max = 4095;

int invalid_option(const char* token)
{
    // Only the first two characters of the token are quoted, and the normal help page follows.
    option_message("Invalid option specified \"%.2s\"\n\n", token);
    show_help(HELP_PAGE_NORMAL);
    return OPTIONS_ERROR;
}

// This counts the tokens after the current one: with 3 tokens and index 0 it gives 2.
int tokens_left(const OptionTokens& tokens, int index) { return tokens.count() - index - 1; }

std::uint16_t highest_order(std::span<const TestEntry> table)
{
    std::uint16_t highest = 0;
    for (const TestEntry& row : table)
        if (row.order > highest)
            highest = row.order;
    return highest;
}

TestEntry* find_row(std::span<TestEntry> table, const char* name)
{
    // Rows with an empty name never match. The comparison stops at TEST_NAME_SIZE characters.
    for (TestEntry& row : table)
        if (row.name[0] != '\0' && std::strncmp(row.name, name, TEST_NAME_SIZE) == 0)
            return &row;
    return nullptr;
}

// vesa_seq and vesa_mode take a number where the chipset gate opens them.
int parse_vesa_row_value(TestEntry& row, const char* value)
{
    // Both gate bits must be set; otherwise either vesa row is refused whatever its value.
    if ((family_option_mask() & GATE_VESA_TESTS) != GATE_VESA_TESTS) {
        option_message(" for -t option\n");
        return 0;
    }
    std::uint32_t number = 0;
    if (std::strcmp(row.name, vesa_seq_row) == 0) {
        if (!parse_decimal_in_range(value, &number, 0, vesa_seq_max)) {
            option_message(" for -t option\n");
            return 0;
        }
        g_options.vesa_seq = number;
        // A sequence count of 0 turns the row off, and any other count turns it on.
        row.enabled = number > 0 ? 1 : 0;
        return 1;
    }
    if (!parse_hex_value(value, &number)) {
        option_message(" for -t option\n");
        return 0;
    }
    // Only numbers in the mode bitmap range are accepted as vesa_mode.
    if (number < MODE_BITMAP_FIRST || number > MODE_BITMAP_LAST) {
        option_message("%s for -t option\n", VALUE_OUT_OF_RANGE);
        return 0;
    }
    g_options.vesa_mode = number;
    row.enabled = 1;
    return 1;
}

int parse_test_value(std::span<TestEntry> table, const char* name, const char* value)
{
    std::uint32_t on = 0;
    // "all" sets the enabled flag of every row, vesa rows included, without checking their gate
    // and without changing any order.
    if (std::strcmp(name, "all") == 0) {
        if (!parse_on_off(value, &on)) {
            option_message(" for -t option\n");
            return 0;
        }
        for (TestEntry& row : table)
            row.enabled = on;
        return 1;
    }

    TestEntry* row = find_row(table, name);
    if (!row) {
        option_message("Invalid test %s specified for -t option\n", name);
        return 0;
    }
    if (std::strcmp(row->name, vesa_seq_row) == 0 || std::strcmp(row->name, vesa_mode_row) == 0)
        return parse_vesa_row_value(*row, value);
    if (!parse_on_off(value, &on)) {
        option_message(" for -t option\n");
        return 0;
    }
    row->enabled = on;
    if (on && row->order == 0) {
        // A row switched on by name joins the ordered run after every row ordered so far.
        const std::uint16_t highest = highest_order(table);
        // When the highest order is already 0xFFFF, the row is switched on but keeps order 0.
        if (highest < 0xFFFF)
            row->order = static_cast<std::uint16_t>(highest + 1);
    }
    return 1;
}

} // namespace

int parse_log_name_option(const OptionTokens& tokens, int& index)
{
    // Without a following file name the index moves past only the -f token, and the 0 result stops
    // parse_options.
    if (tokens_left(tokens, index) < 1) {
        option_message("No filename specified for -f option\n");
        ++index;
        return 0;
    }
    // The result of set_file_name is ignored: a null or too-long name leaves the previous log name
    // in place while the option still counts as accepted.
    set_file_name(g_file_names.log, tokens[index + 1]);
    index += 2;
    return 1;
}

int parse_test_option(const OptionTokens& tokens, int& index, std::span<TestEntry> table)
{
    // -t needs both a test name and a value after it.
    if (tokens_left(tokens, index) < 2) {
        option_message("No test specified for -t option\n");
        index += 2;
        return 0;
    }
    const int result = parse_test_value(table, tokens[index + 1], tokens[index + 2]);
    index += 3;
    return result;
}

int parse_options(const OptionTokens& tokens, std::span<TestEntry> table)
{
    int index = 0;
    while (index < tokens.count()) {
        const char* token = tokens[index];
        // A bare word is accepted as the end of options only when ipe is 1.
        if (token[0] != '-') {
            if (g_options.ipe == 1)
                return OPTIONS_GO_ON;
            return invalid_option(token);
        }
        int accepted = 0;
        // Only the second character matters, so "-help" acts as "-h" and "-" alone falls to the
        // default case.
        switch (token[1]) {
        case 'h':
        case '?':
            show_help(HELP_PAGE_NORMAL);
            return OPTIONS_HELP_SHOWN;
        case 'f':
            accepted = parse_log_name_option(tokens, index);
            break;
        case 't':
            accepted = parse_test_option(tokens, index, table);
            break;
        case 'o':
            accepted = parse_other_option(tokens, index);
            break;
        case 'i':
            // The INI name was read before the tokens were built; here it is only skipped.
            if (tokens_left(tokens, index) < 1) {
                option_message("%s", NO_INI_NAME_MESSAGE);
                return OPTIONS_ERROR;
            }
            index += 2;
            accepted = 1;
            break;
        case '&':
            // Without the debug-help gate bit, -& is treated as an unknown option.
            if ((family_option_mask() & GATE_DEBUG_HELP) == 0)
                return invalid_option(token);
            show_help(HELP_PAGE_DEBUG);
            return OPTIONS_HELP_SHOWN;
        default:
            return invalid_option(token);
        }
        if (!accepted)
            return OPTIONS_ERROR;
    }
    return OPTIONS_GO_ON;
}
