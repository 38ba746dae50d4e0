#pragma once
// The command ring tests: the engine executes no-op identifiers from rings 0, 1 and 2,
// directly and from a batch buffer in the ring (`test_command_exec`), and two 3D state
// instructions (`test_render_3d_reg`). Also the engine's error-register dump and the
// operation that enables the 3D register row with the 3D row.
//   RingCommandSubtest.cpp  ring_command_subtest, ring_batch_subtest, test_command_exec
//   Render3dRegTest.cpp     test_render_3d_reg, enable_render_3d_reg
//   EngineErrorDump.cpp     dump_engine_errors

#include "diagnostics/framework/TestEntry.h"

#include <cstdint>
#include <span>

// Handlers (the value of end_subsection).
std::int32_t test_command_exec(TestEntry* entry);
std::int32_t test_render_3d_reg(TestEntry* entry);

// One ring's subtest; the value of end_subtest, or 0 when the ring is unsupported.
int ring_command_subtest(std::uint8_t ring);
int ring_batch_subtest(std::uint8_t ring);

// Writes the engine's error registers that differ from their quiet values to the log;
// 0 when an error line was printed, else 1.
int dump_engine_errors(std::uint32_t register_base);

// When the table has an enabled row named "render_3d", enables the row "render_3d_reg";
// of several rows with one name the last counts. Result 0.
int enable_render_3d_reg(std::span<TestEntry> table);
