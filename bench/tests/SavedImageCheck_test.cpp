// The whole-run benchmark's checks of a batch run, given runs that did the work and runs
// that spoiled or skipped it.

#include "bench/SavedImageCheck.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using bench_check::CheckBoxes;
using bench_check::CompareSavedImage;
using bench_check::ImageAfterSettings;

// An image of counting bytes 1, 2, 3, ...
std::string Counting(std::size_t bytes)
{
    // Byte i holds (i + 1) mod 256, so the pattern wraps: bytes 255, 511, ... 4095 of a 4096-byte
    // image are 0x00.
    std::string image(bytes, '\0');
    for (std::size_t i = 0; i < bytes; ++i)
        image[i] = static_cast<char>(i + 1);
    return image;
}

TEST(SavedImageCheck, TheImageACaseMustGiveHasTheSettingsAndTheChecksumByte)
{
    // 0x5A + 2 + 3 + ... + 7 = 0x75; the checksum byte makes the sum 0.
    EXPECT_EQ(ImageAfterSettings(Counting(8), {{0, "\x5A"}}), std::string("\x5A\x02\x03\x04\x05\x06\x07\x8B"));
    // The explicit lengths keep the embedded zero bytes. The checksum here is 0x5A + 0x00 + 3 + 4
    // + 0xFF + 6 + 7 = 0x16D, whose low byte 0x6D needs 0x93 to reach 0.
    EXPECT_EQ(ImageAfterSettings(Counting(8), {{0, std::string("\x5A\x00", 2)}, {4, "\xFF"}}),
              std::string("\x5A\x00\x03\x04\xFF\x06\x07\x93", 8));
    // Two bytes at offset 7 run one byte past the 8-byte image, so the call throws instead of
    // writing part of them.
    EXPECT_THROW(ImageAfterSettings(Counting(8), {{7, "\x01\x02"}}), std::out_of_range);
}

TEST(SavedImageCheck, OnlyTheWholeImageTheCaseMustGivePasses)
{
    const std::string expected = ImageAfterSettings(Counting(4096), {{0, "\x5A"}});
    std::string zeroed(expected.size(), '\0');
    std::string standIn = zeroed;   // the settings' value, and nothing else written
    standIn[0] = '\x5A';
    // Rotating the image left by one byte puts a different value at every offset, so all 4096
    // bytes differ.
    const std::string shifted = expected.substr(1) + expected[0];
    std::string noChecksum = expected;
    // The last counting byte is 0x00, so only the checksum byte differs.
    noChecksum.back() = Counting(4096).back();
    // With no settings, the checksum is still fixed, so only byte 0 and the checksum byte differ.
    std::string notApplied = ImageAfterSettings(Counting(4096), {});

    struct Case {
        const char* what;
        std::string saved;
        const char* error;   // "" when it passes
    };
    const Case cases[] = {
        {"the image the case must give", expected, ""},
        {"zeroed", zeroed, "the saved image differs in 4081 bytes, first at 0x0: 0x00, not 0x5A"},
        {"the settings' byte, then zeros", standIn, "the saved image differs in 4080 bytes, first at 0x1: 0x00, not 0x02"},
        {"shifted by a byte", shifted, "the saved image differs in 4096 bytes, first at 0x0: 0x02, not 0x5A"},
        {"the checksum byte not fixed", noChecksum, "the saved image differs in 1 bytes, first at 0xfff: 0x00, not 0xA7"},
        {"the settings not applied", notApplied, "the saved image differs in 2 bytes, first at 0x0: 0x01, not 0x5A"},
        {"a byte short", expected.substr(1), "the saved image has 4095 bytes, not 4096"},
        {"nothing saved", "", "the saved image has 0 bytes, not 4096"},
    };
    // Length mismatches are reported by their sizes alone, before any byte is compared.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CompareSavedImage(c.saved, expected), c.error);
    }
}

TEST(SavedImageCheck, AScriptErrorOrAMissingBoxFailsTheRun)
{
    struct Case {
        const char* what;
        std::string errors;        // the run's standard error
        std::string expectedBox;
        std::string error;         // "" when it passes
    };
    const Case cases[] = {
        {"no boxes", "", "", ""},
        {"a script error", "[ERROR] Script Error: Syntax error, line 3\n", "",
         "the script did not parse: [ERROR] Script Error: Syntax error, line 3"},
        {"a script error besides the refusal",
         "[x] y\n[ERROR] Script Error: Symbol $a already exists in table\n"
         "[Please check settings files.] Please appply the correct settings.\n",
         "Please appply the correct settings.",
         "the script did not parse: [ERROR] Script Error: Symbol $a already exists in table"},
        {"the refusal it must show", "[Please check settings files.] Please appply the correct settings.\n",
         "Please appply the correct settings.", ""},
        {"no refusal", "[Apply Settings] the window ends with its cancel result\n",
         "Please appply the correct settings.", "the run did not say \"Please appply the correct settings.\""},
    };
    // A script error line is reported, without its newline, even when the required refusal box is
    // also present. A required box that is missing fails the run even with no script error.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CheckBoxes(c.errors, c.expectedBox), c.error);
    }
}

} // namespace
