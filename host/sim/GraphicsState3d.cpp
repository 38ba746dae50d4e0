// The 3D state commands (client 3, header bits 31:24 = 0x79: pipelined state such as the
// drawing rectangle 0x7900 and the constant colour 0x7901). The engine does not render; it
// keeps the last operands of each command so that a test can see what was sent.

#include "host/sim/GraphicsDevice.h"

namespace sim {

bool graphics_device::execute_state_3d(uint32_t header, std::span<const uint32_t> operands)
{
    if ((header >> 24) != 0x79)
        return false;
    const uint32_t opcode = header >> 16;
    std::vector<uint32_t> values(operands.begin(), operands.end());
    for (auto& [known, stored_values] : state_3d_) {
        if (known == opcode) {
            stored_values = std::move(values);
            return true;
        }
    }
    state_3d_.emplace_back(opcode, std::move(values));
    return true;
}

std::optional<std::vector<uint32_t>> graphics_device::state_3d(uint32_t opcode) const
{
    for (const auto& [known, values] : state_3d_)
        if (known == opcode)
            return values;
    return std::nullopt;
}

} // namespace sim
