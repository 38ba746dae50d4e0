#include "host/win/FormLabel.h"
#include "host/win/FormDescription.h"

#include "host/win/FormException.h"
#include "host/win/WinStyles.h"

bool TLabel::ReadProperty(const std::string& name, const FormValue& value)
{
    if (name == "AutoSize") {
        if (ReadBoolean(name, value))
            throw EReadError(Name() + ": a label of automatic size is not supported");
        return true;
    }
    if (name == "Layout") {
        const std::string layout = ReadIdentifier(name, value);
        if (layout == "tlTop")
            layout_ = TTextLayout::tlTop;
        else if (layout == "tlCenter")
            layout_ = TTextLayout::tlCenter;
        else if (layout == "tlBottom")
            layout_ = TTextLayout::tlBottom;
        else
            throw EReadError::InvalidPropertyValue(Name() + ".Layout", layout);
        return true;
    }
    return TControl::ReadProperty(name, value);
}

DWORD TLabel::WindowStyle() const
{
    // A static centres vertically with SS_CENTERIMAGE; the bottom layout has no style of
    // its own and is kept in the property.
    return SS_LEFT | SS_NOPREFIX | (layout_ == TTextLayout::tlCenter ? SS_CENTERIMAGE : 0);
}
