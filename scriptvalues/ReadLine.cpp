/*
 * Collects characters until an LF, a lone CR or a CR LF pair, consuming that mark, so both
 * line-end conventions split alike.
 */
#include "scriptvalues/ReadLine.h"

std::string ReadLine(std::istream& stream)
{
    std::string line;
    std::istream::int_type c;
    while ((c = stream.get()) != std::istream::traits_type::eof()) {
        if (c == '\n')
            break;
        if (c == '\r') {
            if (stream.peek() == '\n')
                stream.get();
            break;
        }
        line += static_cast<char>(c);
    }
    return line;
}
