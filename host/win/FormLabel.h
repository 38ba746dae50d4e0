#pragma once
// TLabel: a text on the form (a static window). Its text can sit at the top (tlTop), in
// the middle (tlCenter) or at the bottom (tlBottom) of its height. The label keeps the
// bounds it is given: automatic sizing (AutoSize = True) is refused when the form is read.

#include "host/win/FormControl.h"

class TLabel : public TControl {
public:
    enum class TTextLayout { tlTop, tlCenter, tlBottom };
    using TControl::TControl;

    TTextLayout Layout() const { return layout_; }
    bool ReadProperty(const std::string& name, const FormValue& value) override;

protected:
    const char* WindowClassName() const override { return "Static"; }
    DWORD WindowStyle() const override;

private:
    TTextLayout layout_ = TTextLayout::tlTop;
};
