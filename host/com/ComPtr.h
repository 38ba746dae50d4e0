#pragma once
// Client smart pointers: own one reference of an interface, create objects by class id, and
// turn failure statuses into _com_error exceptions. A success status (S_OK,
// S_FALSE) never throws.
//
//   _COM_SMARTPTR_TYPEDEF(IMultiSelectionBox, IID_IMultiSelectionBox);  // IMultiSelectionBoxPtr
//   IMultiSelectionBoxPtr box(CLSID_MultiSelectionBox);                  // throws on failure
//   if (box.Call(&IMultiSelectionBox::ShowModal, hwnd) == S_FALSE) ...   // throws on failure

#include "host/com/Activation.h"
#include "host/com/CodePage.h"
#include "host/com/ComError.h"

#include <cstddef>
#include <utility>

template <class Interface, const IID* Iid>
class _com_ptr_t {
public:
    _com_ptr_t() = default;
    _com_ptr_t(std::nullptr_t) {}
    // Takes `object`, adding a reference unless `addRef` is false.
    explicit _com_ptr_t(Interface* object, bool addRef = true) : object_(object)
    {
        if (object_ && addRef)
            object_->AddRef();
    }
    // Creates an object; throws _com_error when that fails.
    explicit _com_ptr_t(REFCLSID clsid, IUnknown* outer = nullptr, DWORD context = CLSCTX_ALL)
    {
        const HRESULT hr = CreateInstance(clsid, outer, context);
        if (FAILED(hr))
            _com_issue_error(hr);
    }
    _com_ptr_t(const _com_ptr_t& other) : _com_ptr_t(other.object_) {}
    _com_ptr_t(_com_ptr_t&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    _com_ptr_t& operator=(_com_ptr_t other) noexcept
    {
        std::swap(object_, other.object_);
        return *this;
    }
    ~_com_ptr_t() { Release(); }

    // Creates an object of `clsid` and keeps its `Interface`; returns the status.
    HRESULT CreateInstance(REFCLSID clsid, IUnknown* outer = nullptr, DWORD context = CLSCTX_ALL)
    {
        Release();
        return CoCreateInstance(clsid, outer, context, *Iid, reinterpret_cast<void**>(&object_));
    }

    // Calls `method` and returns its status; a failure throws _com_error with the error
    // record the call left. The thread's record is cleared first, so that an older one is
    // never reported for this call.
    template <class... Params, class... Args>
    HRESULT Call(HRESULT (Interface::*method)(Params...), Args&&... args) const
    {
        Interface* object = operator->();
        SetErrorInfo(0, nullptr);
        const HRESULT hr = (object->*method)(std::forward<Args>(args)...);
        if (FAILED(hr))
            _com_issue_errorex(hr, object, *Iid);
        return hr;
    }

    // The interface; throws _com_error(E_POINTER) when empty.
    Interface* operator->() const
    {
        if (!object_)
            _com_issue_error(E_POINTER);
        return object_;
    }
    Interface* GetInterfacePtr() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }
    // For out arguments: releases what is held and gives the slot.
    Interface** operator&()
    {
        Release();
        return &object_;
    }
    void Release()
    {
        if (object_)
            std::exchange(object_, nullptr)->Release();
    }
    Interface* Detach() { return std::exchange(object_, nullptr); }

private:
    Interface* object_ = nullptr;
};

#define _COM_SMARTPTR_TYPEDEF(Interface, iid) using Interface##Ptr = _com_ptr_t<Interface, &(iid)>
