// The command engine: a tail write starts the ring (synchronously, unless the configured
// mode defers, hangs, stalls or keeps the engine busy). The engine parses the memory
// interface's no-ops, flushes, store-dword, display-buffer set-up and batch buffers, the
// blits (GraphicsBlitter.cpp) and the 3D state commands (GraphicsState3d.cpp); any other
// instruction stops it with a parser error (registers 0x208C and 0x20B8).

#include "host/sim/GraphicsDevice.h"

namespace sim {

namespace {

// Each ring's registers form a 16-byte block: tail at 0, head at 4, start at 8 and control at 0xC.
constexpr uint32_t RING_STRIDE = 0x10;
// Each ring run and each batch runs at most this many dwords, so a command stream that loops ends
// with a parser error.
constexpr uint32_t MAX_DWORDS_PER_RUN = 1u << 20;
// Operands past this count are not collected, but they still count toward the head advance.
constexpr uint32_t MAX_OPERANDS = 0x1000;
constexpr uint32_t PARSER_ERROR_BIT = 0x1;

unsigned ring_of(uint32_t offset)
{
    return (offset - gfx_reg::ring0) / RING_STRIDE;
}

uint32_t ring_base(unsigned ring)
{
    return gfx_reg::ring0 + RING_STRIDE * ring;
}

// The device's own length rule: dwords following a header.
uint32_t following_dwords(uint32_t header)
{
    const uint32_t client = header >> 29;
    if (client == 0) {
        const uint32_t opcode = (header >> 23) & 0x3F;
        switch (opcode) {
        case 0x11: case 0x12: case 0x13: case 0x14: case 0x15:
        case 0x20: case 0x21: case 0x22: case 0x24: case 0x30: case 0x31:
            return (header & 0x3F) + 1;
        case 0x18:
            return 2;
        default:
            return 0;
        }
    }
    if (client == 2)
        return (header & 0x1F) + 1;
    if (client == 3)
        return (header & 0xFF) + 1;
    return 0;
}

} // namespace

// An unsupported ring reads its start back as 0. Clearing stopped lets a ring halted by a parser
// error run again.
void graphics_device::write_ring_start(uint32_t offset, uint32_t value)
{
    const unsigned ring = ring_of(offset);
    const bool unsupported = (config_.unsupported_rings >> ring) & 1;
    store(offset, unsupported ? 0 : value & 0xFFFFF000);
    rings_[ring].stopped = false;
}

// The ring starts when the enable bit is written while tail differs from head.
void graphics_device::write_ring_control(uint32_t offset, uint32_t value)
{
    store(offset, value & 0x001FF001);
    const unsigned ring = ring_of(offset);
    const uint32_t base = ring_base(ring);
    if ((value & 1) && stored(base) != stored(base + 4))
        start_ring(ring);
}

// A tail write starts the ring only while its control enable bit is set.
void graphics_device::write_ring_tail(uint32_t offset, uint32_t value)
{
    store(offset, value & 0x001FFFF8);
    const unsigned ring = ring_of(offset);
    if (stored(ring_base(ring) + 0xC) & 1)
        start_ring(ring);
}

uint32_t graphics_device::read_engine_status(uint32_t)
{
    return engine_idle() ? ENGINE_IDLE : ENGINE_BUSY;
}

// The engine is busy while any ring is stopped after an error, waiting to run, or enabled with
// head not equal to tail. In busy mode it is busy at all times.
bool graphics_device::engine_idle() const
{
    if (config_.mode == ring_mode::busy)
        return false;
    for (unsigned ring = 0; ring < rings_.size(); ++ring) {
        const uint32_t base = ring_base(ring);
        if (rings_[ring].stopped || rings_[ring].pending)
            return false;
        if ((stored(base + 0xC) & 1) && stored(base) != stored(base + 4))
            return false;
    }
    return true;
}

void graphics_device::run_pending_rings()
{
    for (unsigned ring = 0; ring < rings_.size(); ++ring) {
        if (rings_[ring].pending) {
            rings_[ring].pending = false;
            run_ring(ring);
        }
    }
}

// A hung ring never runs, so engine_idle keeps reporting busy while its head differs from its
// tail. In stall mode only the first start advances the clock.
void graphics_device::start_ring(unsigned ring)
{
    switch (config_.mode) {
    case ring_mode::deferred:
        rings_[ring].pending = true;
        return;
    case ring_mode::hung:
        return;
    case ring_mode::stall:
        if (!stalled_) {
            stalled_ = true;
            if (advance_clock_)
                advance_clock_(config_.stall_ms);
        }
        break;
    default:
        break;
    }
    run_ring(ring);
}

void graphics_device::run_ring(unsigned ring)
{
    // running_ keeps a second run from starting while one is in progress. A stopped ring waits for
    // a new start address.
    if (running_ || rings_[ring].stopped)
        return;
    running_ = true;
    const uint32_t base = ring_base(ring);
    const uint32_t start = stored(base + 8) & 0xFFFFF000;
    uint32_t size = stored(base + 0xC) & RING_SIZE_MASK;
    // A size field of 0 is taken as 4096.
    if (size == 0)
        size = 4096;
    uint32_t head = stored(base + 4) & 0x001FFFFC;
    const uint32_t tail = stored(base) & 0x001FFFF8;
    std::vector<uint32_t> operands;
    bool failed = false;
    for (uint32_t budget = MAX_DWORDS_PER_RUN; head != tail && !failed;) {
        const uint32_t header = read_aperture32(start + head % size);
        const uint32_t count = following_dwords(header);
        // For example, with size 4096 and head 4088, a 4-dword command reads its operands from
        // offsets 0 and 4 after wrapping, and the head becomes 8.
        if (budget <= count || head >= size) {
            parser_error(header, start + head);
            failed = true;
            break;
        }
        budget -= count + 1;
        operands.clear();
        for (uint32_t i = 1; i <= count && i <= MAX_OPERANDS; ++i)
            operands.push_back(read_aperture32(start + (head + 4 * i) % size));
        bool batch_end = false;
        // This is reset for each command, so an error a handler has recorded itself is not
        // overwritten with the header.
        error_recorded_ = false;
        if (!execute(header, operands, false, batch_end)) {
            if (!error_recorded_)
                parser_error(header, start + head);
            failed = true;
            break;
        }
        head = (head + 4 * (count + 1)) % size;
        // The active head is the graphics address of the next command.
        store(gfx_reg::active_head, start + head);
    }
    // Only the head offset bits are replaced, and after a failure they point at the failing
    // command.
    store(base + 4, (stored(base + 4) & ~0x001FFFFCu) | head);
    rings_[ring].stopped = failed;
    running_ = false;
}

// A batch runs straight on from address, without wrapping, until a batch end. Running out of
// budget reports a parser error at the dword where the batch stopped.
bool graphics_device::run_batch(uint32_t address)
{
    for (uint32_t budget = MAX_DWORDS_PER_RUN; budget > 0;) {
        const uint32_t header = read_aperture32(address);
        const uint32_t count = following_dwords(header);
        if (budget <= count)
            break;
        budget -= count + 1;
        std::vector<uint32_t> operands;
        for (uint32_t i = 1; i <= count && i <= MAX_OPERANDS; ++i)
            operands.push_back(read_aperture32(address + 4 * i));
        bool batch_end = false;
        if (!execute(header, operands, true, batch_end)) {
            parser_error(header, address);
            return false;
        }
        if (batch_end)
            return true;
        address += 4 * (count + 1);
    }
    parser_error(read_aperture32(address), address);
    return false;
}

bool graphics_device::execute(uint32_t header, std::span<const uint32_t> operands, bool in_batch,
                              bool& batch_end)
{
    if ((header >> 29) == 2)
        return execute_blit(header, operands);
    if ((header >> 29) == 3)
        return execute_state_3d(header, operands);
    if ((header >> 29) != 0)
        return false;
    switch ((header >> 23) & 0x3F) {
    case 0x00: // no-op, with bit 22 writing its identifier
        if (header & 0x00400000)
            store(gfx_reg::noop_id, header & 0x003FFFFF);
        return true;
    case 0x04: // flush
        return true;
    case 0x0A: // batch buffer end
        // Batch end only ends a batch; in the ring it does nothing.
        batch_end = in_batch;
        return true;
    case 0x14: // display buffer information (plane set-up)
        return true;
    case 0x20: // store data immediate: address, then the values
        if (operands.size() < 2)
            return false;
        // For example, operands {0x1003, A, B} write A to 0x1000 and B to 0x1004. In no_marker
        // mode the command is accepted but writes nothing.
        if (config_.mode != ring_mode::no_marker)
            for (std::size_t i = 1; i < operands.size(); ++i)
                write_physical32((operands[0] & ~3u) + 4 * static_cast<uint32_t>(i - 1), operands[i]);
        return true;
    case 0x31: // batch buffer start
        // A batch cannot start another batch.
        if (in_batch || operands.empty())
            return false;
        return run_batch(operands[0] & ~7u);
    default:
        return false;
    }
}

// The error bits are only ever set here, in both error_status and error_identity.
void graphics_device::parser_error(uint32_t header, uint32_t address)
{
    error_recorded_ = true;
    store(gfx_reg::parser_error_header, header);
    store(gfx_reg::parser_error_id, address);
    store(gfx_reg::error_status, stored(gfx_reg::error_status) | PARSER_ERROR_BIT);
    store(gfx_reg::error_identity, stored(gfx_reg::error_identity) | PARSER_ERROR_BIT);
}

} // namespace sim
