#pragma once
// One reference to a stack element, as a slot of the parse stack holds it: taking an element
// retains it, dropping it releases it. This is the semantic value type of the generated parsers,
// so that every push retains and every pop (also the pops of an aborted parse) releases.

#include "scriptvalues/ParseStackElement.h"

#include <utility>

class ParseElementRef {
public:
    ParseElementRef() = default;
    explicit ParseElementRef(ParseStackElement* element) : element_(element)
    {
        if (element_)
            element_->Retain();
    }
    ParseElementRef(const ParseElementRef& other) : ParseElementRef(other.element_) {}
    ParseElementRef(ParseElementRef&& other) noexcept : element_(std::exchange(other.element_, nullptr)) {}
    ParseElementRef& operator=(ParseElementRef other) noexcept
    {
        std::swap(element_, other.element_);
        return *this;
    }
    ~ParseElementRef()
    {
        // The count is at least 1 here (this reference retained it), so release never throws.
        if (element_)
            element_->Release();
    }

    ParseStackElement* Get() const { return element_; }
    explicit operator bool() const { return element_ != nullptr; }

private:
    ParseStackElement* element_ = nullptr;
};
