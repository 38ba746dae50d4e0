// Execution of what was appended since the last execution: a store-data instruction that
// brings the completion marker back, the tail moved to start the device, and a wait for
// the engine. Every execution reports one test point whose actual value is the error word.

#include "diagnostics/device/RingBuf.h"
#include "diagnostics/device/RingErrorBits.h"
#include "diagnostics/framework/TestRun.h"
#include "host/dos/Cpu.h"

namespace {

constexpr uint32_t STORE_DATA_IMMEDIATE = 0x10000001;

} // namespace

int RingBuf::Execute(TestPoint& point)
{
    if (ReadRegister(tailReg) == position) {
        error |= RB_ERR_EMPTY_EXEC;
        point.description = "Execution attempt on empty ring buffer";
    } else {
        if (error & RB_ERR_UNSUPPORTED) {
            error |= RB_ERR_EXEC_FAILED;
            point.description = "Execution on unsupported ring buffer";
        } else {
            bool precheck = true;
            if (timer.Stop())
                timer.Start();
            else
                precheck = false;
            const int idle = WaitIdle();
            if (!idle || !precheck) {
                error |= RB_ERR_EXEC_FAILED;
                point.description = "Pre-Exec command execution timeout";
            } else {
                Emit(STORE_DATA_IMMEDIATE);
                Emit(markerBlock & ~3u);
                Emit(RING_MARKER);
                if (position % 8 != 0)
                    Emit(RING_FILLER);
                SetControl(1);
                SetMarkerWords(0, 0);
                dos::wbinvd();
                WriteRegister(tailReg, position);
                if (!WaitIdle()) {
                    error |= RB_ERR_EXEC_FAILED;
                    point.description = "Post-Exec command execution timeout";
                }
            }
        }
        if (!timer.Stop())
            error |= RB_ERR_EXEC_FAILED;
    }
    point.width = 4;
    point.correct = 0;
    point.actual = error;
    point.pass = error == 0;
    return report_test_point(point);
}
