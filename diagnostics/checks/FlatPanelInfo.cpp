/*
 * Prints the flat panel information that VBE services put into one zero-filled heap buffer: first
 * the supplemental extension block's signature and version, then the basic panel parameters. Both
 * steps reuse the same buffer, and each prints "Not Supported" when its service call fails. An
 * allocation failure goes to program_abort.
 */
#include "base/ByteOrder.h"
#include "diagnostics/framework/Output.h"
#include "diagnostics/framework/ProgramAbort.h"
#include "diagnostics/platform/VbeServices.h"
#include "diagnostics/checks/DdcInfo.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

namespace {

// Larger than the 256-byte supplemental block that print_supplemental reads from the buffer.
constexpr std::size_t PANEL_BUFFER_SIZE = 300;
constexpr std::size_t SUPPLEMENTAL_BLOCK_SIZE = 256;

void print_supplemental(std::uint8_t* buffer)
{
    LogPrint("\tSupplemental VBE Extension Information:");
    if (!get_flat_panel_supplemental_info(buffer)) {
        LogPrint("\tNot Supported\n");
        return;
    }
    // The signature ends at its NUL, or at the end of the block when it has none.
    char signature[SUPPLEMENTAL_BLOCK_SIZE + 1] = {};
    // strnlen bounds the copy to the block. The array is one byte larger and zero-filled, so the
    // signature stays terminated.
    std::memcpy(signature, buffer, strnlen(reinterpret_cast<const char*>(buffer), SUPPLEMENTAL_BLOCK_SIZE));
    // A little-endian word at bytes 7-8, printed as four BCD-style nibbles: 0x0102 prints "01.02".
    const unsigned version = ReadLe16(buffer + 7);
    LogPrint("\n");
    LogPrint("\t\tSignature:\t\t\t%s\n", signature);
    LogPrint("\t\tVersion:\t\t\t%1d%1d.%1d%1d\n", static_cast<int>(version >> 12), static_cast<int>((version >> 8) & 0xF),
             static_cast<int>((version >> 4) & 0xF), static_cast<int>(version & 0xF));
}

void print_panel(std::uint8_t* buffer)
{
    static const char* const types[] = {"STN (Passive Matrix)", "TFT (Active Matrix)", "Other LCD", "EL", "Plasma"};
    LogPrint("\tBasic Display Parameters & Features:");
    if (!get_flat_panel_info(buffer)) {
        LogPrint("\tNot Supported\n");
        return;
    }
    // Bytes 0-3 hold width and height. Byte 4 holds the panel type in bits 7-2, colour in bit 0
    // and dual panel in bit 1.
    const unsigned width = ReadLe16(buffer);
    const unsigned height = ReadLe16(buffer + 2);
    const std::uint8_t kind = buffer[4];
    const unsigned type = kind >> 2;
    LogPrint("\n");
    // Type codes above 4 have no name in the table and print "Unknown".
    LogPrint("\t\tPanel Type:\t\t\t%s\n", type <= 4 ? types[type] : "Unknown");
    LogPrint("\t\tType:\t\t\t\t%s\n", (kind & 0x01) ? "Color" : "Monochrome");
    LogPrint("\t\tFlat Panel Contruction:\t\t%s\n", (kind & 0x02) ? "Dual(split) Panel" : "Single Panel");
    LogPrint("\t\tFlat Panel Size:\t\t%d x %d pixels\n", static_cast<int>(width), static_cast<int>(height));
    LogPrint("\t\tRGB Bits Per Primary:\t\t%d:%d:%d\n", int{buffer[6]}, int{buffer[7]}, int{buffer[8]});
    LogPrint("\t\tReserved Bits Per Primary:\t%d\n", int{buffer[9]});
}

}  // namespace

void print_flat_panel_info()
{
    LogPrint("Flat Panel Information:\n");
    // The () value-initialises the bytes to zero. The nothrow form yields null instead of
    // throwing, which the check below handles.
    std::unique_ptr<std::uint8_t[]> buffer(new (std::nothrow) std::uint8_t[PANEL_BUFFER_SIZE]());
    if (!buffer)
        program_abort("PROGRAM ABORT - FP DDC_Info - Unable to allocate memory\n");
    print_supplemental(buffer.get());
    print_panel(buffer.get());
}
