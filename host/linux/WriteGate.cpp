#include "host/linux/WriteGate.h"

#include <unistd.h>

namespace linuxpc {

write_gate::~write_gate() {
    if (log_ != nullptr) std::fclose(log_);
}

OutputFileStatus write_gate::set_log_file(const std::string& path, std::string* reason) {
    if (log_ != nullptr) std::fclose(log_);
    // A regular file of the runner's own (or /dev/null and the like), never a device nor a
    // link to a file: base/OutputFile.h.
    const OutputFileOpen opened = OpenOutputFile(path, OutputFileMode::Replace);
    log_ = opened.file;
    if (reason != nullptr) *reason = DescribeOutputFileStatus(path, opened.status, opened.errorNumber);
    return opened.status;
}

bool write_gate::ask(const std::string& what) {
    if (open_) {
        if (log_ != nullptr) {
            std::fprintf(log_, "%s\n", what.c_str());
            std::fflush(log_);
        }
        return true;
    }
    const std::string message = "praxotek: write refused: " + what + " (" + reason_ +
                                "); nothing was written to the machine and the run ends";
    if (end_) {
        end_(message);
        return false;
    }
    if (refusing_) _exit(refusal_status);
    refusing_ = true;
    std::fflush(nullptr);
    std::fprintf(stderr, "%s\n", message.c_str());
    std::fflush(nullptr);
    _exit(refusal_status);
}

}  // namespace linuxpc
