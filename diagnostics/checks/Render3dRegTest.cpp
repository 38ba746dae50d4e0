/*
 * Runs the 3D state subtest by emitting nine dwords into a ring buffer, executing it and reporting
 * the one resulting test point. enable_render_3d_reg turns on the render_3d_reg row whenever the
 * render_3d row is enabled.
 */
#include "diagnostics/checks/RingTests.h"

#include "diagnostics/device/RingBuf.h"
#include "diagnostics/framework/Framework.h"

#include <cstdio>
#include <cstring>
#include <memory>

std::int32_t test_render_3d_reg(TestEntry*)
{
    auto ring_buffer = std::make_unique<RingBuf>(0);
    begin_subsection("3D State (register) ");
    begin_subtest("3d Register Subtest");

    // Drawing rectangle from (10, 10) to (20, 20), then constant colour 0.
    for (uint32_t dword : {0x79000002u, 0x000A000Au, 0x00140014u, 0u, 0x79010003u, 0u, 0u, 0u, 0u})
        ring_buffer->Emit(dword);
    TestPoint point{};
    point.width = 4;
    point.poll_interval = 1;
    ring_buffer->Execute(point);
    point.description = "3d Register Subtest";
    report_test_point(point);

    char text[64];
    // The verdict is captured before end_subtest and logged after it.
    std::snprintf(text, sizeof text, "3d Register Subtest %s", point.pass ? "passed" : "failed");
    end_subtest();
    LogPrint("%s", text);
    return end_subsection();
}

int enable_render_3d_reg(std::span<TestEntry> table)
{
    TestEntry* render_3d = nullptr;
    TestEntry* render_3d_reg = nullptr;
    for (TestEntry& row : table) {
        // strncmp compares through the terminator, so "render_3d" does not match "render_3d_reg";
        // with duplicate names the last row wins.
        if (std::strncmp(row.name, "render_3d", TEST_NAME_SIZE) == 0)
            render_3d = &row;
        else if (std::strncmp(row.name, "render_3d_reg", TEST_NAME_SIZE) == 0)
            render_3d_reg = &row;
    }
    if (render_3d != nullptr && render_3d->enabled == 1 && render_3d_reg != nullptr)
        render_3d_reg->enabled = 1;
    return 0;
}
