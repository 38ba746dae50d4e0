/*
 * Builds a table from command to result, with two built-in entries that memory.message.* settings
 * can add to or replace. It sets the host bridge's TSEG code and makes 0:0.0 answer each write to
 * the command register by storing the matching result, or 0, in the result register.
 */
#include "host/sim/MessagePortInstall.h"

#include <map>
#include <memory>

namespace sim {

namespace {

constexpr uint16_t COMMAND = 0xD0;
constexpr uint16_t RESULT = 0xD4;

}  // namespace

void install_message_port(machine& m, config& settings)
{
    auto answers = std::make_shared<std::map<uint32_t, uint32_t>>();
    (*answers)[0xD0010000] = 0x00000008;
    (*answers)[0xD0010100] = 0x00000002;
    const std::string prefix = "memory.message.";
    for (const auto& [key, value] : settings.take_prefixed(prefix)) {
        uint64_t command = 0, result = 0;
        // The key's suffix is read as hexadecimal by prefixing 0x, and both numbers must fit in 32
        // bits.
        if (!parse_number("0x" + key.substr(prefix.size()), command) || command > 0xFFFFFFFF ||
            !parse_number(value, result) || result > 0xFFFFFFFF)
            settings.add_error(key, "expected memory.message.COMMAND = RESULT");
        else
            (*answers)[static_cast<uint32_t>(command)] = static_cast<uint32_t>(result);
    }
    const uint64_t tseg = settings.take_number("memory.tseg_code", 0, 3).value_or(0);

    if (pci_function* host = m.pci().find(0, 0, 0)) {
        // Code 3 shifts to 0x06, which fills bits 2:1.
        host->set(0x9E, 1, static_cast<uint32_t>(tseg << 1));
        host->set_writable(COMMAND, 4, 0xFFFFFFFF);
        host->on_write([answers](pci_function& f, uint16_t offset, unsigned size) {
            // Writes that miss the four command bytes are ignored; a one-byte write to 0xD3 still
            // triggers a lookup of the whole dword.
            if (offset >= COMMAND + 4 || offset + size <= COMMAND)
                return;
            const auto it = answers->find(f.get(COMMAND, 4));
            f.set(RESULT, 4, it == answers->end() ? 0 : it->second);
        });
    }
}

}  // namespace sim
