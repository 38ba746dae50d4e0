#include "scriptvalues/ParseInput.h"

#include "scriptvalues/ParseException.h"

#include <fstream>
#include <iterator>

std::string ReadParseInput(const char* path)
{
    std::ifstream in(path ? path : "", std::ios::binary);
    if (!in)
        throw ParseException(ParseError_CannotOpen, path ? path : "");
    std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        throw ParseException(ParseError_Input, path);
    std::string text;
    text.reserve(raw.size() + 1);
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n')
            continue;
        text += raw[i];
    }
    text += '\n';
    return text;
}
