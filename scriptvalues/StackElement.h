#pragma once
// The parse-stack element that carries one value per grammar symbol: the run time's element
// plus an owned value, which may be none. When the element is destroyed, so is the value it
// still holds; an action that takes the value sets the pointer to none first.

#include "scriptvalues/ParseStackElement.h"

template <class T>
class StackElement : public ParseStackElement {
public:
    explicit StackElement(T* phrase = nullptr) : phrase_(phrase) { SetValueType(typeid(T)); }
    ~StackElement() override { delete phrase_; }

    T* GetPhrase() const { return phrase_; }
    // The caller owns the value from now on; the element holds none.
    T* TakePhrase()
    {
        T* phrase = phrase_;
        phrase_ = nullptr;
        return phrase;
    }

private:
    T* phrase_;
};
