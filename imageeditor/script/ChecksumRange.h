#pragma once
// The information block's checksum range: stored in the image's checksum object, analysed
// against the image, and checked against the image as the analysis left it.

#include <cstdint>
#include <string>

#include "imageeditor/image/BinaryData.h"
#include "imageeditor/image/ImageChecksum.h"

// Raises Except_Base ("Script Error: ", source "ZulYacc::Parse") when Image, Thru or At lies
// outside the image, or Image lies behind Thru.
void ApplyChecksumRange(ImageChecksum& checksum, const BinaryData& image,
                        const std::string& imagePath, std::uint32_t imageBegin,
                        std::uint32_t thru, std::uint32_t at, ImageChecksum::EofFlags eof);
