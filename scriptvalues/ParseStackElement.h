#pragma once
// The parser run time's stack element: a reference count and, for the elements that the run
// time makes when it shifts a lexeme, that lexeme. An element starts with count 0; the run time
// retains it when it pushes it and releases it when it pops it, so the stack holds the only
// reference, and the element destroys itself when the count returns to zero.

#include "scriptvalues/ParseLexeme.h"

#include <optional>

class ParseStackElement {
public:
    ParseStackElement() = default;
    explicit ParseStackElement(ParseLexeme lexeme) : lexeme_(std::move(lexeme)) {}
    ParseStackElement(const ParseStackElement&) = delete;
    ParseStackElement& operator=(const ParseStackElement&) = delete;

    // Count up by one.
    virtual void Retain() { ++count_; }
    // Deletes the element through its destructor.
    virtual void DestroySelf() { delete this; }
    // Count down by one; at zero, and when deletion is allowed, the element destroys itself.
    // A release at count 0 raises ParseError_ReferenceCount.
    virtual void Release(bool allowDelete = true);
    virtual ~ParseStackElement() = default;

    int GetCount() const { return count_; }
    // The shifted lexeme; none for an element made by a reduce.
    const ParseLexeme* GetLexeme() const { return lexeme_ ? &*lexeme_ : nullptr; }

private:
    int count_ = 0;
    std::optional<ParseLexeme> lexeme_;
};
