// String and hex text forms of BinaryData fields (the forms of settings-file lines).

#include "imageeditor/image/BinaryData.h"

#include <cstring>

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
    // Checked before writing: a refused text leaves the field as it was.
    if (text.size() >= n)
        throw Except_Base("", "", "Not a valid length");
    std::uint8_t* field = buffer_.data() + at.byte;
    std::memcpy(field, text.data(), text.size());
    std::memset(field + text.size(), 0, n - text.size());
}
