#pragma once
// The form library's exceptions. Every one carries a readable message (Message(), also
// what()); callers that report failures read it from there.
//
//   Exception          the root of the family
//   EListError         an index outside the items of a list (combo box, list box)
//   EReadError         a form description that cannot be read or does not fit its form
//   EResNotFound       a form resource that the module does not carry
//   EInvalidOperation  an operation that the form's state does not allow

#include <stdexcept>
#include <string>

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    std::string Message() const { return what(); }
};

class EListError : public Exception {
public:
    using Exception::Exception;
    // "List index out of bounds (<index>)".
    static EListError OutOfBounds(int index);
};

class EReadError : public Exception {
public:
    using Exception::Exception;
    // "Invalid property value of <property>: <why>".
    static EReadError InvalidPropertyValue(const std::string& property, const std::string& why);
};

class EResNotFound : public Exception {
public:
    using Exception::Exception;
};

class EInvalidOperation : public Exception {
public:
    using Exception::Exception;
};
