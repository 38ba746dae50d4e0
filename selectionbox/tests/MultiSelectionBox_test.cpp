// The component through its interface, created by class id after regsvr registered it:
// the calls in the order Zul makes them with a user who moves items, Cancel, long items,
// the error-record path, aggregation and the library's lock count.

#include "VantrixTest.h"

#include "selectionbox/IMultiSelectionBox.h"

#include "host/com/Activation.h"
#include "host/com/ComMemory.h"
#include "host/com/ComPtr.h"
#include "host/com/ErrorInfo.h"
#include "host/win/StepAnswerer.h"
#include "host/win/UserAnswerer.h"
#include "host/win/WindowApi.h"
#include "host/win/Wnd.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// The library's exports, called directly to check its lock count and its class factory.
extern "C" HRESULT DllCanUnloadNow();
extern "C" HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void** object);

namespace {

// Defines IMultiSelectionBoxPtr, whose Call turns a failing HRESULT into a _com_error, as the
// index test shows.
_COM_SMARTPTR_TYPEDEF(IMultiSelectionBox, IID_IMultiSelectionBox);

using Rows = std::vector<std::pair<std::string, std::string>>; // (item, main item)

// An answerer that runs one function per step of the modal loop.
class CallbackAnswerer : public UserAnswerer {
public:
    explicit CallbackAnswerer(std::function<bool(HWND)> step) : step_(std::move(step)) {}
    // Message boxes get no answer from this answerer; only modal steps run the function.
    std::optional<int> AnswerMessageBox(const MessageBoxRecord&) override { return std::nullopt; }
    // The function's result becomes the step's result; the tests' function always returns true
    // after posting WM_CLOSE.
    bool PlayStep(HWND modal) override { return step_(modal); }

private:
    std::function<bool(HWND)> step_;
};

class MultiSelectionBoxTest : public VantrixTest {
protected:
    void SetUp() override
    {
        VantrixTest::SetUp();
        // Registration must succeed before any test creates the component by its class id.
        ASSERT_EQ(Regsvr(""), 0);
    }

    // What Zul does before showing the dialog for Save Selected Settings.
    static void FillAsZul(const IMultiSelectionBoxPtr& box, const Rows& settings)
    {
        // Sets every text the dialog shows except the Cancel button's, then adds all settings
        // unselected, so the dialog opens with nothing on the right.
        box.Call(&IMultiSelectionBox::SetCaption, "Save Selected Settings");
        box.Call(&IMultiSelectionBox::SetHeading, "Select Items to Save Settings For");
        box.Call(&IMultiSelectionBox::SetMainTitle, "Pages:");
        box.Call(&IMultiSelectionBox::SetMinorTitle, "Items:");
        box.Call(&IMultiSelectionBox::SetOKBtnText, "Save");
        box.Call(&IMultiSelectionBox::SetSelTitle, "Selected Items:");
        for (const auto& [page, setting] : settings)
            box.Call(&IMultiSelectionBox::AddItem, page.c_str(), setting.c_str(), 0);
    }
    // What Zul does after OK: asks the count on every pass, reads into 256-byte buffers.
    static Rows ReadAsZul(const IMultiSelectionBoxPtr& box)
    {
        Rows rows;
        // The loop ends on the first pass whose index reaches the count asked for on that pass.
        for (LONG i = 0;; ++i) {
            LONG count = 0;
            box.Call(&IMultiSelectionBox::GetItemCnt, &count);
            if (i >= count)
                break;
            // Fixed 256-byte buffers: GetItem cuts longer texts to 255 characters plus the
            // terminating zero.
            char item[256];
            char parent[256];
            box.Call(&IMultiSelectionBox::GetItem, item, parent, i);
            rows.emplace_back(item, parent);
        }
        return rows;
    }
    static const Rows& Settings()
    {
        // Three main items: Display with three settings, Panel with two and Clock with one.
        static const Rows settings = {{"Display", "Mode"}, {"Display", "Refresh"}, {"Display", "Depth"},
                                      {"Panel", "Width"},  {"Panel", "Height"},    {"Clock", "Core"}};
        return settings;
    }
};

TEST_F(MultiSelectionBoxTest, OneSelectionAsZulMakesIt)
{
    IMultiSelectionBoxPtr box(CLSID_MultiSelectionBox);
    FillAsZul(box, Settings());
    // Traced: > sends Refresh right. >> sends Width and Height. << returns all three, puts Refresh
    // at the end of Display's list (Mode, Depth, Refresh) and leaves << disabled. Then Height,
    // Refresh and Mode go right, Refresh and Height come back, and Core goes right, so Mode and
    // Core remain when Save is clicked.
    StepAnswerer user(R"(
        dialog "Save Selected Settings"
        find caption "Select Items to Save Settings For"
        find caption "Pages:"
        find caption "Items:"
        find caption "Selected Items:"
        find class ListBox 1       # the left list: Display's items
        pick "Refresh"
        find caption ">"
        click
        find class ComboBox
        pick "Panel"
        find caption ">>"
        click
        find caption "<<"
        click
        expect disabled
        find class ListBox 1       # Panel's items again
        pick "Height"
        dblclick
        find class ComboBox
        pick "Display"
        find class ListBox 1       # Mode, Depth, Refresh
        pick "Refresh"
        find caption ">"
        click
        find class ListBox 1
        pick "Mode"
        dblclick
        find class ListBox 2       # Height, Refresh, Mode
        pick "Refresh"
        find caption "<"
        click
        find class ListBox 2
        pick "Height"
        dblclick
        find class ComboBox
        pick "Clock"
        find class ListBox 1
        pick "Core"
        dblclick
        find caption "Save"
        click
    )");
    {
        ScopedUserAnswerer answering(user);
        EXPECT_EQ(box.Call(&IMultiSelectionBox::ShowModal, 0), S_OK);
    }
    // The message, and so front(), is evaluated only when the check fails, that is, when the list
    // is not empty.
    EXPECT_TRUE(user.Failures().empty()) << user.Failures().front();
    // Every scripted step must have been played.
    EXPECT_EQ(user.Remaining(), 0u);
    EXPECT_EQ(ReadAsZul(box), (Rows{{"Mode", "Display"}, {"Core", "Clock"}}));
}

TEST_F(MultiSelectionBoxTest, CancelAnswersSFalseAndKeepsTheUsersMoves)
{
    IMultiSelectionBoxPtr box(CLSID_MultiSelectionBox);
    FillAsZul(box, Settings());
    StepAnswerer user(R"(
        find class ListBox 1
        pick "Depth"
        dblclick
        find caption "Cancel"
        click
    )");
    {
        ScopedUserAnswerer answering(user);
        // Cancel ends the modal loop with S_FALSE rather than S_OK.
        EXPECT_EQ(box.Call(&IMultiSelectionBox::ShowModal, 0), S_FALSE);
    }
    EXPECT_TRUE(user.Failures().empty());
    // The move made before Cancel is still in the selected list.
    EXPECT_EQ(ReadAsZul(box), (Rows{{"Depth", "Display"}}));

    // Closing the window, and a modal loop with nobody to answer it, are Cancel too.
    StepAnswerer closing("end cancel");
    {
        ScopedUserAnswerer answering(closing);
        // The scripted end closes the window, which also gives S_FALSE.
        EXPECT_EQ(box.Call(&IMultiSelectionBox::ShowModal, 0), S_FALSE);
    }
    // With no answerer in scope, nobody plays the modal loop; the dialog reports this on stderr
    // under its caption and returns as if cancelled.
    testing::internal::CaptureStderr();
    EXPECT_EQ(box.Call(&IMultiSelectionBox::ShowModal, 0), S_FALSE);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("[Save Selected Settings] no user"), std::string::npos);
}

TEST_F(MultiSelectionBoxTest, TheDialogKeepsItsStateAcrossDisplaysAndTheParentStays)
{
    IMultiSelectionBoxPtr box(CLSID_MultiSelectionBox);
    // Added as selected, Mode goes straight to the right list, while Depth waits on the left.
    box.Call(&IMultiSelectionBox::AddItem, "Display", "Mode", 1);
    box.Call(&IMultiSelectionBox::AddItem, "Display", "Depth", 0);
    LONG count = -1;
    box.Call(&IMultiSelectionBox::GetItemCnt, &count);
    EXPECT_EQ(count, 1) << "items added as selected count before any display";

    CWnd main;
    ASSERT_TRUE(main.Create(nullptr, "Zul", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 640, 480}, nullptr, 0));
    std::vector<std::pair<HWND, bool>> seen; // owner and whether the owner was enabled
    // Records each showing's owner and whether that owner was enabled, then closes the dialog, so
    // each ShowModal returns S_FALSE.
    CallbackAnswerer user([&](HWND modal) {
        HWND owner = GetWindow(modal, GW_OWNER);
        seen.emplace_back(owner, owner && IsWindowEnabled(owner));
        PostMessage(modal, WM_CLOSE, 0, 0);
        return true;
    });
    ScopedUserAnswerer answering(user);
    // The window handle is passed as the interface's unsigned long.
    const auto handle = static_cast<ULONG>(reinterpret_cast<std::uintptr_t>(main.m_hWnd));
    EXPECT_EQ(box.Call(&IMultiSelectionBox::ShowModal, 0), S_FALSE);
    EXPECT_EQ(box.Call(&IMultiSelectionBox::ShowModal, handle), S_FALSE);
    EXPECT_EQ(box.Call(&IMultiSelectionBox::ShowModal, 0), S_FALSE);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].first, nullptr) << "no parent at first";
    EXPECT_EQ(seen[1].first, main.m_hWnd);
    EXPECT_FALSE(seen[1].second) << "the parent is disabled while the dialog runs";
    EXPECT_EQ(seen[2].first, main.m_hWnd) << "a later 0 keeps the parent";
    // Once the modal loop is over, the parent is enabled again.
    EXPECT_TRUE(main.IsWindowEnabled());
    box.Call(&IMultiSelectionBox::GetItemCnt, &count);
    // Three displays still leave the single selected row.
    EXPECT_EQ(count, 1);

    // The parent's end does not take the dialog with it.
    main.DestroyWindow();
    // The remembered handle now names no window, so the dialog is shown without an owner.
    EXPECT_EQ(box.Call(&IMultiSelectionBox::ShowModal, handle), S_FALSE);
    EXPECT_EQ(seen.back().first, nullptr);
}

TEST_F(MultiSelectionBoxTest, GetItemCutsALongItemToTheBufferAndChecksItsPointers)
{
    IMultiSelectionBoxPtr box(CLSID_MultiSelectionBox);
    const std::string longItem(300, 'w');
    // A 300-character text is used once as a minor item and once as a main item, both selected, so
    // rows 0 and 1 test the item buffer and the parent buffer.
    box.Call(&IMultiSelectionBox::AddItem, "Page", longItem.c_str(), 1);
    box.Call(&IMultiSelectionBox::AddItem, longItem.c_str(), "short", 1);
    char item[256];
    char parent[256];
    box.Call(&IMultiSelectionBox::GetItem, item, parent, 0);
    // 255 characters plus the terminator fill the 256-byte buffer.
    EXPECT_EQ(std::string(item), longItem.substr(0, 255));
    EXPECT_STREQ(parent, "Page");
    box.Call(&IMultiSelectionBox::GetItem, item, parent, 1);
    EXPECT_STREQ(item, "short");
    EXPECT_EQ(std::string(parent), longItem.substr(0, 255));

    // The raw interface is used so that failing HRESULTs are returned instead of thrown.
    IMultiSelectionBox* raw = box.GetInterfacePtr();
    EXPECT_EQ(raw->GetItemCnt(nullptr), E_POINTER);
    EXPECT_EQ(raw->GetItem(nullptr, parent, 0), E_POINTER);
    EXPECT_EQ(raw->GetItem(item, nullptr, 0), E_POINTER);
    EXPECT_EQ(raw->AddItem(nullptr, "x", 0), E_POINTER);
    EXPECT_EQ(raw->AddItem("x", nullptr, 0), E_POINTER);
    // Null texts for the setters are empty texts.
    EXPECT_EQ(raw->SetHeading(nullptr), S_OK);
    EXPECT_EQ(raw->SetCaption(nullptr), S_OK);
    EXPECT_EQ(raw->SetCancelBtnText(nullptr), S_OK);
}

TEST_F(MultiSelectionBoxTest, AnIndexOutsideTheRowsFailsWithAnErrorRecord)
{
    IMultiSelectionBoxPtr box(CLSID_MultiSelectionBox);
    box.Call(&IMultiSelectionBox::AddItem, "Display", "Mode", 1);
    // With one row, both the index past the end and a negative index fail.
    for (LONG index : {1, -1}) {
        char item[256] = "unchanged";
        char parent[256] = "unchanged";
        // Clears any earlier error record so that the one read below belongs to this call.
        SetErrorInfo(0, nullptr);
        EXPECT_EQ(box->GetItem(item, parent, index), DISP_E_EXCEPTION);
        // Nothing is written to the buffers on failure.
        EXPECT_STREQ(item, "unchanged");
        EXPECT_STREQ(parent, "unchanged");
        IErrorInfo* record = nullptr;
        ASSERT_EQ(GetErrorInfo(0, &record), S_OK);
        GUID guid;
        record->GetGUID(&guid);
        // The record names the interface, gives the ProgID as its source and puts the bad index in
        // its description.
        EXPECT_EQ(guid, IID_IMultiSelectionBox);
        BSTR source = nullptr;
        BSTR description = nullptr;
        record->GetSource(&source);
        record->GetDescription(&description);
        EXPECT_EQ(std::u16string(source), u"Vantrix.MultiSelectionBox");
        EXPECT_EQ(std::u16string(description), u"List index out of bounds (" + AnsiToWide(std::to_string(index)) + u")");
        SysFreeString(source);
        SysFreeString(description);
        record->Release();
    }
    // A client's smart pointer turns it into a _com_error.
    char item[256];
    char parent[256];
    try {
        // Through Call the same failure is thrown, carrying the error record.
        box.Call(&IMultiSelectionBox::GetItem, item, parent, 5);
        FAIL() << "no _com_error";
    } catch (const _com_error& error) {
        EXPECT_EQ(error.Error(), DISP_E_EXCEPTION);
        ASSERT_NE(error.ErrorInfo(), nullptr);
        BSTR description = nullptr;
        error.ErrorInfo()->GetDescription(&description);
        EXPECT_EQ(std::u16string(description), u"List index out of bounds (5)");
        SysFreeString(description);
    }
}

TEST_F(MultiSelectionBoxTest, TwoObjectsHaveIndependentDialogs)
{
    IMultiSelectionBoxPtr first(CLSID_MultiSelectionBox);
    IMultiSelectionBoxPtr second(CLSID_MultiSelectionBox);
    // Adding to one object leaves the other's count at 0.
    first.Call(&IMultiSelectionBox::AddItem, "A", "one", 1);
    LONG count = -1;
    second.Call(&IMultiSelectionBox::GetItemCnt, &count);
    EXPECT_EQ(count, 0);
    first.Call(&IMultiSelectionBox::GetItemCnt, &count);
    EXPECT_EQ(count, 1);
}

// An outer object that aggregates the box and counts its own references.
class Outer : public IUnknown {
public:
    // Its own IUnknown is answered here; other interfaces are forwarded to the inner object's
    // unknown, the one returned when the inner object was created.
    HRESULT QueryInterface(REFIID iid, void** object) override
    {
        if (iid == IID_IUnknown) {
            *object = this;
            AddRef();
            return S_OK;
        }
        return inner ? inner->QueryInterface(iid, object) : E_NOINTERFACE;
    }
    // The counts only track references; nothing is freed at zero, since the object lives on the
    // stack.
    ULONG AddRef() override { return ++references; }
    ULONG Release() override { return --references; }

    ULONG references = 1;
    IUnknown* inner = nullptr;
};

TEST_F(MultiSelectionBoxTest, TheObjectCanBeAggregatedAndAnswersOnlyItsInterfaces)
{
    Outer outer;
    void* object = nullptr;
    // With an outer object only IID_IUnknown may be requested, so IMultiSelectionBox is refused.
    EXPECT_EQ(CoCreateInstance(CLSID_MultiSelectionBox, &outer, CLSCTX_INPROC_SERVER, IID_IMultiSelectionBox, &object),
              CLASS_E_NOAGGREGATION);
    ASSERT_EQ(CoCreateInstance(CLSID_MultiSelectionBox, &outer, CLSCTX_INPROC_SERVER, IID_IUnknown,
                               reinterpret_cast<void**>(&outer.inner)),
              S_OK);
    IMultiSelectionBox* box = nullptr;
    // Forwarded to the inner object, whose new interface counts its reference on the outer object:
    // 1 plus 1 gives 2.
    ASSERT_EQ(outer.QueryInterface(IID_IMultiSelectionBox, reinterpret_cast<void**>(&box)), S_OK);
    EXPECT_EQ(outer.references, 2u) << "the box's references are the outer object's";
    IUnknown* identity = nullptr;
    ASSERT_EQ(box->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity)), S_OK);
    // The box's own IUnknown query delegates to the outer object, so identity is the outer object.
    EXPECT_EQ(identity, &outer);
    identity->Release();
    EXPECT_EQ(box->AddItem("A", "one", 1), S_OK);
    box->Release();
    EXPECT_EQ(outer.references, 1u);
    // The inner object keeps the library from unloading until its last reference, held in
    // outer.inner, is released.
    EXPECT_EQ(DllCanUnloadNow(), S_FALSE);
    EXPECT_EQ(outer.inner->Release(), 0u);
    EXPECT_EQ(DllCanUnloadNow(), S_OK);

    IMultiSelectionBoxPtr plain(CLSID_MultiSelectionBox);
    const IID IID_ISupportErrorInfo{0xDF0B3D60, 0x548F, 0x101B, {0x8E, 0x65, 0x08, 0x00, 0x2B, 0x2B, 0xC2, 0x5A}};
    for (const IID& iid : {IID_ISupportErrorInfo, IID_IErrorInfo, IID_IClassFactory}) {
        // Starts as a non-null value so that the check below proves the failing call writes null.
        void* other = reinterpret_cast<void*>(1);
        EXPECT_EQ(plain->QueryInterface(iid, &other), E_NOINTERFACE);
        EXPECT_EQ(other, nullptr);
    }
}

TEST_F(MultiSelectionBoxTest, TheLibraryCanUnloadOnlyWithoutObjectsAndLocks)
{
    // With no object and no lock, the library can unload.
    EXPECT_EQ(DllCanUnloadNow(), S_OK);
    IMultiSelectionBoxPtr box(CLSID_MultiSelectionBox);
    EXPECT_EQ(DllCanUnloadNow(), S_FALSE);
    box.Release();
    EXPECT_EQ(DllCanUnloadNow(), S_OK);

    IClassFactory* factory = nullptr;
    ASSERT_EQ(DllGetClassObject(CLSID_MultiSelectionBox, IID_IClassFactory, reinterpret_cast<void**>(&factory)), S_OK);
    EXPECT_EQ(factory->LockServer(TRUE), S_OK);
    EXPECT_EQ(DllCanUnloadNow(), S_FALSE);
    EXPECT_EQ(factory->LockServer(FALSE), S_OK);
    EXPECT_EQ(DllCanUnloadNow(), S_OK);
    // A null output pointer is refused before anything is made.
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_IMultiSelectionBox, nullptr), E_POINTER);
    // An unlock without a lock is ignored: it neither hides a live object nor a later lock.
    IMultiSelectionBoxPtr alive(CLSID_MultiSelectionBox);
    // This unlock has no matching lock and leaves the live object's count in place.
    EXPECT_EQ(factory->LockServer(FALSE), S_OK);
    EXPECT_EQ(DllCanUnloadNow(), S_FALSE);
    alive.Release();
    EXPECT_EQ(DllCanUnloadNow(), S_OK);
    EXPECT_EQ(factory->LockServer(TRUE), S_OK);
    EXPECT_EQ(DllCanUnloadNow(), S_FALSE);
    EXPECT_EQ(factory->LockServer(FALSE), S_OK);
    EXPECT_EQ(DllCanUnloadNow(), S_OK);
    factory->Release();
    void* object = nullptr;
    // An interface id given as the class id is refused, and the output is set to null.
    EXPECT_EQ(DllGetClassObject(IID_IMultiSelectionBox, IID_IClassFactory, &object), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(object, nullptr);
}

} // namespace
