#pragma once
// What the whole-run benchmark checks of every batch run of zul: the image it saved, compared
// whole with the image its case must give, and the boxes it printed on standard error (a
// script error it did not expect, or a box it had to show and did not).
//
// The image a case must give is worked out here from the generator's own values, not by the
// program: the case's image with the bytes its settings file sets, and the checksum byte at
// the image's end made so that the whole image sums to 0 (the scripts' information block
// says "Image 0 Thru EOF At EOF", or EOF for all three, which comes to the same range on an
// image without a video BIOS table).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace bench_check {

// Bytes that a settings file sets in the image: `bytes` from `offset` on.
struct SetBytes {
    std::size_t offset = 0;
    std::string bytes;
};

// `image` with `set` written into it and its last byte the checksum of the whole image.
inline std::string ImageAfterSettings(std::string image, const std::vector<SetBytes>& set)
{
    for (const SetBytes& s : set) {
        if (s.offset > image.size() || s.bytes.size() > image.size() - s.offset)
            throw std::out_of_range("settings beyond the end of the image");
        image.replace(s.offset, s.bytes.size(), s.bytes);
    }
    if (image.empty())
        return image;
    std::uint8_t sum = 0;
    for (std::size_t i = 0; i + 1 < image.size(); ++i)
        sum = static_cast<std::uint8_t>(sum + static_cast<std::uint8_t>(image[i]));
    image.back() = static_cast<char>(static_cast<std::uint8_t>(0 - sum));
    return image;
}

// Empty when `saved` is `expected` byte for byte; else what differs: the sizes, or the
// first byte that differs with both values and how many bytes differ.
inline std::string CompareSavedImage(const std::string& saved, const std::string& expected)
{
    if (saved.size() != expected.size())
        return "the saved image has " + std::to_string(saved.size()) + " bytes, not " +
               std::to_string(expected.size());
    std::size_t first = saved.size();
    std::size_t differing = 0;
    for (std::size_t i = 0; i < saved.size(); ++i)
        if (saved[i] != expected[i]) {
            if (differing++ == 0)
                first = i;
        }
    if (differing == 0)
        return "";
    char text[160];
    std::snprintf(text, sizeof text, "the saved image differs in %zu bytes, first at 0x%zx: 0x%02X, not 0x%02X",
                  differing, first, static_cast<unsigned>(static_cast<std::uint8_t>(saved[first])),
                  static_cast<unsigned>(static_cast<std::uint8_t>(expected[first])));
    return text;
}

// The line of a box of the program's standard error that holds `text`, or "" when none.
inline std::string BoxLine(const std::string& errors, const std::string& text)
{
    const std::size_t at = errors.find(text);
    if (at == std::string::npos)
        return "";
    const std::size_t begin = errors.rfind('\n', at);
    const std::size_t end = errors.find('\n', at);
    const std::size_t from = begin == std::string::npos ? 0 : begin + 1;
    return errors.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

// Empty when a run's standard error (the boxes of a run without a user, one "[caption] text"
// a line) shows no script error and, when `expectedBox` is not empty, shows that box; else
// what is wrong.
inline std::string CheckBoxes(const std::string& errors, const std::string& expectedBox)
{
    if (const std::string line = BoxLine(errors, "] Script Error: "); !line.empty())
        return "the script did not parse: " + line;
    if (!expectedBox.empty() && BoxLine(errors, expectedBox).empty())
        return "the run did not say \"" + expectedBox + "\"";
    return "";
}

} // namespace bench_check
