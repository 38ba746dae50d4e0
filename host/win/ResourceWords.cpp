#include "host/win/ResourceWords.h"

#include "base/AsciiCase.h"

LineWords SplitLineWords(std::string_view line, bool hashComments)
{
    LineWords out;
    std::size_t i = 0;
    while (i < line.size()) {
        if (IsAsciiSpace(line[i])) {
            ++i;
            continue;
        }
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
                    c = e == 'n' ? '\n' : e == 't' ? '\t' : e;
                }
                word += c;
            }
            out.closed = out.closed && closed;
        } else {
            while (i < line.size() && !IsAsciiSpace(line[i]))
                word += line[i++];
        }
        out.words.push_back(std::move(word));
    }
    return out;
}
