/*
 * Runs the register read/write subtest with ring 0's enable bit cleared. Each register of the
 * first nine table rows is checked by a RegisterCheck, which saves the register and the pipe A
 * configuration, blanks the pipe and writes patterns through the writable mask. The check restores
 * both registers on destruction. Each pattern is reported as a test point, and a report that
 * returns 0 stops the whole walk. A register inside the excluded range ends its row, and the
 * subtest logs its verdict and the excluded range before end_subtest.
 */
#include "diagnostics/checks/RegisterTest.h"

#include "diagnostics/device/CMMgr.h"
#include "diagnostics/framework/OptionRecord.h"
#include "diagnostics/framework/Output.h"
#include "diagnostics/framework/TestRun.h"
#include "diagnostics/checks/RegisterTable.h"

#include <cstdio>

namespace {

constexpr const char* TITLE = "Register Read/Write Test (registers) ";
constexpr const char* SUBTEST_TITLE = "Register Ones Subtest ";
constexpr std::uint32_t RING0_CONTROL = 0x203C;
constexpr std::uint32_t PIPE_A_CONFIG = 0x70008;
constexpr std::uint32_t RING_ENABLE = 0x1;

// One register under test: the values it held before, put back when it is done.
class RegisterCheck {
public:
    RegisterCheck(CMMgr& manager, std::uint32_t offset, std::uint32_t mask, const char* additional)
        : manager_(manager), offset_(offset), mask_(mask), additional_(additional)
    {
        saved_ = manager_.ReadReg(offset_);   // the whole register, not only its writable bits
        saved_pipe_ = manager_.ReadReg(PIPE_A_CONFIG);
        // Pipe A configuration stays at 0 for the duration of the check and is put back by the
        // destructor.
        manager_.WriteReg(PIPE_A_CONFIG, 0);
    }
    ~RegisterCheck()
    {
        // The register is restored before the pipe configuration. This also runs when Run stops
        // early, since the check is a local of the loop body.
        manager_.WriteReg(offset_, saved_);
        manager_.WriteReg(PIPE_A_CONFIG, saved_pipe_);
    }
    RegisterCheck(const RegisterCheck&) = delete;
    RegisterCheck& operator=(const RegisterCheck&) = delete;

    // Every check of the register in order; false as soon as a report says stop.
    bool Run()
    {
        if (!Check(mask_, "Register ones test") || !Check(0, "Register zeroes test"))
            return false;
        if (!Walk(false, "Register walking one test"))
            return false;
        return Walk(true, "Register walking zero test");
    }
    bool Failed() const { return failed_; }

private:
    // v = 0, 1, 2, 4 ... 0x80000000, each (or its complement) under the mask.
    bool Walk(bool complement, const char* description)
    {
        // v is 64-bit so that shifting 0x80000000 left gives 0x100000000 and ends the loop; the
        // run has 33 values, starting with 0.
        for (std::uint64_t v = 0; v <= 0x80000000u; v = v == 0 ? 1 : v << 1) {
            const std::uint32_t value = complement ? ~static_cast<std::uint32_t>(v) : static_cast<std::uint32_t>(v);
            // With mask 0x00000001 the walking one writes 0, 1, then 0 for every higher bit, and
            // the walking zero writes 1, 0, then 1 for every higher bit.
            if (!Check(value & mask_, description))
                return false;
        }
        return true;
    }
    bool Check(std::uint32_t value, const char* description)
    {
        manager_.WriteReg(offset_, value);
        // Bits outside the mask are dropped from the read-back, and every value passed in is
        // already masked, so only writable bits are compared.
        const std::uint32_t actual = manager_.ReadReg(offset_) & mask_;
        const bool pass = actual == value;
        // failed_ stays set once any point fails, even if later points pass.
        failed_ = failed_ || !pass;
        TestPoint point{pass ? 1 : 0, value, actual, 4, description, additional_, 1};
        return report_test_point(point) != 0;
    }

    CMMgr& manager_;
    std::uint32_t offset_;
    std::uint32_t mask_;
    const char* additional_;
    std::uint32_t saved_ = 0;
    std::uint32_t saved_pipe_ = 0;
    bool failed_ = false;
};

bool excluded(std::uint32_t offset)
{
    // Both bounds are inclusive; when start exceeds end, no offset is excluded.
    return g_options.x_reg_start <= offset && offset <= g_options.x_reg_end;
}

} // namespace

int register_ones_subtest()
{
    CMMgr& manager = g_cmmgr();
    manager.WriteReg(RING0_CONTROL, manager.ReadReg(RING0_CONTROL) & ~RING_ENABLE);   // ring 0 stays off
    begin_subtest(SUBTEST_TITLE);
    bool ok = true;
    bool failed = false;
    char additional[80];
    const auto table = register_test_table();
    for (std::size_t row = 0; row < TESTED_REGISTER_ROWS && ok; ++row) {
        const RegisterRange& r = table[row];
        for (std::uint32_t offset = r.first; offset <= r.last && ok; offset += 4) {
            std::snprintf(additional, sizeof additional, "Address = 0x%08lX",
                          static_cast<unsigned long>(manager.mmio.physicalBase + offset));
            if (excluded(offset))
                break;   // the rest of the row is skipped too
            // The check keeps a pointer to additional, which is rewritten only on the next
            // iteration, after this check has been destroyed and has restored its registers.
            RegisterCheck check(manager, offset, r.writable, additional);
            ok = check.Run();
            failed = failed || check.Failed();
        }
    }
    // The excluded range is logged only when both bounds are nonzero.
    if (g_options.x_reg_start != 0 && g_options.x_reg_end != 0)
        LogPrint("Excluded Registers:  0x%lx - 0x%lx\n\n", static_cast<unsigned long>(g_options.x_reg_start),
                 static_cast<unsigned long>(g_options.x_reg_end));
    // ok is false when a report asked to stop, and failed records any failed point; either one
    // logs "failed".
    LogPrint("Register Read/Write test %s\n", ok && !failed ? "passed" : "failed");
    return end_subtest();
}

std::int32_t test_registers(TestEntry*)
{
    begin_subsection(TITLE);
    register_ones_subtest();
    return end_subsection();
}
