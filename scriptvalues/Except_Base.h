#pragma once
// The error record of the window programs: a kind name, the operation that raised it
// ("Class::Operation") and the message for the user, formatted printf-style when built.
// Thrown by value, caught by reference; kinds derive from it and add no members.

#include <cstdarg>
#include <string>

class Except_Base {
public:
    // The longest description kept; a longer expansion is cut to this many characters.
    static constexpr std::size_t MaxDescription = 1023;

    Except_Base() = default;
    // Name and source are copied unchanged (null reads as empty); the description is
    // `format` expanded with the arguments. Outside text (a symbol name, a search string)
    // must travel as the argument of a "%s", never as the format itself.
    Except_Base(const char* name, const char* source, const char* format, ...)
        __attribute__((format(printf, 4, 5)));

    const char* GetName() const { return name_.c_str(); }
    const char* GetSource() const { return source_.c_str(); }
    const char* GetDescription() const { return description_.c_str(); }

protected:
    // Sets the three texts, the description from an argument list (used by the kinds).
    void Fill(const char* name, const char* source, const char* format, va_list args)
        __attribute__((format(printf, 4, 0)));

private:
    std::string name_;
    std::string source_;
    std::string description_;
};

// Declares a kind of error record: the same constructor, no members of its own.
#define DECLARE_EXCEPT_KIND(Kind)                                                   \
    class Kind : public Except_Base {                                               \
    public:                                                                         \
        Kind(const char* name, const char* source, const char* format, ...)         \
            __attribute__((format(printf, 4, 5)))                                   \
        {                                                                           \
            va_list args;                                                           \
            va_start(args, format);                                                 \
            Fill(name, source, format, args);                                       \
            va_end(args);                                                           \
        }                                                                           \
    }
