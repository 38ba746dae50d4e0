#pragma once
// The client side's exception: a failure status with the error record that came with it.

#include "host/com/ErrorInfo.h"

class _com_error {
public:
    // Takes over one reference of `record` (or adds one when `addRef` is true).
    explicit _com_error(HRESULT hr, IErrorInfo* record = nullptr, bool addRef = false);
    _com_error(const _com_error& other);
    _com_error& operator=(const _com_error& other);
    ~_com_error();

    HRESULT Error() const { return hr_; }
    // The record (no reference added), or null.
    IErrorInfo* ErrorInfo() const { return record_; }

private:
    HRESULT hr_;
    IErrorInfo* record_;
};

// Throws _com_error(hr) without a record.
[[noreturn]] void _com_issue_error(HRESULT hr);
// Throws _com_error(hr) with the calling thread's current error record (taken and
// cleared), the record that the failing call of `object` on interface `iid` left.
[[noreturn]] void _com_issue_errorex(HRESULT hr, IUnknown* object, REFIID iid);
