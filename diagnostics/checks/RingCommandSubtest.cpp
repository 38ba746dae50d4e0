/*
 * Runs the command-execution subtests for rings 0 to 2. Each subtest builds a ring object, skips a
 * ring whose error word has RB_ERR_UNSUPPORTED, emits a no-op carrying an identifier, executes the
 * ring, and then compares the identifier field of register 0x2094 with the expected value. The
 * direct subtest sends identifier 0 first and then the ring's own identifier. The batch subtest
 * places the identified no-op and a batch-end in the ring, then a batch-start pointing back at
 * them. One TestPoint per subtest is reused for every check, and its final pass flag picks the
 * logged word.
 */
#include "diagnostics/checks/RingTests.h"

#include "diagnostics/device/CMMgr.h"
#include "diagnostics/device/RingBufBatch.h"
#include "diagnostics/device/RingErrorBits.h"
#include "diagnostics/framework/Framework.h"

#include <memory>

namespace {

constexpr uint32_t NOOP_ID_REGISTER = 0x2094;
// ID_MASK keeps the low 22 bits, and NOOP_WITH_ID is bit 22, just above them, so `id |
// NOOP_WITH_ID` carries the identifier untouched; for example, 0x100FF stays 0x100FF.
constexpr uint32_t ID_MASK = 0x3FFFFF;
constexpr uint32_t NOOP_WITH_ID = 0x00400000;
constexpr uint32_t BATCH_BUFFER_END = 0x05000000;
constexpr uint32_t BATCH_BUFFER_START = 0x18800080;
constexpr uint32_t BATCH_ADDRESS_MASK = 0x07FFFFF8;

// These arrays are indexed by ring number; the `ring > 2` checks keep the index within their three
// entries.
constexpr uint32_t direct_ids[] = {0x100FF, 0x110FF, 0x120FF};
constexpr uint32_t batch_ids[] = {0x10BFF, 0x11BFF, 0x12BFF};
constexpr const char* direct_titles[] = {"Primary Ring 0 ", "Primary Ring 1 ", "Primary Ring 2 "};
constexpr const char* batch_titles[] = {"PRB0 batch buffer execution", "PRB1 batch buffer execution",
                                        "PRB2 batch buffer execution"};
constexpr const char* direct_lines[] = {"Primary Ring 0 command execution %s\n",
                                        "Primary Ring 1 command execution %s\n",
                                        "Primary Ring 2 command execution %s\n"};
constexpr const char* batch_lines[] = {"Primary Ring 0 batch command execution %s\n",
                                       "Primary Ring 1 batch command execution %s\n",
                                       "Primary Ring 2 batch command execution %s\n"};

// The shared point template. correct, actual, pass and description are filled in by each report
// before it is sent.
TestPoint ring_point()
{
    TestPoint point{};
    point.width = 4;
    point.additional = "";
    point.poll_interval = 1;
    return point;
}

// The timeout point; the report's go-on flag.
int report_timeout(RingBuf& ring_buffer, TestPoint& point)
{
    point.correct = 0;
    point.actual = ring_buffer.ErrorWord();
    point.pass = ring_buffer.TimerCheck();
    point.description = "Command execution timeout";
    // The flag returned here feeds the `&&` chains in the subtests, so a timeout report that
    // returns 0 skips the identifier check after it.
    return report_test_point(point);
}

// The identifier point against `expected`; the report's go-on flag.
int report_identifier(TestPoint& point, uint32_t expected)
{
    point.correct = expected;
    point.actual = g_cmmgr().ReadReg(NOOP_ID_REGISTER) & ID_MASK;
    point.pass = point.actual == expected;
    point.description = "NO-OP ID check";
    return report_test_point(point);
}

} // namespace

int ring_command_subtest(std::uint8_t ring)
{
    if (ring > 2)
        return 0;
    auto ring_buffer = std::make_unique<RingBuf>(ring);
    if (ring_buffer->ErrorWord() & RB_ERR_UNSUPPORTED)
        return 0;
    const uint32_t id = direct_ids[ring] & ID_MASK;
    begin_subtest(direct_titles[ring]);
    TestPoint point = ring_point();

    ring_buffer->Emit(NOOP_WITH_ID);
    ring_buffer->Execute(point);
    // The ring's own identifier is sent only when the timeout report and the check against 0 both
    // let the run go on.
    if (report_timeout(*ring_buffer, point) && report_identifier(point, 0)) {
        ring_buffer->Emit(id | NOOP_WITH_ID);
        ring_buffer->Execute(point);
        if (report_timeout(*ring_buffer, point))
            report_identifier(point, id);
    }
    // point.pass holds the last point reported, so this line follows whichever check ran last.
    LogPrint(direct_lines[ring], point.pass ? "passed" : "failed");
    return end_subtest();
}

int ring_batch_subtest(std::uint8_t ring)
{
    if (ring > 2)
        return 0;
    auto ring_buffer = std::make_unique<RingBufBatch>(ring);
    if (ring_buffer->ErrorWord() & RB_ERR_UNSUPPORTED)
        return 0;
    const uint32_t id = batch_ids[ring] & ID_MASK;
    begin_subtest(batch_titles[ring]);
    TestPoint point = ring_point();

    // The cursor is taken before the batch's commands are emitted, so it is the address where the
    // batch begins.
    const uint32_t batch = ring_buffer->AlignedCursor();
    ring_buffer->Emit(id | NOOP_WITH_ID);
    ring_buffer->Emit(BATCH_BUFFER_END);
    ring_buffer->Sync();
    ring_buffer->Emit(BATCH_BUFFER_START);
    // The engine takes a graphics address: the batch's offset in the aperture (the
    // aperture's linear base need not be aligned, so masking the CPU address is not enough).
    ring_buffer->Emit(g_cmmgr().GraphicsAddress(batch) & BATCH_ADDRESS_MASK);
    ring_buffer->Emit(0);
    ring_buffer->Execute(point);
    if (report_timeout(*ring_buffer, point))
        report_identifier(point, id);
    LogPrint(batch_lines[ring], point.pass ? "passed" : "failed");
    return end_subtest();
}

std::int32_t test_command_exec(TestEntry*)
{
    begin_subsection("Graphics Pipeline (command_exec) ");
    bool all_zero = true;
    // The direct subtests run first, and the batch loop starts only if every direct subtest
    // returned 0; either loop stops at the first nonzero result.
    for (std::uint8_t ring = 0; ring < 3 && all_zero; ++ring)
        all_zero = ring_command_subtest(ring) == 0;
    for (std::uint8_t ring = 0; ring < 3 && all_zero; ++ring)
        all_zero = ring_batch_subtest(ring) == 0;
    return end_subsection();
}
