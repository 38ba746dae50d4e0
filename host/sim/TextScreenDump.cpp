#include "host/sim/TextScreenDump.h"

#include "base/OutputFile.h"

#include <cstdio>
#include <memory>
#include <vector>

namespace sim {

namespace {

// A machine part: parts go first when a machine is destroyed, while its memory is still there.
class text_screen_dump {
public:
    text_screen_dump(physical_memory& memory, std::string file_name)
        : memory_(memory), file_name_(std::move(file_name)) {}
    text_screen_dump(const text_screen_dump&) = delete;
    text_screen_dump& operator=(const text_screen_dump&) = delete;

    void program_ended() { program_ended_ = true; }

    ~text_screen_dump()
    {
        if (!program_ended_)
            return;
        std::vector<uint8_t> screen(machine_options::text_screen_size);
        memory_.read_block(machine_options::text_screen, screen);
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
    physical_memory& memory_;
    std::string file_name_;
    bool program_ended_ = false;
};

}  // namespace

void install_text_screen_dump(machine& m, const std::string& file_name)
{
    auto dump = std::make_shared<text_screen_dump>(m.memory(), file_name);
    m.add_part(dump);
    m.on_program_exit([dump = std::weak_ptr<text_screen_dump>(dump)](int) {
        if (auto d = dump.lock())
            d->program_ended();
    });
}

void install_text_screen_dump(machine& m, config& settings)
{
    if (auto v = settings.take("screen.dump")) {
        if (v->empty())
            settings.add_error("screen.dump", "expected a file name");
        else if (ClassifyOutputPath(*v) == OutputPathKind::Refused)
            settings.add_error("screen.dump", DescribeOutputFileStatus(*v, OutputFileStatus::NotAllowed, 0));
        else
            install_text_screen_dump(m, *v);
    }
}

}  // namespace sim
