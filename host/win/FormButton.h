#pragma once
// TButton: a push button of a form. A click by the user first hands the button's
// ModalResult (when not mrNone) to its form, which ends the form's modal display with it,
// then runs OnClick. The button is never the keyboard's default or cancel button.

#include "host/win/FormControl.h"

class TButton : public TControl {
public:
    using TControl::TControl;

    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult result) { modalResult_ = result; }
    TNotifyEvent OnClick;

    bool ReadProperty(const std::string& name, const FormValue& value) override;
    void Notify(WORD code) override;
    // What a click does.
    void Click();

protected:
    const char* WindowClassName() const override { return "Button"; }
    DWORD WindowStyle() const override;

private:
    TModalResult modalResult_ = mrNone;
};
