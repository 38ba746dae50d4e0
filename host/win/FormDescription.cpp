/*
 * Parses the text of a form description into a tree of FormObject values, and turns single values
 * into ints, booleans, texts and names for the controls' ReadProperty. FormReader walks the text
 * once, keeping a position and a line counter: 'object <name>: <class>', then 'name = value'
 * lines, nested objects and 'end'. A value is a list in parentheses, a text of quoted parts and
 * #codes, an integer or an identifier. Each error throws EReadError with the line reached, and
 * lines whose first non-blank characters are // are skipped between entries.
 */
#include "host/win/FormDescription.h"

#include "base/AsciiCase.h"
#include "host/win/FormException.h"

#include <cctype>
#include <cstdio>
#include <limits>

namespace {

class FormReader {
public:
    explicit FormReader(std::string_view text) : text_(text) {}

    FormObject ReadDocument()
    {
        SkipBlankLines();
        FormObject form = ReadObject();
        SkipBlankLines();
        if (pos_ < text_.size())
            Fail("text after the form's 'end'");
        return form;
    }

private:
    // Lines count from 1, and the line is the one reached when the error is found, not necessarily
    // the one where the entry began.
    [[noreturn]] void Fail(const std::string& what) const
    {
        char where[32];
        std::snprintf(where, sizeof where, "line %d: ", line_);
        throw EReadError(std::string("Error reading form description, ") + where + what);
    }

    bool AtLineEnd() const { return pos_ >= text_.size() || text_[pos_] == '\n' || text_[pos_] == '\r'; }

    void SkipSpaces()
    {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t'))
            ++pos_;
    }

    // Moves past the line end (and past blank and comment lines after it).
    void SkipBlankLines()
    {
        for (;;) {
            SkipSpaces();
            // A comment runs to the line end; the loop then consumes that line end as it would a
            // blank line's.
            if (text_.substr(pos_, 2) == "//") {
                while (!AtLineEnd())
                    ++pos_;
            }
            if (pos_ >= text_.size())
                return;
            // CR LF, a lone CR and a lone LF each count as one line end, so line numbers hold
            // whichever ending the text uses.
            if (text_[pos_] == '\r') {
                ++pos_;
                if (pos_ < text_.size() && text_[pos_] == '\n')
                    ++pos_;
                ++line_;
            } else if (text_[pos_] == '\n') {
                ++pos_;
                ++line_;
            } else {
                return;
            }
        }
    }

    // Runs after each complete entry. Only spaces may follow the entry on its line, so a trailing
    // // fails. The blank and comment lines after it are consumed, leaving pos_ at the next
    // entry's first non-blank character or at the end.
    void EndOfLine()
    {
        SkipSpaces();
        if (!AtLineEnd())
            Fail("unexpected text at the end of the line");
        SkipBlankLines();
    }

    static bool NameChar(char c) { return IsAsciiLetterOrDigit(c) || c == '_'; }

    std::string Word()
    {
        SkipSpaces();
        std::size_t start = pos_;
        // Returns an empty string when no name character follows, which callers treat as a missing
        // name.
        while (pos_ < text_.size() && NameChar(text_[pos_]))
            ++pos_;
        return std::string(text_.substr(start, pos_ - start));
    }

    // A property name: words joined by dots.
    std::string PropertyName(std::string first)
    {
        while (pos_ < text_.size() && text_[pos_] == '.') {
            ++pos_;
            std::string part = Word();
            if (part.empty())
                Fail("a property name part is missing after '.'");
            first += '.';
            first += part;
        }
        return first;
    }

    // Guards the nesting of objects and lists.
    class Nesting {
    public:
        explicit Nesting(FormReader& reader) : reader_(reader)
        {
            // Objects and lists count together, so a 33rd level of either fails; the destructor
            // restores the count even when reading throws.
            if (++reader_.depth_ > kMaxDepth)
                reader_.Fail("objects or lists nested too deeply");
        }
        ~Nesting() { --reader_.depth_; }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;

    private:
        FormReader& reader_;
    };
    static constexpr int kMaxDepth = 32;

    FormObject ReadObject()
    {
        const Nesting nesting(*this);
        FormObject object;
        object.line = line_;
        if (Word() != "object")
            Fail("'object' expected");
        object.name = Word();
        SkipSpaces();
        if (object.name.empty() || pos_ >= text_.size() || text_[pos_] != ':')
            Fail("'object <name>: <class>' expected");
        ++pos_;
        object.className = Word();
        if (object.className.empty())
            Fail("the object's class is missing");
        EndOfLine();
        for (;;) {
            if (pos_ >= text_.size())
                Fail("'end' of object " + object.name + " is missing");
            // The position is saved so that the recursive ReadObject can read a nested object's
            // 'object' word again and record its own line.
            std::size_t mark = pos_;
            std::string word = Word();
            if (word == "end") {
                EndOfLine();
                return object;
            }
            if (word == "object") {
                pos_ = mark;
                object.children.push_back(ReadObject());
                continue;
            }
            if (word.empty())
                Fail("a property name, 'object' or 'end' expected");
            // Dotted names such as Font.Name are kept as one string, and a control's ReadProperty
            // compares the whole name.
            std::string name = PropertyName(word);
            SkipSpaces();
            if (pos_ >= text_.size() || text_[pos_] != '=')
                Fail("'=' expected after " + name);
            ++pos_;
            FormValue value = ReadValue();
            object.properties.emplace_back(std::move(name), std::move(value));
            EndOfLine();
        }
    }

    FormValue ReadValue()
    {
        SkipSpaces();
        if (pos_ >= text_.size() || AtLineEnd())
            Fail("a value is missing");
        const char c = text_[pos_];
        FormValue value;
        if (c == '(') {
            const Nesting nesting(*this);
            ++pos_;
            value.kind = FormValue::Kind::List;
            for (;;) {
                // List items may stand on several lines and are separated only by spaces or line
                // breaks, not commas. Each item goes through ReadValue, so lists can nest.
                SkipBlankLines();
                if (pos_ >= text_.size())
                    Fail("')' is missing");
                if (text_[pos_] == ')') {
                    ++pos_;
                    return value;
                }
                value.items.push_back(ReadValue());
            }
        }
        if (c == '\'' || c == '#') {
            value.kind = FormValue::Kind::Text;
            value.text = ReadText();
            return value;
        }
        // A '-' starts a number only when a digit follows; a '-' on its own fails in ReadInteger.
        if (c == '-' || std::isdigit(static_cast<unsigned char>(c))) {
            value.kind = FormValue::Kind::Integer;
            value.integer = ReadInteger();
            return value;
        }
        value.kind = FormValue::Kind::Identifier;
        value.text = Word();
        if (value.text.empty())
            Fail(std::string("a value cannot start with '") + c + "'");
        return value;
    }

    std::int64_t ReadInteger()
    {
        bool negative = false;
        if (text_[pos_] == '-') {
            negative = true;
            ++pos_;
        }
        if (pos_ >= text_.size() || !std::isdigit(static_cast<unsigned char>(text_[pos_])))
            Fail("a number expected");
        std::int64_t value = 0;
        while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
            value = value * 10 + (text_[pos_] - '0');
            // Each digit is checked as it is added, so the magnitude stops at 2147483647:
            // -2147483647 passes and -2147483648 fails. The int64 keeps value*10 from overflowing
            // before the check.
            if (value > std::numeric_limits<std::int32_t>::max())
                Fail("a number out of range");
            ++pos_;
        }
        // A number followed directly by a letter or underscore, as in 12px, is rejected rather
        // than split.
        if (pos_ < text_.size() && NameChar(text_[pos_]))
            Fail("a number expected");
        return negative ? -value : value;
    }

    std::string ReadText()
    {
        std::string text;
        for (;;) {
            // A text is a run of quoted parts and #codes with no spaces between them: 'a'#13'b'
            // gives a, the character with code 13, then b. Two quotes inside a quoted part stand
            // for one quote.
            if (pos_ < text_.size() && text_[pos_] == '\'') {
                ++pos_;
                for (;;) {
                    // A quoted part must close on the line where it opened.
                    if (AtLineEnd())
                        Fail("a text is not closed");
                    char c = text_[pos_++];
                    if (c == '\'') {
                        if (pos_ < text_.size() && text_[pos_] == '\'') {
                            ++pos_;
                            text += '\'';
                            continue;
                        }
                        break;
                    }
                    text += c;
                }
            } else if (pos_ < text_.size() && text_[pos_] == '#') {
                ++pos_;
                if (pos_ >= text_.size() || !std::isdigit(static_cast<unsigned char>(text_[pos_])))
                    Fail("a character code expected after '#'");
                std::int64_t code = ReadInteger();
                // Codes 0 to 255 become one char each; ReadInteger alone would allow values up to
                // the int32 limit.
                if (code > 255)
                    Fail("a character code above 255");
                text += static_cast<char>(code);
            } else {
                return text;
            }
        }
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    int line_ = 1;
    int depth_ = 0;
};

} // namespace

// The whole text must be one object; anything other than blank or comment lines after its 'end'
// fails.
FormObject ReadFormDescription(std::string_view text) { return FormReader(text).ReadDocument(); }

int ReadInteger(const std::string& name, const FormValue& value)
{
    if (value.kind != FormValue::Kind::Integer)
        throw EReadError::InvalidPropertyValue(name, "a number expected");
    // The cast keeps the value because parsing limited integers to the range -2147483647 to
    // 2147483647.
    return static_cast<int>(value.integer);
}

bool ReadBoolean(const std::string& name, const FormValue& value)
{
    const std::string word = ReadIdentifier(name, value);
    // Case matters: only True and False, written exactly so, are accepted.
    if (word == "True")
        return true;
    if (word == "False")
        return false;
    throw EReadError::InvalidPropertyValue(name, "True or False expected");
}

std::string ReadText(const std::string& name, const FormValue& value)
{
    if (value.kind != FormValue::Kind::Text)
        throw EReadError::InvalidPropertyValue(name, "a text expected");
    return value.text;
}

std::string ReadIdentifier(const std::string& name, const FormValue& value)
{
    if (value.kind != FormValue::Kind::Identifier)
        throw EReadError::InvalidPropertyValue(name, "a name expected");
    return value.text;
}
