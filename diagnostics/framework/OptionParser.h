#pragma once
// The option parse: reads the token list (INI words, then the command line) one option at a
// time, fills the option record, switches rows of the test table, names the log file and
// shows the help pages. Files:
//   OptionParser.cpp   parse_options, -f, -t
//   OtherOptions.cpp   -o and its keyword table
//   ModeOption.cpp     the -o mode value
//   DisplayOption.cpp  the -o display value
//   OemOption.cpp      the -o oem value

#include "diagnostics/framework/OptionTokens.h"
#include "diagnostics/framework/TestEntry.h"

#include <cstdint>
#include <span>

inline constexpr int OPTIONS_HELP_SHOWN = -1;
inline constexpr int OPTIONS_ERROR = 0;
inline constexpr int OPTIONS_GO_ON = 1;

// Returns OPTIONS_GO_ON, OPTIONS_HELP_SHOWN or OPTIONS_ERROR (after the messages on the
// standard error stream). Stops at the first error, at a help request, or with the ipe
// flag at the first token that is no option.
int parse_options(const OptionTokens& tokens, std::span<TestEntry> table);

// Each parses one option whose letter is at tokens[index], returns 1 or 0 and advances
// `index` past the option and its values.
int parse_log_name_option(const OptionTokens& tokens, int& index);
int parse_test_option(const OptionTokens& tokens, int& index, std::span<TestEntry> table);
int parse_other_option(const OptionTokens& tokens, int& index);

// The -o values with their own syntax; each returns 1 or 0 after its messages.
int parse_mode_option(const char* keyword, const char* value);
int parse_display_option(const char* value);
int parse_oem_option(const char* keyword, const char* value);

// After every -o option: x_reg_start 0 with an end becomes 0x2000, x_reg_end 0 with a
// start becomes 0x7FFFF, and a reversed range is swapped.
void normalize_register_range();
