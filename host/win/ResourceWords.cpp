/*
 * Splits lines of the text resource formats into words: SplitLineWords scans one line, and
 * ResourceLines cuts a whole text at LF and keeps the lines that hold words, with their numbers
 * for the messages Fault builds.
 */
#include "host/win/ResourceWords.h"

#include "base/AsciiCase.h"

#include <algorithm>

LineWords SplitLineWords(std::string_view line, bool hashComments)
{
    LineWords out;
    std::size_t i = 0;
    while (i < line.size()) {
        if (IsAsciiSpace(line[i])) {
            ++i;
            continue;
        }
        // A '#' right before a digit, as in "#2", starts an ordinary word.
        if (hashComments && line[i] == '#' &&
            !(i + 1 < line.size() && IsAsciiDigit(line[i + 1])))
            break;
        std::string word;
        if (line[i] == '"') {
            word = "\"";
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\' && i < line.size()) {
                    const char e = line[i++];
                    // Any other escaped character stands for itself; a backslash at the line's end
                    // is kept as a backslash.
                    c = e == 'n' ? '\n' : e == 't' ? '\t' : e;
                }
                word += c;
            }
            // One unclosed text marks the whole line as unclosed.
            out.closed = out.closed && closed;
        } else {
            while (i < line.size() && !IsAsciiSpace(line[i]))
                word += line[i++];
        }
        out.words.push_back(std::move(word));
    }
    return out;
}

std::string ResourceLine::Fault(std::string_view kind, std::string_view why) const
{
    std::string message(kind);
    message += " line ";
    message += std::to_string(number);
    message += ": ";
    message += why;
    message += ": ";
    message += text;
    return message;
}

std::vector<ResourceLine> ResourceLines(std::string_view text)
{
    std::vector<ResourceLine> lines;
    int number = 0;
    for (std::size_t start = 0; start < text.size();) {
        // A last line without LF runs to the end of the text.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++number;
        std::vector<std::string> words = SplitLineWords(line, false).words;
        // words[0] is never empty: a bare word has at least one character, and a quoted one keeps
        // its '"'.
        if (!words.empty() && words[0][0] != '#')
            lines.push_back(ResourceLine{number, line, std::move(words)});
    }
    return lines;
}
