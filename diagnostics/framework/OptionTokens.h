#pragma once
// The option token list: the words of the INI file followed by the command-line arguments,
// lower-cased, in one list that parse_options reads. The list holds MAX_OPTION_TOKENS
// slots of OPTION_TOKEN_SIZE bytes (a token of at most 19 characters and its NUL).

#include <cstddef>
#include <memory>
#include <string_view>

inline constexpr std::size_t OPTION_TOKEN_SIZE = 20;
inline constexpr std::size_t MAX_OPTION_TOKEN_LENGTH = OPTION_TOKEN_SIZE - 1;
inline constexpr std::size_t MAX_OPTION_TOKENS = 150;
// The largest INI file read (64 KiB): 150 words and their comments fit many times over.
inline constexpr std::size_t INI_FILE_LIMIT = 64 * 1024;

inline constexpr const char NO_INI_NAME_MESSAGE[] = "No filename specified for -i option\n";
inline constexpr const char TOKEN_TOO_LONG_MESSAGE[] =
    "Option \"%.19s...\" is too long (at most 19 characters)\n";
inline constexpr const char TOO_MANY_TOKENS_MESSAGE[] =
    "Too many options (at most 150 words in the INI file and command line together)\n";

class OptionTokens {
public:
    int count() const { return count_; }
    // The token at `index` (0 <= index < count()).
    const char* operator[](int index) const { return slots_[index]; }

    // Appends `token` lower-cased. Returns false when the list is full or the token is
    // longer than 19 characters (nothing is stored then).
    bool append(std::string_view token);
    // Appends the first 19 characters of `token` lower-cased; false when the list is full.
    // For arguments that are only skipped (the INI name after -i).
    bool append_cut(std::string_view token);

private:
    int count_ = 0;
    char slots_[MAX_OPTION_TOKENS][OPTION_TOKEN_SIZE] = {};
};

// Looks for an argument that begins with '-' and whose second character is i or I (-i,
// -ini, -ifoo). The argument after the last such one becomes the INI file name (at most
// 255 characters). Returns 0 when such an argument is the last argument, or when the name
// after it does not fit; else 1.
int find_ini_name_option(int argc, const char* const* argv, char* name_buffer, std::size_t size);

// Builds the token list: the INI name from the command line, then the INI file's words,
// then argv[1] to argv[argc - 1]. Null (after a message on the standard error stream) when
// -i has no name, a token is longer than 19 characters or there are more than 150 tokens;
// the program then ends with exit code 2. An INI file that cannot be opened gives a warning
// on standard output and no INI tokens; so does one that is not a regular file (a folder, a
// FIFO, a device: it is never waited on) or is larger than INI_FILE_LIMIT, whose reason
// follows on the standard error stream.
std::unique_ptr<OptionTokens> build_option_tokens(int argc, const char* const* argv);
