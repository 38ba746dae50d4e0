/*
 * Splits a header dword into its client, from bits 31:29, and the opcode fields that client uses.
 * instruction_length decodes first, then picks the length rule by client and opcode. Clients 4 to
 * 6 keep all fields at 0 and get length 0.
 */
#include "diagnostics/device/InstructionDecoder.h"

namespace {

// Extracts bits high down to low, for example bits(h, 28, 23), the six bits 28 to 23.
uint32_t bits(uint32_t value, unsigned high, unsigned low)
{
    return (value >> low) & ((1u << (high - low + 1)) - 1);
}

// Memory-interface opcodes whose length field is the low six bits.
bool mi_has_length_field(uint32_t opcode)
{
    switch (opcode) {
    case 0x11: case 0x12: case 0x13: case 0x14: case 0x15:
    case 0x20: case 0x21: case 0x22: case 0x24: case 0x30: case 0x31:
        return true;
    default:
        return false;
    }
}

// Client 7 uses a 12-bit field plus one for opcode 0x18 with sub-opcode 0, and a 4-bit field plus
// one for the other 0x18 forms and for 0x1C with sub-opcode 0x18. Any other opcode uses the 4-bit
// field with no plus one.
uint32_t client7_length(const InstructionHeader& d, uint32_t header)
{
    if (d.opcode == 0x18)
        return d.sub_opcode == 0 ? (header & 0xFFF) + 1 : (header & 0xF) + 1;
    if (d.opcode == 0x1C)
        return d.sub_opcode == 0x18 ? (header & 0xF) + 1 : header & 0xF;
    return header & 0xF;
}

} // namespace

InstructionHeader decode_instruction_header(uint32_t header)
{
    InstructionHeader d;
    d.client = header >> 29;
    switch (d.client) {
    case 0:
        d.opcode = bits(header, 28, 23);
        break;
    case 1:
        d.opcode = bits(header, 28, 24);
        // Client 1 has a sub-opcode only under opcode 31. Elsewhere it stays 0.
        if (d.opcode == 31)
            d.sub_opcode = bits(header, 23, 19);
        break;
    case 2:
        d.opcode = bits(header, 28, 22);
        break;
    case 3:
        d.opcode = bits(header, 26, 24);
        d.pipeline_type = bits(header, 28, 27);
        d.sub_opcode = bits(header, 23, 16);
        break;
    case 7:
        d.opcode = bits(header, 28, 24);
        d.sub_opcode = bits(header, 23, 16);
        break;
    default:
        break;
    }
    return d;
}

uint32_t instruction_length(uint32_t header)
{
    const InstructionHeader d = decode_instruction_header(header);
    switch (d.client) {
    case 0:
        // Header 0x10800001 has opcode 0x21 in bits 28:23, which is in the list, so its length is
        // 1 + 1 = 2. MI_SET_CONTEXT always has 2, and other MI opcodes, such as NOOP and FLUSH,
        // have 0.
        if (mi_has_length_field(d.opcode))
            return (header & 0x3F) + 1;
        return d.opcode == 0x18 ? 2 : 0;
    case 1:
        return (header & 0xFFFF) + 1;
    case 2:
        return (header & 0x1F) + 1;
    case 3:
        return (header & 0xFF) + 1;
    case 7:
        return client7_length(d, header);
    default:
        return 0;
    }
}
