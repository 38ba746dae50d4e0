#pragma once
// Decoding of graphics-engine instruction headers: the fields of a header, the number of
// dwords that follow it, and its name for the error dump.

#include <cstdint>

struct InstructionHeader {
    uint32_t client = 0;
    uint32_t pipeline_type = 0;
    uint32_t opcode = 0;
    uint32_t sub_opcode = 0;
};

// Instruction clients (bits 31:29 of a header).
constexpr uint32_t CLIENT_MI = 0;   // memory interface
constexpr uint32_t CLIENT_2D = 2;
constexpr uint32_t CLIENT_3D = 3;

// Memory-interface opcodes the rings use.
constexpr uint32_t MI_OPCODE_NOOP = 0x00;
constexpr uint32_t MI_OPCODE_FLUSH = 0x04;
constexpr uint32_t MI_OPCODE_BATCH_BUFFER_END = 0x0A;
constexpr uint32_t MI_OPCODE_DISPLAY_BUFFER_INFO = 0x14;
constexpr uint32_t MI_OPCODE_STORE_DATA_IMM = 0x20;
constexpr uint32_t MI_OPCODE_BATCH_BUFFER_START = 0x31;

InstructionHeader decode_instruction_header(uint32_t header);

// Number of dwords that follow the header.
uint32_t instruction_length(uint32_t header);

// Name of the instruction, for the engine's error dump.
const char* instruction_name(uint32_t header);
