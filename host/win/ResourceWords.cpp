#include "host/win/ResourceWords.h"

#include <cctype>

LineWords SplitLineWords(std::string_view line, bool hashComments)
{
    LineWords out;
    std::size_t i = 0;
    while (i < line.size()) {
        if (std::isspace(static_cast<unsigned char>(line[i]))) {
            ++i;
            continue;
        }
        if (hashComments && line[i] == '#' &&
            !(i + 1 < line.size() && std::isdigit(static_cast<unsigned char>(line[i + 1]))))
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
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
                word += line[i++];
        }
        out.words.push_back(std::move(word));
    }
    return out;
}
