#include "host/sim/TextScreenDump.h"

#include "base/OutputFile.h"
#include "host/dos/Exit.h"
#include "host/dos/RunFiles.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

namespace sim {

namespace {

// The file of the run (one the machine read, or one of the program's) that writing the
// screen to `output` would replace, also one that is not there yet (the log of a run that
// has not begun).
std::optional<dos::run_file> run_file_replaced_by(const machine& m, const std::string& output)
{
    std::vector<dos::run_file> files = m.input_files();
    files.insert(files.end(), m.program_files().begin(), m.program_files().end());
    if (const dos::run_file* replaced = dos::file_named_by(output, files))
        return *replaced;
    return std::nullopt;
}

// A machine part: parts go first when a machine is destroyed, while its memory is still there.
class text_screen_dump {
public:
    text_screen_dump(machine& m, std::string file_name) : machine_(m), file_name_(std::move(file_name)) {}
    text_screen_dump(const text_screen_dump&) = delete;
    text_screen_dump& operator=(const text_screen_dump&) = delete;

    // The program ends with `code`: a name that is not the runner's own file (a link to a
    // file, a file with another name, another user's file) is left as it is, and the program
    // ends with the status of a file it cannot write.
    int program_ended(int code)
    {
        program_ended_ = true;
        const OutputFileStatus refusal = CheckOwnOutputPath(file_name_);
        if (!IsNotOwnFile(refusal))
            return code;
        refused_ = true;
        std::fprintf(stderr, "sim: the text screen is not written: %s\n",
                     DescribeOutputFileStatus(file_name_, refusal, 0).c_str());
        return dos::refused_file_exit_code;
    }

    ~text_screen_dump()
    {
        if (!program_ended_ || refused_)
            return;
        // Looked at again now: the program's files are known only after its options (a log
        // named with -f), and a file the run made may be the one named.
        if (const auto replaced = run_file_replaced_by(machine_, file_name_)) {
            std::fprintf(stderr, "sim: the text screen is not written: %s\n",
                         dos::describe_replaced_file(file_name_, *replaced).c_str());
            return;
        }
        std::vector<uint8_t> screen(machine_options::text_screen_size);
        machine_.memory().read_block(machine_options::text_screen, screen);
        const OutputFileOpen opened = OpenOutputFile(file_name_, OutputFileMode::Replace);
        if (!opened.Ok()) {
            std::fprintf(stderr, "sim: cannot write the text screen to %s\n",
                         DescribeOutputFileStatus(file_name_, opened.status, opened.errorNumber).c_str());
            return;
        }
        const bool written = std::fwrite(screen.data(), 1, screen.size(), opened.file) == screen.size();
        if (std::fclose(opened.file) != 0 || !written)
            std::fprintf(stderr, "sim: cannot write the text screen to %s\n", file_name_.c_str());
    }

private:
    machine& machine_;
    std::string file_name_;
    bool program_ended_ = false;
    bool refused_ = false;
};

}  // namespace

void install_text_screen_dump(machine& m, const std::string& file_name)
{
    auto dump = std::make_shared<text_screen_dump>(m, file_name);
    m.add_part(dump);
    m.on_program_exit([dump = std::weak_ptr<text_screen_dump>(dump)](int code) {
        auto d = dump.lock();
        return d ? d->program_ended(code) : code;
    });
}

void install_text_screen_dump(machine& m, config& settings)
{
    if (auto v = settings.take("screen.dump")) {
        if (v->empty())
            settings.add_error("screen.dump", "expected a file name");
        else if (ClassifyOutputPath(*v) == OutputPathKind::Refused)
            settings.add_error("screen.dump", DescribeOutputFileStatus(*v, OutputFileStatus::NotAllowed, 0));
        else if (const auto replaced = run_file_replaced_by(m, *v))
            settings.add_error("screen.dump", dos::describe_replaced_file(*v, *replaced));
        else
            install_text_screen_dump(m, *v);
    }
}

}  // namespace sim
