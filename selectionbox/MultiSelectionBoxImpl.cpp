/*
 * Implements the component object. CreateInstance builds it together with its dialog, and
 * InnerUnknown keeps its reference count and answers QueryInterface. The object's own IUnknown
 * methods forward to controlling_, which is the outer object when the object is aggregated and
 * InnerUnknown otherwise. Each interface method checks its pointers first, then runs its body
 * through Run, which turns any exception into a status. Each object holds the module lock from
 * construction to destruction.
 */
#include "selectionbox/MultiSelectionBoxImpl.h"

#include "selectionbox/VantrixModule.h"

#include "host/com/CodePage.h"
#include "host/com/ComMemory.h"
#include "host/com/ErrorInfo.h"
#include "host/com/ProgId.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <new>
#include <new>
#include <string>

namespace {

// Sets the thread's error record for a failure of the interface's method.
void SetErrorRecord(const char* message)
{
    // Each step after creation is optional: a ProgID that cannot be found leaves the source unset,
    // and a failed QueryInterface leaves the thread's record unchanged.
    ICreateErrorInfo* create = nullptr;
    if (FAILED(CreateErrorInfo(&create)))
        return;
    create->SetGUID(IID_IMultiSelectionBox);
    LPOLESTR progId = nullptr;
    if (SUCCEEDED(ProgIDFromCLSID(CLSID_MultiSelectionBox, &progId)))
        create->SetSource(progId);
    // progId is freed on both paths, and CoTaskMemFree does nothing with null.
    CoTaskMemFree(progId);
    create->SetDescription(AnsiToWide(message ? message : "").c_str());
    IErrorInfo* record = nullptr;
    if (SUCCEEDED(create->QueryInterface(IID_IErrorInfo, reinterpret_cast<void**>(&record)))) {
        SetErrorInfo(0, record);
        record->Release();
    }
    create->Release();
}

// The exception that is being handled, as an error record.
HRESULT ReportCurrentException()
{
    try {
        // This rethrows the exception in flight, so the function may be called only from inside a
        // catch handler.
        throw;
    } catch (const std::bad_alloc&) {
        // Out of memory returns E_OUTOFMEMORY and sets no error record.
        return E_OUTOFMEMORY;
    } catch (const std::exception& error) {
        SetErrorRecord(error.what());
    } catch (...) {
        SetErrorRecord("");
    }
    return DISP_E_EXCEPTION;
}

// Copies `text` into a caller's buffer of MultiSelectionBoxItemSize bytes, cut to fit.
void CopyToBuffer(const std::string& text, char* buffer)
{
    // A 300-byte text copies 255 bytes and puts the NUL at index 255; a shorter text is copied
    // whole.
    const std::size_t length = std::min(text.size(), MultiSelectionBoxItemSize - 1);
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
}

} // namespace

HRESULT TMultiSelectionBoxImpl::CreateInstance(IUnknown* outer, REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    // An aggregated object must hand out its inner IUnknown first, so no other interface may be
    // asked for here.
    if (outer && iid != IID_IUnknown)
        return CLASS_E_NOAGGREGATION;
    TMultiSelectionBoxImpl* created = nullptr;
    try {
        created = new TMultiSelectionBoxImpl(outer);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        // Here the status is E_FAIL, not DISP_E_EXCEPTION, although the record is still set.
        ReportCurrentException();
        return E_FAIL;
    }
    // The inner IUnknown answers for the new object in both cases.
    created->inner_.AddRef();
    const HRESULT hr = created->inner_.QueryInterface(iid, object);
    created->inner_.Release();
    return hr;
}

TMultiSelectionBoxImpl::TMultiSelectionBoxImpl(IUnknown* outer)
    : inner_(*this), controlling_(outer ? outer : &inner_), ItemsForm(std::make_unique<TSelectItemsFrm>())
{
    // While any object lives, the lock count is above zero and DllCanUnloadNow answers S_FALSE.
    VantrixModule().Lock();
}

TMultiSelectionBoxImpl::~TMultiSelectionBoxImpl()
{
    // The dialog is destroyed before the module is unlocked.
    ItemsForm.reset();
    VantrixModule().Unlock();
}

HRESULT TMultiSelectionBoxImpl::InnerUnknown::QueryInterface(REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    if (iid == IID_IUnknown) {
        *object = static_cast<IUnknown*>(this);
    } else if (iid == IID_IMultiSelectionBox) {
        *object = static_cast<IMultiSelectionBox*>(&object_);
    } else {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // For IMultiSelectionBox, this AddRef goes through controlling_, so an aggregated object's
    // reference is counted on the outer object.
    static_cast<IUnknown*>(*object)->AddRef();
    return S_OK;
}

ULONG TMultiSelectionBoxImpl::InnerUnknown::AddRef() { return ++object_.references_; }

ULONG TMultiSelectionBoxImpl::InnerUnknown::Release()
{
    const ULONG left = --object_.references_;
    // The delete also destroys this InnerUnknown; only the local `left` is used afterwards.
    if (left == 0)
        delete &object_;
    return left;
}

HRESULT TMultiSelectionBoxImpl::QueryInterface(REFIID iid, void** object)
{
    return controlling_->QueryInterface(iid, object);
}

ULONG TMultiSelectionBoxImpl::AddRef() { return controlling_->AddRef(); }

ULONG TMultiSelectionBoxImpl::Release() { return controlling_->Release(); }

template <class Body> HRESULT TMultiSelectionBoxImpl::Run(Body body)
{
    try {
        return body();
    } catch (...) {
        return ReportCurrentException();
    }
}

HRESULT TMultiSelectionBoxImpl::SetText(TControl* control, const char* text)
{
    return Run([&] {
        control->SetCaption(text ? text : "");
        return S_OK;
    });
}

HRESULT TMultiSelectionBoxImpl::SetHeading(const char* heading) { return SetText(ItemsForm->HeadingLabel, heading); }

HRESULT TMultiSelectionBoxImpl::SetMainTitle(const char* mainTitle)
{
    return SetText(ItemsForm->MainTitleLabel, mainTitle);
}

HRESULT TMultiSelectionBoxImpl::SetMinorTitle(const char* minorTitle)
{
    return SetText(ItemsForm->MinorTitleLabel, minorTitle);
}

HRESULT TMultiSelectionBoxImpl::SetSelTitle(const char* selTitle) { return SetText(ItemsForm->SelTitleLabel, selTitle); }

HRESULT TMultiSelectionBoxImpl::SetCaption(const char* caption)
{
    return Run([&] {
        ItemsForm->SetCaption(caption ? caption : "");
        return S_OK;
    });
}

HRESULT TMultiSelectionBoxImpl::SetOKBtnText(const char* btnText) { return SetText(ItemsForm->OKBtn, btnText); }

HRESULT TMultiSelectionBoxImpl::SetCancelBtnText(const char* btnText)
{
    return SetText(ItemsForm->CancelBtn, btnText);
}

HRESULT TMultiSelectionBoxImpl::AddItem(const char* mainItem, const char* minorItem, LONG selected)
{
    // Null pointers are rejected before Run, so they set no error record.
    if (!mainItem || !minorItem)
        return E_POINTER;
    return Run([&] {
        ItemsForm->AddItem(mainItem, minorItem, selected);
        return S_OK;
    });
}

HRESULT TMultiSelectionBoxImpl::ShowModal(ULONG hWnd)
{
    return Run([&] {
        if (hWnd != 0)
            ItemsForm->SetParentWindow(reinterpret_cast<HWND>(static_cast<std::uintptr_t>(hWnd)));
        return ItemsForm->ShowModal() == mrOk ? S_OK : S_FALSE;
    });
}

HRESULT TMultiSelectionBoxImpl::GetItemCnt(LONG* itemCnt)
{
    if (!itemCnt)
        return E_POINTER;
    return Run([&] {
        *itemCnt = ItemsForm->SelectedRowCount();
        return S_OK;
    });
}

HRESULT TMultiSelectionBoxImpl::GetItem(char* item, char* ParentItem, LONG index)
{
    if (!item || !ParentItem)
        return E_POINTER;
    return Run([&] {
        std::string text;
        std::string mainItem;
        ItemsForm->GetSelectedRow(index, text, mainItem);
        CopyToBuffer(text, item);
        CopyToBuffer(mainItem, ParentItem);
        return S_OK;
    });
}
