// The names of instructions by client, opcode and sub-opcode, as the error dump prints them.

#include "diagnostics/device/InstructionDecoder.h"

#include <cstddef>

namespace {

// Maps a code to a printable name. The code is an opcode or a sub-opcode, depending on the table.
struct NameRow {
    uint32_t code;
    const char* name;
};

// MI names by opcode for everything except NOOP and FLUSH, which mi_name names from the whole
// header.
constexpr NameRow mi_names[] = {
    {0x02, "MI_USER_INTERRUPT (p42)"},
    {0x03, "MI_WAIT_FOR_EVENT (p43)"},
    {0x05, "MI_ARB_CHECK (p]"},
    {0x07, "MI_REPORT_HEAD (p36)"},
    {0x08, "MI_ARB_ON_OFF (p20)"},
    {0x0A, "MI_BATCH_BUFFER_END (p21)"},
    {0x11, "MI_OVERLAY_FLIP (p34)"},
    {0x12, "MI_LOAD_SCAN_LINES_INCL (p32)"},
    {0x13, "MI_LOAD_SCAN_LINES_EXCL (p31)"},
    {0x14, "MI_DISPLAY_BUFFER_INFO (p24)"},
    {0x18, "MI_SET_CONTEXT (p37)"},
    {0x20, "MI_STORE_DATA_IMM (p39)"},
    {0x21, "MI_STORE_DATA_INDEX (p40)"},
    {0x22, "MI_LOAD_REGISTER_IMM (p29)"},
    {0x24, "MI_STORE_REGISTER_MEM (p41)"},
    {0x31, "MI_BATCH_BUFFER_START (p22)"},
};

// 2D names keyed by the seven opcode bits 28:22.
constexpr NameRow blt_names[] = {
    {0x01, "2D XY_SETUP_BLT (p53)"},
    {0x03, "2D XY_SETUP_CLIP_BLT (p55)"},
    {0x11, "2D XY_MONO_PATTERN_SL_BLT (p54)"},
    {0x24, "2D PIXEL_BLT (p55)"},
    {0x25, "2D XY_SCANLINES_BLT (p56)"},
    {0x26, "2D Y_TEXT_BLT (p57)"},
    {0x31, "2D XY_IMMEDIATE_BLT (p58)"},
    {0x40, "2D COLOR_BLT (p49)"},
    {0x43, "2D SRC_COPY_BLT (p50)"},
    {0x50, "2D XY_COLOR_BLT (p59)"},
    {0x51, "2D XY_PAT_BLT (p60)"},
    {0x52, "2D XY_MONO_PAT_BLT (p65)"},
    {0x53, "2D XY_SRC_COPY_BLT (p72)"},
    {0x54, "2D XY_MONO_SRC_COPY_BLT (p74)"},
    {0x55, "2D XY_FULL_BLT (p77)"},
    {0x56, "2D XY_FULL_MONO_SRC_BLT (p81)"},
    {0x57, "2D XY_MONO_PAT_BLT (p65)"},
    {0x58, "2D XY_FULL_MONO_PATTERN_MONO_SRC_BLT (p87)"},
    {0x59, "2D XY_MONO_PAT_FIXED_BLT (p67)"},
    {0x71, "2D XY_MONO_SRC_COPY_IMMEDIATE_BLT (p75)"},
    {0x72, "2D XY_PAT_BLT_IMMEDIATE (p62)"},
    {0x73, "2D XY_SRC_COPY_CHROMA_BLT (p73)"},
    {0x74, "2D XY_FULL_IMMEDIATE_PATTERN_BLT (p79)"},
    {0x75, "2D XY_FULL_MONO_SRC_IMMEDIATE_PATTERN_BLT (p83)"},
    {0x76, "2D XY_PAT_CHROMA_BLT (p61)"},
    {0x77, "2D XY_PAT_CHROMA_BLT_IMMEDIATE (p63)"},
};

// 3D names by sub-opcode, one table per opcode 0-3.
constexpr NameRow state3d_pipelined_names[] = {
    {0, "3DSTATE_PIPELINED_POINTERS (p0)"},
    {1, "3DSTATE_BINDING_TABLE_POINTERS(p0)"},
    {8, "3DSTATE_VERTEX_BUFFERS(p0)"},
    {9, "3DSTATE_VERTEX_ELEMENTS(p0)"},
    {10, "3DSTATE_INDEX_BUFFERS(p0)"},
    {11, "3DSTATE_VF_STATISTICS(p0)"},
};

// 3D opcode 1 by sub-opcode. Opcodes 2 and 3 below each name only sub-opcode 0.
constexpr NameRow state3d_nonpipelined_names[] = {
    {0, "3DSTATE_DRAWING_RECTANGLE (p0)"},
    {1, "3DSTATE_CONSTANT_COLOR (p0)"},
    {2, "3DSTATE_SAMPLER_PALETTE_LOAD (p0)"},
    {4, "3DSTATE_CHROMA_KEY (p0)"},
    {5, "3DSTATE_DEPTH_BUFFER (p0)"},
    {6, "3DSTATE_POLY_STIPPLE_OFFSET (p0)"},
    {7, "3DSTATE_POLY_STIPPLE_PATTERN (p0)"},
    {8, "3DSTATE_LINE_STIPPLE (p0)"},
    {9, "3DSTATE_GLOBAL_DEPTH_OFFSET_CLAMP (p0)"},
};

constexpr NameRow pipe_control_names[] = {
    {0, "PIPE_CONTROL (p0)"},
};

constexpr NameRow primitive_names[] = {
    {0, "3DPRIMITIVE(p0)"},
};

// The name for unknown 3D sub-opcodes, unknown composite sub-opcodes and clients 4 to 7.
constexpr const char* blank_name = " ";

// Linear scan that gives the first row with the code, or the fallback when there is none.
template <std::size_t N>
const char* find_name(const NameRow (&rows)[N], uint32_t code, const char* fallback)
{
    for (const NameRow& row : rows)
        if (row.code == code)
            return row.name;
    return fallback;
}

// Bit 22 set names the write-ID form whatever the ID. Otherwise the ID in bits 21:0 picks the
// name: 0x11000 is named as ring padding, any other nonzero ID as set but not written, and 0 as a
// plain no-op.
const char* noop_name(uint32_t header)
{
    if (header & 0x00400000)
        return "MI_NOOP & write ID (p33)";
    const uint32_t id = header & 0x003FFFFF;
    if (id == 0x11000)
        return "MI_NOOP, RingBuf PAD";
    if (id != 0)
        return "MI_NOOP, ID set & write disabled (p33)";
    return "MI_NOOP (p33)";
}

const char* mi_name(uint32_t header, const InstructionHeader& d)
{
    if (d.opcode == MI_OPCODE_NOOP)
        return noop_name(header);
    // Only the exact dword 0x0200000A, the one CMMgr::FlushEngine emits, gets the pipeline-flush
    // name. Other flush headers get the generic one.
    if (d.opcode == MI_OPCODE_FLUSH)
        return header == 0x0200000A ? "MI_FLUSH (Gfx Pipeline Flush)" : "MI_FLUSH (p27)";
    return find_name(mi_names, d.opcode, "*** MI CMD RESERVED - DON'T USE ***");
}

const char* composite_name(const InstructionHeader& d)
{
    // Decoding sets a client-1 sub-opcode only under opcode 31. Every other client-1 opcode keeps
    // sub-opcode 0, so it is named Composite_1.
    if (d.sub_opcode == 0)
        return "Composite_1 (p258)";
    if (d.sub_opcode == 1 || d.sub_opcode == 8)
        return "Composite_2 (p264)";
    return blank_name;
}

const char* name_3d(const InstructionHeader& d)
{
    // The 3D opcode comes from bits 26:24, so values 4 to 7 fall to the reserved name.
    switch (d.opcode) {
    case 0: return find_name(state3d_pipelined_names, d.sub_opcode, blank_name);
    case 1: return find_name(state3d_nonpipelined_names, d.sub_opcode, blank_name);
    case 2: return find_name(pipe_control_names, d.sub_opcode, blank_name);
    case 3: return find_name(primitive_names, d.sub_opcode, blank_name);
    default: return "*** 3D CMD RESERVED - DON'T USE ***";
    }
}

} // namespace

const char* instruction_name(uint32_t header)
{
    const InstructionHeader d = decode_instruction_header(header);
    // Client 7 decodes fields but has no names, so it falls to the blank name with clients 4 to 6.
    switch (d.client) {
    case 0: return mi_name(header, d);
    case 1: return composite_name(d);
    case 2: return find_name(blt_names, d.opcode, "*** 2D CMD RESERVED - DON'T USE ***");
    case 3: return name_3d(d);
    default: return blank_name;
    }
}
