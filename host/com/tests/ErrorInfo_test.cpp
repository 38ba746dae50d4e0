/*
 * Tests the per-thread error record and the apartment count. A record set with SetErrorInfo can be
 * taken once by GetErrorInfo, which then clears it. Each thread keeps its own record. A _com_error
 * holds a record, keeps it across a copy, and gives its texts through the helpers of
 * ErrorRecordTexts.h. Without a record, ErrorInfo() is null. CoInitialize and CoInitializeEx count
 * per thread and refuse the other model while counted.
 */
#include "ErrorRecordTexts.h"

#include "host/com/Apartment.h"
#include "host/com/ComError.h"
#include "host/com/ComMemory.h"
#include "host/com/ErrorInfo.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// Builds a record whose description is `description` and whose source is "Kit.Source", and returns
// it with one reference that the caller releases. The creator is released once the IErrorInfo view
// holds the object.
IErrorInfo* MakeRecord(const char16_t* description)
{
    ICreateErrorInfo* create = nullptr;
    EXPECT_EQ(CreateErrorInfo(&create), S_OK);
    create->SetDescription(description);
    create->SetSource(u"Kit.Source");
    IErrorInfo* record = nullptr;
    EXPECT_EQ(create->QueryInterface(IID_IErrorInfo, reinterpret_cast<void**>(&record)), S_OK);
    create->Release();
    return record;
}

TEST(ErrorInfo, GetTakesTheRecordAndClearsIt)
{
    IErrorInfo* record = MakeRecord(u"broken");
    EXPECT_EQ(SetErrorInfo(0, record), S_OK);
    record->Release(); // the thread holds its own reference
    IErrorInfo* taken = nullptr;
    ASSERT_EQ(GetErrorInfo(0, &taken), S_OK);
    BSTR text = nullptr;
    ASSERT_EQ(taken->GetDescription(&text), S_OK);
    EXPECT_EQ(std::u16string(text), u"broken");
    SysFreeString(text);
    // The second take finds this thread's record already cleared, so it answers S_FALSE and writes
    // null into the out pointer.
    EXPECT_EQ(GetErrorInfo(0, &record), S_FALSE);
    EXPECT_EQ(record, nullptr);
    // A count of 0 shows that GetErrorInfo handed its reference to the caller: the thread kept
    // none after the first take.
    EXPECT_EQ(taken->Release(), 0u);
}

TEST(ErrorInfo, EachThreadHasItsOwnRecord)
{
    IErrorInfo* record = MakeRecord(u"here");
    SetErrorInfo(0, record);
    record->Release();
    // The new thread starts without a record even though the main thread has one, and the record
    // it sets stays with that thread only.
    std::thread([] {
        IErrorInfo* other = nullptr;
        EXPECT_EQ(GetErrorInfo(0, &other), S_FALSE);
        IErrorInfo* left = MakeRecord(u"left behind"); // released when the thread ends
        SetErrorInfo(0, left);
        left->Release();
    }).join();
    IErrorInfo* taken = nullptr;
    ASSERT_EQ(GetErrorInfo(0, &taken), S_OK);
    _com_error error(DISP_E_EXCEPTION, taken); // takes the reference
    EXPECT_EQ(DescriptionOf(error), u"here");
    EXPECT_EQ(SourceOf(error), u"Kit.Source");
    const _com_error copy = error;
    EXPECT_EQ(DescriptionOf(copy), u"here");
    // Clears this thread's record so that no later test finds one.
    SetErrorInfo(0, nullptr);
}

TEST(ComError, StatusesWithoutRecord)
{
    EXPECT_EQ(_com_error(E_FAIL).ErrorInfo(), nullptr);
    try {
        _com_issue_error(E_OUTOFMEMORY);
    } catch (const _com_error& error) {
        EXPECT_EQ(error.Error(), E_OUTOFMEMORY);
        EXPECT_EQ(error.ErrorInfo(), nullptr);
    }
}

// The first multithreaded call gives S_OK. The single-threaded request then gives
// RPC_E_CHANGED_MODE and is not counted. The second multithreaded call gives S_FALSE. So it takes
// two CoUninitialize calls before IsComInitialized turns false, and after that the single-threaded
// model is accepted again.
TEST(Apartment, CountsAndRefusesTheOtherModel)
{
    std::thread([] {
        EXPECT_FALSE(IsComInitialized());
        EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
        EXPECT_EQ(CoInitialize(nullptr), RPC_E_CHANGED_MODE);
        EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_FALSE);
        CoUninitialize();
        EXPECT_TRUE(IsComInitialized());
        CoUninitialize();
        EXPECT_FALSE(IsComInitialized());
        CoUninitialize(); // one too many is ignored
        EXPECT_EQ(CoInitialize(nullptr), S_OK);
        CoUninitialize();
    }).join();
}

} // namespace
