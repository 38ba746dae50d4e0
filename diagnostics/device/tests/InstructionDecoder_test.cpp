#include "diagnostics/device/InstructionDecoder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct DecodeCase {
    uint32_t header;
    InstructionHeader expected;
};

TEST(InstructionDecoder, DecodesFieldsPerClient)
{
    const DecodeCase cases[] = {
        {0x10000001, {0, 0, 0x20, 0}},       // store data immediate
        {0x18800080, {0, 0, 0x31, 0}},       // batch buffer start
        {0x3F880000, {1, 0, 31, 0x11}},      // client 1, opcode 31 carries a sub-opcode
        {0x3E880000, {1, 0, 30, 0}},         // client 1, other opcodes carry none
        {0x55400007, {2, 0, 0x55, 0}},       // full blit
        {0x79010003, {3, 3, 1, 1}},          // constant colour
        {0xF8120000, {7, 0, 0x18, 0x12}},
        {0x9FFFFFFF, {4, 0, 0, 0}},
    };
    for (const DecodeCase& c : cases) {
        const InstructionHeader d = decode_instruction_header(c.header);
        SCOPED_TRACE(c.header);
        EXPECT_EQ(d.client, c.expected.client);
        EXPECT_EQ(d.pipeline_type, c.expected.pipeline_type);
        EXPECT_EQ(d.opcode, c.expected.opcode);
        EXPECT_EQ(d.sub_opcode, c.expected.sub_opcode);
    }
}

struct LengthCase {
    uint32_t header;
    uint32_t length;
};

TEST(InstructionDecoder, LengthFollowsTheClientRules)
{
    const LengthCase cases[] = {
        {0x0200000A, 0},            // flush
        {0x10000001, 2},            // store data immediate
        {0x18800080, 1},            // batch start: low six bits 0
        {0x0A000001, 2},            // display buffer information
        {0x0C000005, 2},            // set context: always 2
        {0x0080003F, 0},            // opcode 1 has no length field
        {0x05000000, 0},            // batch end
        {0x00018000, 0},            // filler no-op
        {0x2000FFFF, 0x10000},      // client 1
        {0x55400007, 8},            // client 2
        {0x54C0003F, 0x20},         // client 2 masks to five bits
        {0x79000002, 3},            // client 3
        {0x790000FF, 0x100},
        {0xF8000FFF, 0x1000},       // client 7, opcode 0x18, sub 0
        {0xF8010FFF, 0x10},         // client 7, opcode 0x18, other sub
        {0xFC18000F, 0x10},         // client 7, opcode 0x1C, sub 0x18
        {0xFC17000F, 0xF},          // client 7, opcode 0x1C, other sub
        {0xE000000F, 0xF},          // client 7, other opcode
        {0x800000FF, 0},            // clients 4-6
        {0xDFFFFFFF, 0},
    };
    for (const LengthCase& c : cases)
        EXPECT_EQ(instruction_length(c.header), c.length) << std::hex << c.header;
}

struct NameCase {
    uint32_t header;
    const char* name;
};

TEST(InstructionDecoder, NamesFollowTheTables)
{
    const NameCase cases[] = {
        {0x00000000, "MI_NOOP (p33)"},
        {0x00011000, "MI_NOOP, RingBuf PAD"},
        {0x00018000, "MI_NOOP, ID set & write disabled (p33)"},
        {0x00400000, "MI_NOOP & write ID (p33)"},
        {0x0200000A, "MI_FLUSH (Gfx Pipeline Flush)"},
        {0x02000000, "MI_FLUSH (p27)"},
        {0x02800000, "MI_ARB_CHECK (p]"},
        {0x05000000, "MI_BATCH_BUFFER_END (p21)"},
        {0x10000001, "MI_STORE_DATA_IMM (p39)"},
        {0x18800080, "MI_BATCH_BUFFER_START (p22)"},
        {0x00800000, "*** MI CMD RESERVED - DON'T USE ***"},
        {0x20000000, "Composite_1 (p258)"},
        {0x3F080000, "Composite_2 (p264)"},
        {0x3F400000, "Composite_2 (p264)"},
        {0x3F880000, " "},
        {0x55400007, "2D XY_FULL_BLT (p77)"},
        {0x40000000, "*** 2D CMD RESERVED - DON'T USE ***"},
        {0x79000002, "3DSTATE_DRAWING_RECTANGLE (p0)"},
        {0x79010003, "3DSTATE_CONSTANT_COLOR (p0)"},
        {0x780B0000, "3DSTATE_VF_STATISTICS(p0)"},
        {0x7A000000, "PIPE_CONTROL (p0)"},
        {0x7B000000, "3DPRIMITIVE(p0)"},
        {0x7B010000, " "},
        {0x7C000000, "*** 3D CMD RESERVED - DON'T USE ***"},
        {0x80000000, " "},
        {0xE0000000, " "},
    };
    for (const NameCase& c : cases)
        EXPECT_EQ(std::string(instruction_name(c.header)), c.name) << std::hex << c.header;
}

} // namespace
