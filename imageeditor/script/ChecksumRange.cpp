#include "imageeditor/script/ChecksumRange.h"

#include "scriptvalues/Except_Base.h"

namespace {

constexpr const char* ErrorName = "Script Error: ";
constexpr const char* ErrorSource = "ZulYacc::Parse";

// A one-byte access at the offset stays inside the image.
bool InImage(const BinaryData& image, std::uint32_t offset)
{
    return offset < image.GetSize();
}

} // namespace

void ApplyChecksumRange(ImageChecksum& checksum, const BinaryData& image,
                        const std::string& imagePath, std::uint32_t imageBegin,
                        std::uint32_t thru, std::uint32_t at, ImageChecksum::EofFlags eof)
{
    checksum.SetRange(imageBegin, thru, at, eof);
    checksum.Analyze(imagePath);
    // The analysis may have replaced the range (EOF asks for the table found in the image).
    imageBegin = checksum.GetImage();
    thru = checksum.GetThru();
    at = checksum.GetAt();
    if (!InImage(image, imageBegin))
        throw Except_Base(ErrorName, ErrorSource, "Invalid checksum address: Image %d ",
                          int(imageBegin));
    // The range ends before Thru, which is not summed: it may be the image's size (a table
    // that reaches the image's end).
    if (thru > image.GetSize())
        throw Except_Base(ErrorName, ErrorSource, "Invalid checksum address: Thru %d ", int(thru));
    if (imageBegin > thru)
        throw Except_Base(ErrorName, ErrorSource,
                          "Checksum beginning address: %d is greater than ending address: %d",
                          int(imageBegin), int(thru));
    if (!InImage(image, at))
        throw Except_Base(ErrorName, ErrorSource, "Invalid checksum address: At %d", int(at));
}
