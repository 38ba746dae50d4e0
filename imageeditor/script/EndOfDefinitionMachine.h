#pragma once
// Decides where the end-of-definition token goes in the structure block. It follows the
// tokens of each field definition ('$a 2 bytes', '$a , $b , $c', '$a , $b , 2 bytes' and
// their Offset clauses) and marks an insertion behind the definition's last token ("after")
// or, for definitions that may still go on with a comma or Offset on the next line, in front
// of the next definition or section word ("before"). State 12 absorbs everything until the
// next parse.

#include <cstdint>

class EndOfDefinitionMachine {
public:
    enum class Input { Symbol, Number, Unit, Comma, Offset, SectionWord };
    enum class Pending { None, Before, After };

    // Off, in state 0, nothing pending.
    void Reset();
    void SwitchOn() { on_ = true; }
    void SwitchOff() { on_ = false; }
    bool IsOn() const { return on_; }

    // One token's input; ignored while the machine is off.
    void Feed(Input input);

    int GetState() const { return state_; }
    // The pending insertion, cleared by taking it.
    Pending TakePending(Pending which);
    // A definition that may still continue on the next line ends its line here.
    bool AwaitsContinuation() const { return state_ == 6 || state_ == 9; }

private:
    bool on_ = false;
    int state_ = 0;
    Pending pending_ = Pending::None;
};
