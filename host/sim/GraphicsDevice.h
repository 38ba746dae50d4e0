#pragma once
// The simulated integrated graphics device: its register window (GraphicsRegisters.h),
// the graphics-memory aperture translated through the page table named by register 0x2020,
// the memory the firmware reserved for graphics ("stolen" memory), and the command engine
// that executes the rings.
//
// Files: GraphicsDevice.cpp (windows, registers, the register listener), GraphicsTranslation.cpp (page table
// and aperture), GraphicsEngine.cpp (ring execution), GraphicsRegisters.cpp (the table),
// GraphicsFaults.h (injected faults), GraphicsDisplay.cpp (display plane, vertical blanks,
// pipe CRC, cursor), GraphicsBlitter.cpp (the 2D blit commands), GraphicsState3d.cpp (the 3D
// state commands).

#include "host/sim/ChangeEpoch.h"
#include "host/sim/GraphicsConfig.h"
#include "host/sim/GraphicsFaults.h"
#include "host/sim/GraphicsListener.h"
#include "host/sim/GraphicsRegisters.h"
#include "host/sim/MemoryDevice.h"
#include "host/sim/RegisterListener.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace sim {

// System memory as the device sees it (physical addresses; the device reads the page table
// and its entries' pages there, and store-dword instructions write there).
class device_memory {
public:
    virtual ~device_memory() = default;
    virtual uint8_t read8(uint32_t physical) = 0;
    virtual void write8(uint32_t physical, uint8_t value) = 0;
    // The host bytes of the plain-memory page (4 KiB, aligned) at `page_address`, for bulk
    // access; null when the page is not plain memory (then each byte goes through
    // read8/write8).
    virtual uint8_t* page_data(uint32_t /*page_address*/) { return nullptr; }
    // The host bytes of the plain-memory page that holds page-table entries the device
    // reads, for reading them; a memory that reports changes (ChangeEpoch.h) counts every
    // later write into the page as one. By default the page's bytes as page_data gives them.
    virtual const uint8_t* table_page_data(uint32_t page_address) { return page_data(page_address); }
};

// What the display plane scans out: programmed by the video BIOS's mode sets. A width of
// 0 (a text mode) scans out nothing.
struct display_plane {
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t bits_per_pixel = 0;
    uint32_t stride = 0;     // bytes from one line to the next
    uint32_t base = 0;       // graphics address of the first pixel
};

// The hardware cursor as the display latched it on the last base write.
struct cursor_state {
    uint32_t control = 0;    // bits 2:0 the mode (4, 5, 6; 0 off), bit 28 pipe B
    uint32_t position = 0;   // y << 16 | x, 12 bits each
    uint32_t base = 0;       // graphics address of the 64 x 64 x 2 bpp image, 16 bytes a row
};

constexpr uint64_t FRAME_US = 16700;       // one frame: the vertical blank period
constexpr unsigned PIPE_COUNT = 2;

class graphics_device : public change_reporter {
public:
    graphics_device(const graphics_config& config, device_memory& memory,
                    std::function<void(uint32_t ms)> advance_clock);

    const graphics_config& config() const { return config_; }
    uint32_t stolen_size() const { return stolen_size_; }
    void set_ring_mode(ring_mode mode) { config_.mode = mode; }

    // The register window, by offset from its base; size 1, 2 or 4.
    uint32_t read_register(uint32_t offset, unsigned size);
    void write_register(uint32_t offset, uint32_t value, unsigned size);
    // The value of a register as the device holds it, without telling the listener.
    uint32_t peek_register(uint32_t offset) const;

    // The listener told of every register access (RegisterListener.h); null: none.
    void set_register_listener(sim::register_listener* listener) { listener_ = listener; }
    sim::register_listener* register_listener() const { return listener_; }
    // The listener told of translation errors, vertical blanks and blits
    // (GraphicsListener.h); null: none.
    void set_graphics_listener(sim::graphics_listener* listener) { events_ = listener; }
    sim::graphics_listener* graphics_listener() const { return events_; }

    // The aperture, by graphics address (offset from the aperture base). Accesses of 1, 2
    // or 4 bytes inside one page take a fast path through the page's host bytes.
    uint32_t read_aperture(uint32_t graphics_address, unsigned size);
    void write_aperture(uint32_t graphics_address, unsigned size, uint32_t value);
    // The aperture page at `graphics_page` (4 KiB aligned) for the processor's direct
    // access (MemoryDevice.h); false when the page must go through read_aperture.
    bool direct_aperture_page(uint32_t graphics_page, direct_page& out);
    uint8_t read_aperture8(uint32_t graphics_address);
    void write_aperture8(uint32_t graphics_address, uint8_t value);
    uint32_t read_aperture32(uint32_t graphics_address);
    void write_aperture32(uint32_t graphics_address, uint32_t value);
    // Where a graphics address lands in physical memory; none for an invalid entry.
    std::optional<uint32_t> translate(uint32_t graphics_address);

    // Reserved memory by physical address (the firmware's table and pages lie there). It is
    // system memory that the device reaches like any other.
    bool in_stolen(uint32_t physical) const;

    // Injected faults (GraphicsFaults.h); a change takes effect at the next access.
    graphics_faults& faults() { return faults_; }
    // Reports a new page-table location and every change of the faults to `epoch`.
    void report_changes_to(change_epoch* epoch)
    {
        change_reporter::report_changes_to(epoch);
        faults_.report_changes_to(epoch);
    }

    // The VGA CRT controller register `index` (0-31) as it stands.
    uint8_t crt_register(unsigned index) const { return crt_[index & 31]; }

    // Display (GraphicsDisplay.cpp). The time source gives the virtual clock's microseconds,
    // the plane source the plane the current video mode programmed.
    void set_time_source(std::function<uint64_t()> now_us) { now_us_ = std::move(now_us); }
    void set_plane_source(std::function<display_plane()> plane) { plane_source_ = std::move(plane); }
    display_plane plane() const { return plane_source_ ? plane_source_() : display_plane{}; }
    bool screen_on() const;
    const cursor_state& cursor() const { return cursor_; }
    // The scanned-out picture of a pipe as 0xRRGGBB pixels (plane and cursor).
    std::vector<uint32_t> scan_out(unsigned pipe);
    // The four 23-bit CRC channels of a picture.
    static std::array<uint32_t, 4> picture_crc(std::span<const uint32_t> pixels);
    // Makes every following CRC of the pipe give these values (none: computed again).
    void force_crc(unsigned pipe, std::optional<std::array<uint32_t, 4>> values);
    // Makes only the next CRC of the pipe give these values (before any force_crc values).
    void force_next_crc(unsigned pipe, std::array<uint32_t, 4> values);

    // Blitter and 3D state (GraphicsBlitter.cpp, GraphicsState3d.cpp).
    // The operands of the last 3D state command with this header opcode (bits 31:16).
    std::optional<std::vector<uint32_t>> state_3d(uint32_t opcode) const;
    // Bulk access by graphics address, page by page; false when a page does not translate.
    bool read_aperture_block(uint32_t graphics_address, std::span<uint8_t> out);
    bool write_aperture_block(uint32_t graphics_address, std::span<const uint8_t> in);

    // Register behaviours named by the table.
    uint32_t read_engine_status(uint32_t offset);
    uint32_t read_sequencer_data(uint32_t offset);
    uint32_t read_misc_output(uint32_t offset);
    uint32_t read_crt_data(uint32_t offset);
    void write_sequencer_data(uint32_t offset, uint32_t value);
    void write_crt_data(uint32_t offset, uint32_t value);
    void write_ring_tail(uint32_t offset, uint32_t value);
    void write_ring_control(uint32_t offset, uint32_t value);
    void write_ring_start(uint32_t offset, uint32_t value);
    void write_clear_on_one(uint32_t offset, uint32_t value);
    void write_masked_half(uint32_t offset, uint32_t value);
    uint32_t read_pipe_status(uint32_t offset);
    uint32_t read_crc_result(uint32_t offset);
    void write_pipe_status(uint32_t offset, uint32_t value);
    void write_crc_control(uint32_t offset, uint32_t value);
    void write_cursor_base(uint32_t offset, uint32_t value);

private:
    struct ring_state {
        bool pending = false;   // deferred: runs on the next register read
        bool stopped = false;   // the parser met an instruction it does not know
    };

    // The last page the fast path used; valid while the page-table control register, the
    // page's table entry and the faults keep the values it was built with.
    struct page_cache {
        uint32_t page = UINT32_MAX;       // graphics page number
        uint32_t faults_version = 0;
        uint32_t control = 0;             // page-table control register
        const uint8_t* entry = nullptr;   // host bytes of the table entry; null: no table
        uint32_t entry_value = 0;
        uint8_t* data = nullptr;          // host bytes of the page
    };

    uint32_t& value_of(const register_spec& spec);
    uint8_t* page_bytes(uint32_t graphics_address);
    uint8_t read_aperture_byte(uint32_t graphics_address);
    void write_aperture_byte(uint32_t graphics_address, uint8_t value);
    uint32_t stored(uint32_t offset) const;
    void store(uint32_t offset, uint32_t value);
    void set_up_firmware_translation();
    uint8_t read_physical8(uint32_t physical);
    void write_physical8(uint32_t physical, uint8_t value);
    uint32_t read_physical32(uint32_t physical);
    void write_physical32(uint32_t physical, uint32_t value);
    void record_translation_error(uint32_t graphics_address);
    void tell_listener(const register_access& access)
    {
        if (listener_ != nullptr)
            listener_->on_register_access(access);
    }

    // Engine (GraphicsEngine.cpp).
    bool engine_idle() const;
    void run_pending_rings();
    void start_ring(unsigned ring);
    void run_ring(unsigned ring);
    bool execute(uint32_t header, std::span<const uint32_t> operands, bool in_batch,
                 bool& batch_end);
    bool run_batch(uint32_t graphics_address);
    void parser_error(uint32_t header, uint32_t address);
    bool execute_blit(uint32_t header, std::span<const uint32_t> operands);
    bool execute_state_3d(uint32_t header, std::span<const uint32_t> operands);
    void update_display();
    void complete_crc(unsigned pipe);

    graphics_config config_;
    device_memory& memory_;
    std::function<void(uint32_t)> advance_clock_;
    std::vector<uint32_t> values_;        // one per row of the register table
    std::array<uint8_t, 8> sequencer_{};  // VGA sequencer registers by index
    std::array<uint8_t, 32> crt_{};       // VGA CRT controller registers by index
    uint32_t stolen_size_ = 0;
    std::size_t control_row_ = 0;         // the page-table control register's row
    page_cache cache_;
    graphics_faults faults_;
    sim::register_listener* listener_ = nullptr;
    sim::graphics_listener* events_ = nullptr;
    std::array<ring_state, 3> rings_{};
    bool stalled_ = false;
    bool error_recorded_ = false;
    bool running_ = false;                // guards against a ring started from inside a run

    // Display state.
    struct pipe_crc {
        bool armed = false;
        uint64_t armed_frame = 0;
        std::array<uint32_t, 4> results{};
        std::optional<std::array<uint32_t, 4>> forced;
        std::optional<std::array<uint32_t, 4>> forced_once;
    };
    std::function<uint64_t()> now_us_;
    std::function<display_plane()> plane_source_;
    std::array<pipe_crc, PIPE_COUNT> crc_{};
    cursor_state cursor_;
    uint64_t last_frame_ = 0;
    std::vector<std::pair<uint32_t, std::vector<uint32_t>>> state_3d_;
};

} // namespace sim
