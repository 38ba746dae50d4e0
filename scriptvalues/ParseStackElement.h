#pragma once
// The parser run time's stack element: a reference count and, for the elements that the run
// time makes when it shifts a lexeme, that lexeme. An element starts with count 0; the run time
// retains it when it pushes it and releases it when it pops it, so the stack holds the only
// reference, and the element destroys itself when the count returns to zero: made by a
// parser's element pool, it gives its slot back there, otherwise it deletes itself.
// An element that carries a grammar value (StackElement<T>) records the value's type, so that
// the parser can check it without a dynamic cast.

#include "scriptvalues/ParseLexeme.h"

#include <optional>
#include <typeinfo>

class ParseElementPool;

class ParseStackElement {
public:
    ParseStackElement() = default;
    explicit ParseStackElement(ParseLexeme&& lexeme) : lexeme_(std::move(lexeme)) {}
    ParseStackElement(const ParseStackElement&) = delete;
    ParseStackElement& operator=(const ParseStackElement&) = delete;

    // Count up by one.
    void Retain() { ++count_; }
    // Destroys the element: back into the pool that made it, or through delete.
    virtual void DestroySelf();
    // Count down by one; at zero, and when deletion is allowed, the element destroys itself.
    // A release at count 0 raises ParseError_ReferenceCount.
    void Release(bool allowDelete = true)
    {
        if (count_ > 1)
            --count_;
        else
            ReleaseLast(allowDelete);
    }
    virtual ~ParseStackElement() = default;

    int GetCount() const { return count_; }
    // The shifted lexeme; none for an element made by a reduce.
    const ParseLexeme* GetLexeme() const { return lexeme_ ? &*lexeme_ : nullptr; }
    // The type of the value the element carries (StackElement<T>: T); none for the run
    // time's own elements.
    const std::type_info* GetValueType() const { return valueType_; }

protected:
    void SetValueType(const std::type_info& type) { valueType_ = &type; }

private:
    friend class ParseElementPool;
    // The release that brings the count to zero, or the one too many.
    void ReleaseLast(bool allowDelete);

    int count_ = 0;
    const std::type_info* valueType_ = nullptr;
    ParseElementPool* pool_ = nullptr; // the pool that made the element, if any
    std::optional<ParseLexeme> lexeme_;
};
