#pragma once
// The base of every value that a grammar action builds and the parse stack carries.
// A Phrase has exactly one owner at a time: a stack element, an owning list, or the object
// that took it. Deleting through a Phrase pointer destroys the whole object.

class Phrase {
public:
    Phrase() = default;
    Phrase(const Phrase&) = delete;
    Phrase& operator=(const Phrase&) = delete;
    virtual ~Phrase() = default;
};
