/*
 * Runs the end-of-definition machine from a table of moves indexed by state and input. Each token
 * that Feed receives while the machine is on picks the next state, and may set a pending
 * insertion. That insertion stays until TakePending asks for its kind or a later move sets
 * another. For example, '$a 2 bytes' goes from state 0 to 1 to 2, and the unit returns it to 0
 * with After pending.
 */
#include "imageeditor/script/EndOfDefinitionMachine.h"

namespace {

using Pending = EndOfDefinitionMachine::Pending;

struct Move {
    std::int8_t next;
    Pending pending;
};

// Row 12 sends every input back to 12, so a definition that reaches it stays there until Reset.
constexpr Move X{12, Pending::None}; // no definition goes on like this

// Rows are states, columns the inputs symbol, number, unit, comma, Offset, section word.
constexpr Move Moves[13][6] = {
    /* 0 */ {{1, Pending::None}, {0, Pending::None}, {0, Pending::None}, {0, Pending::None}, {0, Pending::None}, {0, Pending::None}},
    /* 1 */ {X, {2, Pending::None}, X, {3, Pending::None}, X, X},
    /* 2 */ {X, X, {0, Pending::After}, X, X, X},
    /* 3 */ {{4, Pending::None}, X, X, X, X, X},
    /* 4 */ {X, X, X, {5, Pending::None}, X, X},
    /* 5 */ {{6, Pending::None}, {7, Pending::None}, X, X, X, X},
    /* 6 */ {{1, Pending::Before}, X, X, {8, Pending::None}, X, {0, Pending::Before}},
    /* 7 */ {X, X, {9, Pending::None}, X, X, X},
    /* 8 */ {X, X, X, X, {10, Pending::None}, X},
    /* 9 */ {{1, Pending::Before}, X, X, {8, Pending::None}, X, {0, Pending::Before}},
    /* 10 */ {X, {11, Pending::None}, X, X, X, X},
    /* 11 */ {X, X, {0, Pending::After}, X, X, X},
    /* 12 */ {X, X, X, X, X, X},
};

} // namespace

void EndOfDefinitionMachine::Reset()
{
    on_ = false;
    state_ = 0;
    pending_ = Pending::None;
}

void EndOfDefinitionMachine::Feed(Input input)
{
    if (!on_)
        return;
    const Move& move = Moves[state_][static_cast<int>(input)];
    state_ = move.next;
    if (move.pending != Pending::None)
        pending_ = move.pending;
}

EndOfDefinitionMachine::Pending EndOfDefinitionMachine::TakePending(Pending which)
{
    if (pending_ != which)
        return Pending::None;
    pending_ = Pending::None;
    return which;
}
