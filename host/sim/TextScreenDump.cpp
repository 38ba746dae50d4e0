#include "host/sim/TextScreenDump.h"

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

    ~text_screen_dump()
    {
        std::vector<uint8_t> screen(machine_options::text_screen_size);
        memory_.read_block(machine_options::text_screen, screen);
        if (std::FILE* file = std::fopen(file_name_.c_str(), "wb")) {
            std::fwrite(screen.data(), 1, screen.size(), file);
            std::fclose(file);
        } else {
            std::fprintf(stderr, "sim: cannot write the text screen to %s\n", file_name_.c_str());
        }
    }

private:
    physical_memory& memory_;
    std::string file_name_;
};

}  // namespace

void install_text_screen_dump(machine& m, const std::string& file_name)
{
    m.add_part(std::make_shared<text_screen_dump>(m.memory(), file_name));
}

void install_text_screen_dump(machine& m, config& settings)
{
    if (auto v = settings.take("screen.dump")) {
        if (v->empty())
            settings.add_error("screen.dump", "expected a file name");
        else
            install_text_screen_dump(m, *v);
    }
}

}  // namespace sim
