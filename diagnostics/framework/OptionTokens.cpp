#include "diagnostics/framework/OptionTokens.h"

#include "diagnostics/framework/OptionFileNames.h"
#include "diagnostics/framework/OptionMessage.h"
#include "diagnostics/framework/Output.h"

#include "base/AsciiCase.h"
#include "base/RegularFile.h"

#include <cctype>
#include <cstring>
#include <new>
#include <string>

namespace {

bool is_token_character(int c)
{
    return c != EOF && c != ';' && std::isprint(c) && !std::isspace(c);
}

bool is_ini_name_option(const char* argument)
{
    return argument && argument[0] == '-' && (argument[1] == 'i' || argument[1] == 'I');
}

void report_too_long(std::string_view token)
{
    const std::string text(token);
    option_message(TOKEN_TOO_LONG_MESSAGE, text.c_str());
}

// Reads the INI file's words into `tokens`. A ';' at a token boundary comments out the
// rest of the line; inside a token it ends the token. False after a message when a word
// is too long or the list is full.
bool read_ini_tokens(std::string_view text, OptionTokens& tokens)
{
    std::string token;
    auto finish_token = [&]() {
        if (token.empty())
            return true;
        if (token.size() > MAX_OPTION_TOKEN_LENGTH) {
            report_too_long(token);
            return false;
        }
        if (!tokens.append(token)) {
            option_message("%s", TOO_MANY_TOKENS_MESSAGE);
            return false;
        }
        token.clear();
        return true;
    };

    for (std::size_t i = 0; i < text.size(); ++i) {
        const int c = static_cast<unsigned char>(text[i]);
        if (is_token_character(c)) {
            // One character past the limit is enough to refuse the word.
            if (token.size() <= MAX_OPTION_TOKEN_LENGTH)
                token += static_cast<char>(c);
            continue;
        }
        if (c == ';' && token.empty()) {
            const std::size_t end = text.find('\n', i);
            if (end == std::string_view::npos)
                break;
            i = end;
            continue;
        }
        if (!finish_token())
            return false;
    }
    return finish_token();
}

// The INI file's text; false after the warning (and, for a file that is there but cannot
// be taken, its reason on the standard error stream) when it cannot be read.
bool read_ini_file(const char* name, std::string& text)
{
    RegularTextRead read = ReadRegularTextFile(name, INI_FILE_LIMIT);
    if (read.Ok()) {
        text = std::move(read.text);
        return true;
    }
    ScrPrint("Warning - Unable to open INI file %s\n", name);
    if (read.status != RegularFileStatus::Missing)
        error_write(DescribeRegularFileStatus(name, read.status, INI_FILE_LIMIT, read.errorNumber) + "\n");
    return false;
}

} // namespace

bool OptionTokens::append(std::string_view token)
{
    if (token.size() > MAX_OPTION_TOKEN_LENGTH)
        return false;
    return append_cut(token);
}

bool OptionTokens::append_cut(std::string_view token)
{
    if (static_cast<std::size_t>(count_) >= MAX_OPTION_TOKENS)
        return false;
    char* slot = slots_[count_];
    const std::size_t length = token.size() < MAX_OPTION_TOKEN_LENGTH ? token.size() : MAX_OPTION_TOKEN_LENGTH;
    for (std::size_t i = 0; i < length; ++i)
        slot[i] = AsciiLower(token[i]);
    slot[length] = '\0';
    ++count_;
    return true;
}

int find_ini_name_option(int argc, const char* const* argv, char* name_buffer, std::size_t size)
{
    for (int i = 1; i < argc; ++i) {
        if (!is_ini_name_option(argv[i]))
            continue;
        if (i == argc - 1)
            return 0;
        const char* name = argv[i + 1] ? argv[i + 1] : "";
        const std::size_t length = std::strlen(name);
        if (length >= size || length >= FILE_NAME_SIZE)
            return 0;
        std::memcpy(name_buffer, name, length + 1);
    }
    return 1;
}

std::unique_ptr<OptionTokens> build_option_tokens(int argc, const char* const* argv)
{
    std::unique_ptr<OptionTokens> tokens(new (std::nothrow) OptionTokens());
    if (!tokens)
        return nullptr;

    if (!find_ini_name_option(argc, argv, g_file_names.ini, sizeof g_file_names.ini)) {
        option_message("%s", NO_INI_NAME_MESSAGE);
        return nullptr;
    }

    if (std::string ini; read_ini_file(g_file_names.ini, ini) && !read_ini_tokens(ini, *tokens))
        return nullptr;

    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i] ? argv[i] : "";
        // The INI name after -i is only skipped by the parse; its slot holds it cut.
        const bool ini_name = i > 1 && is_ini_name_option(argv[i - 1]);
        if (!ini_name && argument.size() > MAX_OPTION_TOKEN_LENGTH) {
            report_too_long(argument);
            return nullptr;
        }
        if (!tokens->append_cut(argument)) {
            option_message("%s", TOO_MANY_TOKENS_MESSAGE);
            return nullptr;
        }
    }
    return tokens;
}
