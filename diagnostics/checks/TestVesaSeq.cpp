/*
 * Runs the VESA mode-set test over the BIOS mode list in up to four orders. Each order is selected
 * by a vesa_seq bit and runs as its own subsection. If the list cannot be built, a single failing
 * point is reported and 0 is returned. `remaining` starts from vesa_tests_remaining's total and
 * drops by one per mode set across all sequences; each card shows it. A break, or a failure with
 * halt_on_error on, sets the saved display mode again and makes vesa_mode_sequence return 1.
 */
#include "diagnostics/checks/VesaTests.h"

#include "diagnostics/framework/Framework.h"
#include "diagnostics/platform/VideoBios.h"

#include <array>
#include <cstdio>

namespace {

// One sequence: its vesa_seq bit, the order of its mode sets, its subsection title and the
// card title (with the running number and the sequence's count).
struct vesa_sequence {
    std::uint32_t bit;
    VesaOrder order;
    const char* title;
    const char* card_format;
};

constexpr vesa_sequence sequences[] = {
    {VESA_SEQ_BIOS_ORDER, VesaOrder::Bios, "VESA Sequencer - BIOS Order ", "VESA Sequencer => BIOS Order ( %d of %d )"},
    {VESA_SEQ_ASCENDING, VesaOrder::Ascending, "VESA Sequencer - Ascending Numeric Order ",
     "VESA Sequencer => Numeric Order ( %d of %d )"},
    {VESA_SEQ_DESCENDING, VesaOrder::Descending, "VESA Sequencer - Descending Numeric Order ",
     "VESA Sequencer => !Numeric Order ( %d of %d )"},
    {VESA_SEQ_COMBINATION, VesaOrder::Combination, "VESA Sequencer - 1:1 Combo ",
     "VESA Sequencer => 1:1 Combo ( %d of %d )"},
};

void report_no_mode_table()
{
    begin_subsection("VESA Mode Sequence Test");
    begin_subtest("VESA mode table initialization");
    TestPoint point{};
    point.pass = 0;
    point.width = 1;
    point.description = "BIOS failed to return VESA mode table";
    point.additional = "";
    point.poll_interval = 1;
    report_test_point(point);
    end_subtest();
    end_subsection();
}

// Runs one sequence as a subsection; false when it stopped early (a break, or a failure
// with halt_on_error on), after the saved display mode was set again.
bool run_sequence(const vesa_sequence& sequence, std::span<const std::uint16_t> list, std::uint32_t count,
                  std::uint32_t& remaining, std::uint16_t saved_mode)
{
    begin_subsection(sequence.title);
    begin_subtest(sequence.title);
    log_vesa_table_header();
    std::uint32_t n = 0;
    // The modes are yielded in the sequence's order.
    for (std::uint16_t mode : vesa_order_modes(sequence.order, list)) {
        ++n;
        --remaining;
        char card_title[64];
        // The card title is cut to the 63 characters that fit in the buffer.
        std::snprintf(card_title, sizeof card_title, sequence.card_format, static_cast<int>(n), static_cast<int>(count));
        const int code = vesa_mode_set_test(mode, card_title, remaining);
        if (code == VESA_ABORTED || (code == VESA_FAILED && g_options.halt_on_error)) {
            // The saved mode is set before the subtest and subsection close, so the screen is
            // restored on an early stop.
            set_display_mode(saved_mode);
            end_subtest();
            end_subsection();
            return false;
        }
    }
    end_subtest();
    end_subsection();
    return true;
}

} // namespace

int vesa_mode_sequence()
{
    std::uint16_t saved_mode = 0;
    get_display_mode(&saved_mode);
    std::array<std::uint16_t, VESA_MODE_LIST_SIZE> list{};
    if (!build_vesa_mode_list(list)) {
        report_no_mode_table();
        return 0;
    }
    const std::uint32_t taking_part = vesa_taking_part(list);
    std::uint32_t remaining = vesa_tests_remaining(g_options.vesa_seq, taking_part);
    for (const vesa_sequence& sequence : sequences) {
        if (!(g_options.vesa_seq & sequence.bit))
            continue;
        const bool pairs = sequence.order == VesaOrder::Combination;
        // With no mode taking part, the pair count 0 + 0 − 2 would wrap as unsigned, so the
        // sequence is skipped.
        if (pairs && taking_part == 0)
            continue;
        // The count used as the card's "of" number; for example, 3 modes give 9 + 3 − 2 = 10 for
        // combinations.
        const std::uint32_t count = pairs ? taking_part * taking_part + taking_part - 2 : taking_part;
        if (!run_sequence(sequence, list, count, remaining, saved_mode))
            return 1;
    }
    return 0;
}

std::int32_t test_vesa_seq(TestEntry*)
{
    return vesa_mode_sequence();
}
