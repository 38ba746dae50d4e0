// Names for the cases of parameterised GoogleTest suites, built from the case's own fields.
// ctest lists every case under its name, so a name must say what the case is and be the same
// in every build: GoogleTest accepts only letters, digits and underscores, and refuses two
// cases of one suite with the same name when the tests start.
// Header only; any folder's tests may use it (it uses nothing of the kit).
#pragma once

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace case_name {

// The words of a description joined by underscores: "dot clock at 90 % of the clock" gives
// "dot_clock_at_90_of_the_clock". Only letters and digits count; an empty text is "empty".
inline std::string words(std::string_view text)
{
    std::string name;
    bool gap = false;
    for (const char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            if (gap && !name.empty())
                name += '_';
            name += c;
            gap = false;
        } else {
            gap = true;
        }
    }
    return name.empty() ? "empty" : name;
}

// Every character of a text kept apart, for texts whose blanks and marks are what the case
// is about: "a\\tb" gives "a_Backslash_tb", "  0x1F" gives "Blank_Blank_0x1F". Letters and
// digits stand as they are, each other character as its name; an empty text is "Empty".
inline std::string spelled(std::string_view text)
{
    std::string name;
    bool in_word = false;
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u)) {
            if (!in_word && !name.empty())
                name += '_';
            name += c;
            in_word = true;
            continue;
        }
        if (!name.empty())
            name += '_';
        in_word = false;
        switch (c) {
        case ' ': name += "Blank"; break;
        case '\t': name += "Tab"; break;
        case '\n': name += "Newline"; break;
        case '\\': name += "Backslash"; break;
        case '"': name += "Quote"; break;
        case '\'': name += "Apostrophe"; break;
        case '?': name += "Question"; break;
        case '-': name += "Minus"; break;
        case '+': name += "Plus"; break;
        case ',': name += "Comma"; break;
        case '.': name += "Dot"; break;
        case '/': name += "Slash"; break;
        case ':': name += "Colon"; break;
        case '@': name += "At"; break;
        case '^': name += "Caret"; break;
        case '_': name += "Underscore"; break;
        default: {
            char code[8];
            std::snprintf(code, sizeof code, "Char%02X", static_cast<unsigned>(u));
            name += code;
        }
        }
    }
    return name.empty() ? "Empty" : name;
}

// A value in upper-case hexadecimal with at least `digits` digits, without a prefix.
inline std::string hex(std::uint64_t value, int digits = 1)
{
    char text[24];
    std::snprintf(text, sizeof text, "%0*llX", digits, static_cast<unsigned long long>(value));
    return text;
}

} // namespace case_name
