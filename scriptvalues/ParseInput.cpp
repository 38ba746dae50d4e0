#include "scriptvalues/ParseInput.h"

#include "base/RegularFile.h"
#include "scriptvalues/ParseException.h"

#include <utility>

std::string ReadParseInput(const char* path, std::size_t limit)
{
    const std::string name = path ? path : "";
    RegularTextRead file = ReadRegularTextFile(name, limit);
    switch (file.status) {
    case RegularFileStatus::Ok:
        return ParseInputText(std::move(file.text));
    case RegularFileStatus::Missing:
        throw ParseException(ParseError_CannotOpen, name);
    case RegularFileStatus::NotRegular:
    case RegularFileStatus::TooLarge:
    case RegularFileStatus::Unreadable:
        break;
    }
    throw ParseException(ParseError_CannotOpen,
                         DescribeRegularFileStatus(name, file.status, limit, file.errorNumber));
}

std::string ParseInputText(std::string text)
{
    // CR LF becomes LF, in place.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        text[kept++] = text[i];
    }
    text.resize(kept);
    text += '\n';
    return text;
}
