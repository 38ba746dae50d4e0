#include "host/com/ComError.h"

#include "host/com/ComMemory.h"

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

namespace {

std::u16string TakeText(BSTR text)
{
    std::u16string copy(text ? text : u"", SysStringLen(text));
    SysFreeString(text);
    return copy;
}

} // namespace

std::u16string _com_error::Description() const
{
    BSTR text = nullptr;
    if (!record_ || FAILED(record_->GetDescription(&text)))
        return {};
    return TakeText(text);
}

std::u16string _com_error::Source() const
{
    BSTR text = nullptr;
    if (!record_ || FAILED(record_->GetSource(&text)))
        return {};
    return TakeText(text);
}

GUID _com_error::Guid() const
{
    GUID guid;
    if (record_)
        record_->GetGUID(&guid);
    return guid;
}

void _com_issue_error(HRESULT hr) { throw _com_error(hr); }

void _com_issue_errorex(HRESULT hr, IUnknown*, REFIID)
{
    IErrorInfo* record = nullptr;
    GetErrorInfo(0, &record);
    throw _com_error(hr, record);
}
