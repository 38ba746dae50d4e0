#pragma once
// TMultiSelectionBoxImpl: the component object of class MultiSelectionBox. It implements
// IMultiSelectionBox over one selection dialog (ItemsForm) that it creates and owns for its
// whole life. It answers QueryInterface for IUnknown and IMultiSelectionBox only, and can
// be aggregated: its IUnknown calls then go to the outer object, and the outer one holds
// the inner IUnknown that it was given at creation.
//
// Every method runs its body as one unit: any exception raised inside it sets the thread's
// error record (interface IID_IMultiSelectionBox, source the class's registered ProgID,
// description the exception's message) and the method returns DISP_E_EXCEPTION; nothing
// crosses the component boundary.
//   MultiSelectionBoxImpl.cpp      the object, its interface and its error path
//   MultiSelectionBoxRegistry.cpp  UpdateRegistry

#include "selectionbox/IMultiSelectionBox.h"
#include "selectionbox/SelItemsFrm.h"

#include <atomic>
#include <memory>

class TMultiSelectionBoxImpl final : public IMultiSelectionBox {
public:
    // A new object asked for `iid` (what the class factory does). With `outer`, only
    // IUnknown may be asked for (CLASS_E_NOAGGREGATION otherwise), and `*object` receives
    // the inner IUnknown. A dialog that cannot be made fails with E_FAIL and an error record.
    static HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** object);
    // Writes (true) or removes (false) the class's registry entries and, on writing,
    // registers the type library. The first failing status, else S_OK.
    static HRESULT UpdateRegistry(bool doRegister);

    HRESULT QueryInterface(REFIID iid, void** object) override;
    ULONG AddRef() override;
    ULONG Release() override;

    HRESULT SetHeading(const char* heading) override;
    HRESULT SetMainTitle(const char* mainTitle) override;
    HRESULT SetMinorTitle(const char* minorTitle) override;
    HRESULT SetSelTitle(const char* selTitle) override;
    HRESULT SetCaption(const char* caption) override;
    HRESULT SetOKBtnText(const char* btnText) override;
    HRESULT SetCancelBtnText(const char* btnText) override;
    HRESULT AddItem(const char* mainItem, const char* minorItem, LONG selected) override;
    HRESULT ShowModal(ULONG hWnd) override;
    HRESULT GetItemCnt(LONG* itemCnt) override;
    HRESULT GetItem(char* item, char* ParentItem, LONG index) override;

private:
    // The object's own IUnknown (the one an outer object holds).
    class InnerUnknown final : public IUnknown {
    public:
        explicit InnerUnknown(TMultiSelectionBoxImpl& object) : object_(object) {}
        HRESULT QueryInterface(REFIID iid, void** object) override;
        ULONG AddRef() override;
        ULONG Release() override;

    private:
        TMultiSelectionBoxImpl& object_;
    };

    explicit TMultiSelectionBoxImpl(IUnknown* outer);
    ~TMultiSelectionBoxImpl();

    template <class Body> HRESULT Run(Body body);
    HRESULT SetText(TControl* control, const char* text);

    InnerUnknown inner_;
    IUnknown* controlling_;
    std::atomic<ULONG> references_{0};
    std::unique_ptr<TSelectItemsFrm> ItemsForm;
};
