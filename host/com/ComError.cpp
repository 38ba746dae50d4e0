/*
 * Manages the one reference held on the error record: construction adds one only when asked,
 * copying adds one, assignment trades references and destruction releases.
 */
#include "host/com/ComError.h"

_com_error::_com_error(HRESULT hr, IErrorInfo* record, bool addRef) : hr_(hr), record_(record)
{
    if (record_ && addRef)
        record_->AddRef();
}

_com_error::_com_error(const _com_error& other) : hr_(other.hr_), record_(other.record_)
{
    if (record_)
        record_->AddRef();
}

// Adding the new reference before releasing the old one keeps self-assignment from freeing the
// record it is about to keep.
_com_error& _com_error::operator=(const _com_error& other)
{
    if (other.record_)
        other.record_->AddRef();
    if (record_)
        record_->Release();
    hr_ = other.hr_;
    record_ = other.record_;
    return *this;
}

_com_error::~_com_error()
{
    if (record_)
        record_->Release();
}

void _com_issue_error(HRESULT hr) { throw _com_error(hr); }

void _com_issue_errorex(HRESULT hr, IUnknown*, REFIID)
{
    IErrorInfo* record = nullptr;
    GetErrorInfo(0, &record);
    throw _com_error(hr, record);
}
