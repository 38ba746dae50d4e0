/*
 * Handles the -o keyword-and-value options. parse_other_option takes the two tokens after the -o
 * letter. parse_keyword finds the keyword in a table and refuses it unless the entry's gate is 0
 * or its bit is set in family_option_mask. The entry's parser then writes a field of g_options. A
 * failed value parser prints its own reason, and refused appends which keyword it was. After each
 * -o that has both tokens, normalize_register_range fills in and orders x_reg_start and x_reg_end,
 * whatever the result.
 */
#include "diagnostics/framework/OptionParser.h"

#include "diagnostics/framework/ChipsetGate.h"
#include "diagnostics/framework/OptionMessage.h"
#include "diagnostics/framework/OptionRecord.h"
#include "diagnostics/framework/OptionValues.h"

#include <cstring>

namespace {

// These bounds both check each register offset and fill in whichever end of the range is missing.
constexpr std::uint32_t register_range_first = 0x2000;
constexpr std::uint32_t register_range_last = 0x7FFFF;
// include_test and exclude_test values are limited to 15 bits, and exclude inverts within those 15
// bits.
constexpr std::uint32_t include_exclude_max = 0x7FFF;

// The parser's message is followed by which option it was.
int refused(const char* keyword)
{
    // The leading space continues the value parser's message, which has no newline, e.g. "Invalid
    // value specified for -o delay option".
    option_message(" for -o %s option\n", keyword);
    return 0;
}

int on_off(const char* keyword, const char* value, std::uint32_t& field)
{
    return parse_on_off(value, &field) ? 1 : refused(keyword);
}

int hex(const char* keyword, const char* value, std::uint32_t& field)
{
    return parse_hex_value(value, &field) ? 1 : refused(keyword);
}

int decimal(const char* keyword, const char* value, std::uint32_t& field)
{
    return parse_decimal_value(value, &field) ? 1 : refused(keyword);
}

int decimal_in_range(const char* keyword, const char* value, std::uint32_t& field, std::uint32_t min,
                     std::uint32_t max)
{
    return parse_decimal_in_range(value, &field, min, max) ? 1 : refused(keyword);
}

int byte_in_range(const char* keyword, const char* value, std::uint8_t& field, std::uint8_t min,
                  std::uint8_t max)
{
    return parse_byte_in_range(value, &field, min, max) ? 1 : refused(keyword);
}

// Only offsets in 0x2000-0x7FFFF are accepted; on failure the field keeps its earlier value.
int register_offset(const char* keyword, const char* value, std::uint32_t& field)
{
    std::uint32_t offset = 0;
    if (!parse_hex_value(value, &offset))
        return refused(keyword);
    if (offset < register_range_first || offset > register_range_last) {
        // parse_hex_value succeeded and printed nothing, so the range reason is printed here
        // before the keyword line.
        option_message("%s", VALUE_OUT_OF_RANGE);
        return refused(keyword);
    }
    field = offset;
    return 1;
}

int memory_test_percent(const char* keyword, const char* value)
{
    std::uint32_t percent = 0;
    // Only leading digits are read, so "50%" sets 50. Values above 100 are refused.
    if (!parse_decimal_value(value, &percent) || percent > 100)
        return refused(keyword);
    g_options.memory_test_percent = percent;
    return 1;
}

// The memory test divides its range by the number of chunks: 0 is refused, never divided by.
int memory_test_distrib(const char* keyword, const char* value)
{
    std::uint32_t chunks = 0;
    if (!parse_decimal_value(value, &chunks))
        return refused(keyword);
    // For example, "0" or "00" reads as 0 and is refused here, while "4" splits the range into
    // four chunks.
    if (chunks == 0) {
        option_message("%s", VALUE_OUT_OF_RANGE);
        return refused(keyword);
    }
    g_options.memory_test_distrib = chunks;
    return 1;
}

int gpce(const char* keyword, const char* value)
{
    // Tokens are lower-cased when the list is built, so BIN typed on the command line matches
    // "bin".
    if (std::strcmp(value, "bin") == 0)
        g_options.gpce = GPCE_BIN;
    else if (std::strcmp(value, "kwt") == 0)
        g_options.gpce = GPCE_KWT;
    else {
        option_message("Invalid BIN/KWT switch specified for -o %s %s option\n", keyword, value);
        return 0;
    }
    return 1;
}

int crc_file(const char* keyword, const char* value)
{
    // `gated` only picks which message lists AUTO. Accepting auto needs the GATE_CRC_AUTO bit
    // itself.
    const bool gated = family_option_mask() != 0;
    if (std::strcmp(value, "read") == 0)
        g_options.crc_file_mode = CRC_FILE_READ;
    else if (std::strcmp(value, "create") == 0)
        g_options.crc_file_mode = CRC_FILE_CREATE;
    else if (std::strcmp(value, "add") == 0)
        g_options.crc_file_mode = CRC_FILE_ADD;
    else if (std::strcmp(value, "auto") == 0 && (family_option_mask() & GATE_CRC_AUTO) != 0)
        g_options.crc_file_mode = CRC_FILE_AUTO;
    else {
        option_message(gated ? "Invalid READ/CREATE/ADD/AUTO switch specified for -o %s %s option\n"
                             : "Invalid READ/CREATE/ADD switch specified for -o %s %s option\n",
                       keyword, value);
        return 0;
    }
    return 1;
}

// include_test and exclude_test share one word; only one of them may be given.
int include_exclude(const char* keyword, const char* value, bool exclude)
{
    // Any nonzero word counts as already given. A first include_test 0 leaves the word at 0, so a
    // second such option is still accepted.
    if (g_options.include_exclude_test != 0) {
        option_message(" for -o %s option\n", keyword);
        option_message("Illegal use of multiple include/exclude_test options!\n");
        return 0;
    }
    std::uint32_t tests = 0;
    if (!parse_decimal_in_range(value, &tests, 0, include_exclude_max))
        return refused(keyword);
    // exclude stores the complement within 15 bits. exclude_test 5 (binary 101) stores 0x7FFA, and
    // exclude_test 32767 stores 0.
    g_options.include_exclude_test = exclude ? (~tests & include_exclude_max) : tests;
    return 1;
}

using KeywordParser = int (*)(const char* keyword, const char* value);

struct OtherKeyword {
    const char* keyword;
    // With a nonzero gate, the keyword is accepted only when this bit is set in
    // family_option_mask.
    std::uint32_t gate; // 0: always allowed
    KeywordParser parse;
};

// Returns g_options by reference, so the table's lambdas write straight into the global record.
OptionRecord& o() { return g_options; }

// The -o keywords with their gate bits and value parsers.
const OtherKeyword other_keywords[] = {
    {"halt_on_error", 0, [](const char* k, const char* v) { return on_off(k, v, o().halt_on_error); }},
    {"xbios", 0x200, [](const char* k, const char* v) { return on_off(k, v, o().xbios); }},
    {"xcpu", 0x400, [](const char* k, const char* v) { return on_off(k, v, o().xcpu); }},
    {"xpci", 0x10000, [](const char* k, const char* v) { return hex(k, v, o().xpci); }},
    {"engines", 0x40000, [](const char* k, const char* v) { return byte_in_range(k, v, o().engines, 0, 15); }},
    {"gpce", 0x40, gpce},
    {"blit_mask", 0x4, [](const char* k, const char* v) { return byte_in_range(k, v, o().blit_mask, 0, 15); }},
    {"r3d_mask", 0x20, [](const char* k, const char* v) { return byte_in_range(k, v, o().r3d_mask, 0, 7); }},
    {"burst_mask", 0x1, [](const char* k, const char* v) { return byte_in_range(k, v, o().burst_mask, 1, 127); }},
    {"include_test", 0x80, [](const char* k, const char* v) { return include_exclude(k, v, false); }},
    {"exclude_test", 0x80, [](const char* k, const char* v) { return include_exclude(k, v, true); }},
    {"x_reg_start", 0x10, [](const char* k, const char* v) { return register_offset(k, v, o().x_reg_start); }},
    {"x_reg_end", 0x10, [](const char* k, const char* v) { return register_offset(k, v, o().x_reg_end); }},
    {"subjective", 0, [](const char* k, const char* v) { return on_off(k, v, o().subjective); }},
    {"hcrc", 0x80000, [](const char* k, const char* v) { return on_off(k, v, o().hcrc); }},
    {"test_order", 0x100, [](const char* k, const char* v) { return decimal_in_range(k, v, o().test_order, 0, 1); }},
    {"metrics", 0, [](const char* k, const char* v) { return on_off(k, v, o().metrics); }},
    {"debug", 0, [](const char* k, const char* v) { return on_off(k, v, o().debug); }},
    {"color", 0, [](const char* k, const char* v) { return on_off(k, v, o().color); }},
    {"delay", 0, [](const char* k, const char* v) { return decimal(k, v, o().delay); }},
    {"local_memory", 0, [](const char* k, const char* v) { return on_off(k, v, o().local_memory); }},
    {"show_local_memory", 0x8, [](const char* k, const char* v) { return on_off(k, v, o().show_local_memory); }},
    {"memory_test_start", 0, [](const char* k, const char* v) { return hex(k, v, o().memory_test_start); }},
    {"memory_test_end", 0, [](const char* k, const char* v) { return hex(k, v, o().memory_test_end); }},
    {"memory_test_percent", 0, memory_test_percent},
    {"memory_test_distrib", 0, memory_test_distrib},
    {"crc_file", 0, crc_file},
    {"mode", 0, parse_mode_option},
    {"ipe", 0x8000, [](const char* k, const char* v) { return on_off(k, v, o().ipe); }},
    {"display", 0x20000, [](const char*, const char* v) { return parse_display_option(v); }},
    {"oem", 0x2, parse_oem_option},
};

// Linear search in which the first exact match wins; the keyword comes from the lower-cased token
// list.
const OtherKeyword* find_keyword(const char* keyword)
{
    for (const OtherKeyword& entry : other_keywords)
        if (std::strcmp(entry.keyword, keyword) == 0)
            return &entry;
    return nullptr;
}

int parse_keyword(const char* keyword, const char* value)
{
    const OtherKeyword* entry = find_keyword(keyword);
    // An unknown keyword and a keyword gated off for this chipset family get the same message.
    if (!entry || (entry->gate != 0 && (family_option_mask() & entry->gate) == 0)) {
        option_message("Invalid option %s specified for -o option\n", keyword);
        return 0;
    }
    // The keyword is passed on so the parser's messages can name the option.
    return entry->parse(keyword, value);
}

} // namespace

void normalize_register_range()
{
    OptionRecord& options = g_options;
    // Only x_reg_end 0x3000 given: the start becomes 0x2000. Only x_reg_start 0x5000 given: the
    // end becomes 0x7FFFF.
    if (options.x_reg_start == 0 && options.x_reg_end != 0)
        options.x_reg_start = register_range_first;
    if (options.x_reg_end == 0 && options.x_reg_start != 0)
        options.x_reg_end = register_range_last;
    // The swap runs after the fill-in, and the whole function runs after every -o. So x_reg_end
    // 0x3000 followed by x_reg_start 0x5000 goes 0x2000-0x3000, then 0x5000-0x3000, and is swapped
    // to 0x3000-0x5000.
    if (options.x_reg_end < options.x_reg_start) {
        const std::uint32_t start = options.x_reg_start;
        options.x_reg_start = options.x_reg_end;
        options.x_reg_end = start;
    }
}

int parse_other_option(const OptionTokens& tokens, int& index)
{
    // Counts the tokens after the -o letter. With count 5 and index 3, one token is left, so the
    // keyword or the value is missing.
    if (tokens.count() - index - 1 < 2) {
        option_message("No qualifier specified for -o option\n");
        // Moving 3 on with fewer than two tokens left always puts index past count().
        index += 3;
        return 0;
    }
    const int result = parse_keyword(tokens[index + 1], tokens[index + 2]);
    // Runs after failed values too, so a missing end is filled in and a reversed range is ordered
    // whichever keyword was given.
    normalize_register_range();
    // Skips the -o letter, the keyword and the value.
    index += 3;
    return result;
}
