#pragma once
// What stands between the program and the real machine's state: every write the Linux
// backend could pass to the machine (configuration space, I/O ports, device memory) asks
// the gate first. The gate is open only when the host bridge and the graphics device are
// both ones the program supports and no kernel driver is bound to the graphics device;
// nothing the program's options say opens it. A write through a closed gate is refused:
// its message goes to standard error, the run ends with `refusal_status` and nothing
// reaches the machine. Writes that pass are kept in the write log (a file, when one is
// named), one line each, so that a run can show what it wrote.

#include "base/OutputFile.h"

#include <cstdio>
#include <functional>
#include <string>

namespace linuxpc {

constexpr int refusal_status = 8;

class write_gate {
public:
    // How a refused run ends; the default flushes the streams and exits with
    // refusal_status without running anything more (tests put in their own).
    using ender = std::function<void(const std::string& message)>;

    write_gate() = default;
    write_gate(bool open, std::string closed_reason) : open_(open), reason_(std::move(closed_reason)) {}
    ~write_gate();
    write_gate(const write_gate&) = delete;
    write_gate& operator=(const write_gate&) = delete;

    bool open() const { return open_; }
    const std::string& closed_reason() const { return reason_; }

    void set_ender(ender end) { end_ = std::move(end); }
    // Appends every passed write to this file (created empty here, only as the runner's own
    // file: base/OutputFile.h); Ok, or why not, with the reason naming the file in `reason`.
    OutputFileStatus set_log_file(const std::string& path, std::string* reason = nullptr);

    // Asks to write `what` (e.g. "configuration 0000:00:02.0 offset 0x04"); true when it
    // may be done (and it is logged), else the run ends.
    bool ask(const std::string& what);

private:
    bool open_ = false;
    std::string reason_ = "no device checked";
    ender end_;
    std::FILE* log_ = nullptr;
    bool refusing_ = false;
};

}  // namespace linuxpc
