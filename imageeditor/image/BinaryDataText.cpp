// String and hex text forms of BinaryData fields (the forms of settings-file lines).

#include "imageeditor/image/BinaryData.h"

#include <cstring>

#include "scriptvalues/HexText.h"

std::string BinaryData::GetString(const BitAddress& address, const BitAddress& size) const
{
    VerifyAccess(address, size);
    const BitAddress at = address.Normalized();
    const BitAddress length = size.Normalized();
    return std::string(reinterpret_cast<const char*>(buffer_.data()) + at.byte, length.byte);
}

void BinaryData::SetString(const BitAddress& address, const BitAddress& size, std::string_view text)
{
    VerifyAccess(address, size);
    const BitAddress at = address.Normalized();
    const std::uint32_t n = size.Normalized().byte;
    // Checked before writing: a refused text leaves the field as it was. A text as long as
    // the field fills it without a terminator (as such a field is read and saved).
    if (text.size() > n)
        throw Except_Base("", "", "Not a valid length");
    std::uint8_t* field = buffer_.data() + at.byte;
    std::memcpy(field, text.data(), text.size());
    std::memset(field + text.size(), 0, n - text.size());
}

std::string BinaryData::GetHex(const BitAddress& address, const BitAddress& size) const
{
    VerifyAccess(address, size);
    BitAddress at = address.Normalized();
    const BitAddress length = size.Normalized();
    std::string text;
    text.reserve(std::size_t(length.byte + 1) * 3);
    auto append = [&text](std::uint8_t byte) {
        char pair[3] = {0, 0, ' '};
        ByteToHex(pair, byte);
        text.append(pair, 3);
    };
    for (std::uint32_t i = 0; i < length.byte; ++i) {
        append(GetByte(at));
        at += BitAddress(1, 0);
    }
    if (length.bit != 0)
        append(std::uint8_t(GetByte(at) & ((1u << length.bit) - 1)));
    text.pop_back();
    return text;
}

namespace {

// The token at the read position: the rest of the text less one leading blank, up to the
// next blank.
std::string_view TokenAt(const char* position)
{
    if (!position)
        return {};
    if (*position == ' ')
        ++position;
    std::string_view rest(position);
    return rest.substr(0, rest.find(' '));
}

bool AllHexDigits(std::string_view token)
{
    for (char c : token)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

} // namespace

std::vector<std::uint8_t> BinaryData::ParseHexField(const BitAddress& size, const char* text,
                                                    bool validateTokens) const
{
    const BitAddress length = size.Normalized();
    std::vector<std::uint8_t> bytes(std::size_t(length.byte) + (length.bit != 0 ? 1 : 0), 0);
    const char* position = text ? text : "";
    for (std::uint32_t i = 0; i < length.byte && position; ++i) {
        if (validateTokens) {
            std::string_view token = TokenAt(position);
            if (!AllHexDigits(token))
                throw Except_Base("", "", "has not a valid value %.*s", int(token.size()),
                                  token.data());
        }
        position = ParseHexByte(bytes[i], position);
    }
    if (length.bit != 0 && position)
        ParseHexByte(bytes[length.byte], position);
    return bytes;
}

void BinaryData::WriteHexField(const BitAddress& address, const BitAddress& size,
                               const std::vector<std::uint8_t>& bytes)
{
    BitAddress at = address.Normalized();
    const BitAddress length = size.Normalized();
    for (std::uint32_t i = 0; i < length.byte; ++i) {
        SetByte(at, bytes[i]);
        at += BitAddress(1, 0);
    }
    if (length.bit != 0)
        SetBits(at, length.bit, &bytes[length.byte]);
}

void BinaryData::SetHex(const BitAddress& address, const BitAddress& size, const char* text)
{
    VerifyAccess(address, size);
    WriteHexField(address, size, ParseHexField(size, text, false));
}

void BinaryData::SetTable(const BitAddress& address, const BitAddress& size, const char* text)
{
    VerifyAccess(address, size);
    // Every token is validated before the first byte is written.
    WriteHexField(address, size, ParseHexField(size, text, true));
}
