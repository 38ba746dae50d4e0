#pragma once
// The root of the form library's classes, its event type and the modal results.

#include <functional>

class TObject {
public:
    TObject() = default;
    virtual ~TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
};

// An event: the handler gets the object that raised it.
using TNotifyEvent = std::function<void(TObject* sender)>;

// The result of a modal display (TForm::ShowModal) and of a button that ends one.
using TModalResult = int;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = 1;
constexpr TModalResult mrCancel = 2;
