#include "host/com/ComError.h"

#include "host/com/CodePage.h"
#include "host/com/ComMemory.h"

#include <cstdio>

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

std::string _com_error::ErrorMessage() const
{
    const std::u16string description = Description();
    if (!description.empty())
        return WideToAnsi(description);
    struct Known {
        HRESULT hr;
        const char* text;
    };
    static constexpr Known known[] = {
        {S_OK, "No error"},
        {E_FAIL, "Unspecified error"},
        {E_POINTER, "Invalid pointer"},
        {E_NOINTERFACE, "No such interface supported"},
        {E_OUTOFMEMORY, "Not enough memory"},
        {E_INVALIDARG, "The parameter is incorrect"},
        {CLASS_E_NOAGGREGATION, "Class does not support aggregation"},
        {CLASS_E_CLASSNOTAVAILABLE, "Class not available"},
        {REGDB_E_CLASSNOTREG, "Class not registered"},
        {CO_E_NOTINITIALIZED, "The component run time is not initialised"},
        {CO_E_DLLNOTFOUND, "The component library could not be loaded"},
        {DISP_E_EXCEPTION, "Exception occurred"},
    };
    for (const Known& k : known)
        if (k.hr == hr_)
            return k.text;
    char text[40];
    std::snprintf(text, sizeof text, "Unknown error 0x%08X", static_cast<unsigned>(hr_));
    return text;
}

void _com_issue_error(HRESULT hr) { throw _com_error(hr); }

void _com_issue_errorex(HRESULT hr, IUnknown*, REFIID)
{
    IErrorInfo* record = nullptr;
    GetErrorInfo(0, &record);
    throw _com_error(hr, record);
}
