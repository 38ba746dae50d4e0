/*
 * Keeps a control's properties in fields while the description is read, then makes its child
 * window from them in CreateHandle. After that, Caption, Enabled and Visible ask the window, and
 * SetCaption and SetEnabled update both the field and the window. ReadProperty handles the
 * properties common to all kinds and returns false for other names, so a derived override tries
 * its own names first and then falls back to it.
 */
#include "host/win/FormControl.h"

#include "host/win/Form.h"
#include "host/win/FormDescription.h"
#include "host/win/FormException.h"
#include "host/win/WinGdi.h"
#include "host/win/WindowApi.h"

#include <vector>

TControl::TControl(TForm& owner, std::string name) : owner_(owner), name_(std::move(name)) {}

TControl::~TControl()
{
    // Only a font this control made in CreateHandle is deleted; the parent font passed in is not
    // owned here.
    if (font_)
        DeleteObject(font_);
}

std::string TControl::Caption() const
{
    if (!IsWindow(window_))
        return caption_;
    // The length plus one leaves room for the terminating null that GetWindowText writes.
    std::vector<char> text(static_cast<std::size_t>(GetWindowTextLength(window_)) + 1, '\0');
    GetWindowText(window_, text.data(), static_cast<int>(text.size()));
    return text.data();
}

void TControl::SetCaption(std::string_view caption)
{
    caption_ = caption;
    if (IsWindow(window_))
        SetWindowText(window_, caption_.c_str());
}

bool TControl::Enabled() const { return IsWindow(window_) ? IsWindowEnabled(window_) != FALSE : enabled_; }

void TControl::SetEnabled(bool enabled)
{
    enabled_ = enabled;
    if (IsWindow(window_))
        EnableWindow(window_, enabled ? TRUE : FALSE);
}

bool TControl::Visible() const
{
    if (!IsWindow(window_))
        return visible_;
    return (GetWindowLong(window_, GWL_STYLE) & static_cast<LONG>(WS_VISIBLE)) != 0;
}

bool TControl::ReadProperty(const std::string& name, const FormValue& value)
{
    if (name == "Left" || name == "Top" || name == "Width" || name == "Height") {
        const int number = ReadInteger(name, value);
        if (name == "Left") {
            // Left and Top move the rectangle and keep its size: with left 0 and right 100, Left =
            // 20 gives left 20 and right 120. Width and Height set the far edge from the near
            // edge, so Left read before or after Width gives the same rectangle.
            bounds_.right += number - bounds_.left;
            bounds_.left = number;
        } else if (name == "Top") {
            bounds_.bottom += number - bounds_.top;
            bounds_.top = number;
        } else if (name == "Width") {
            bounds_.right = bounds_.left + number;
        } else {
            bounds_.bottom = bounds_.top + number;
        }
    } else if (name == "Caption") {
        caption_ = ReadText(name, value);
    } else if (name == "Enabled") {
        enabled_ = ReadBoolean(name, value);
    } else if (name == "Visible") {
        visible_ = ReadBoolean(name, value);
    } else if (name == "Hint") {
        hint_ = ReadText(name, value);
    } else if (name == "ShowHint") {
        showHint_ = ReadBoolean(name, value);
        // A ShowHint of the control's own stops it following the form's; a later ParentShowHint
        // line can turn that back on.
        parentShowHint_ = false;
    } else if (name == "ParentShowHint") {
        parentShowHint_ = ReadBoolean(name, value);
    } else if (name == "TabOrder") {
        tabOrder_ = ReadInteger(name, value);
    } else if (name == "ParentFont") {
        parentFont_ = ReadBoolean(name, value);
    } else if (name == "Font.Name") {
        fontName_ = ReadText(name, value);
    } else if (name == "Font.Height") {
        fontHeight_ = ReadInteger(name, value);
    } else {
        return false;
    }
    return true;
}

void TControl::CreateHandle(HWND parent, HFONT parentFont)
{
    DWORD style = WindowStyle() | WS_CHILD;
    if (visible_)
        style |= WS_VISIBLE;
    if (!enabled_)
        style |= WS_DISABLED;
    window_ = CreateWindowEx(0, WindowClassName(), caption_.c_str(), style, bounds_.left, bounds_.top, Width(),
                             Height(), parent, nullptr, nullptr, nullptr);
    if (!window_)
        throw EReadError("Cannot create the window of " + name_);
    HFONT font = parentFont;
    // A font of its own is made only when ParentFont is False and Font.Name is set; otherwise the
    // form's font, if any, is used.
    if (!parentFont_ && !fontName_.empty()) {
        font_ = ::CreateFont(fontHeight_, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, fontName_.c_str());
        font = font_;
    }
    if (font)
        SendMessage(window_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    HandleCreated();
}

TNotifyEvent TControl::ReadEvent(const FormValue& value) const
{
    // The name given in a wrong-kind error is the control's name followed by ' event'.
    return owner_.MethodAddress(ReadIdentifier(name_ + " event", value));
}

