#pragma once
// TControl: a component of a form that has a window of its own (a child window of the
// form's). Its properties come from the form description; once the window is made they
// are read and changed through it. The kinds: TLabel, TComboBox, TListBox, TButton.

#include "host/win/FormObject.h"
#include "host/win/WinTypes.h"

#include <string>
#include <string_view>

struct FormValue;
class TForm;

class TControl : public TObject {
public:
    TControl(TForm& owner, std::string name);
    ~TControl() override;

    const std::string& Name() const { return name_; }
    TForm& Owner() const { return owner_; }
    HWND Handle() const { return window_; }

    int Left() const { return bounds_.left; }
    int Top() const { return bounds_.top; }
    int Width() const { return bounds_.right - bounds_.left; }
    int Height() const { return bounds_.bottom - bounds_.top; }

    // The text that the control shows (a label's or button's caption).
    std::string Caption() const;
    void SetCaption(std::string_view caption);
    bool Enabled() const;
    void SetEnabled(bool enabled);
    bool Visible() const;

    const std::string& Hint() const { return hint_; }
    void SetHint(std::string hint) { hint_ = std::move(hint); }
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool show) { showHint_ = show; }
    // Whether ShowHint follows the form's (set false by a ShowHint of the control's own).
    bool ParentShowHint() const { return parentShowHint_; }
    // -1 for a control that the Tab key does not reach.
    int TabOrder() const { return tabOrder_; }

    // Reading the form: one property of the description (false: the control has none of
    // that name), then the window under the form's.
    virtual bool ReadProperty(const std::string& name, const FormValue& value);
    void CreateHandle(HWND parent, HFONT parentFont);
    // A notification that the control's window sent to the form (WM_COMMAND's code).
    virtual void Notify(WORD) {}

protected:
    // The window class and the styles that the properties ask for (WS_CHILD is added).
    virtual const char* WindowClassName() const = 0;
    virtual DWORD WindowStyle() const = 0;
    // After the window is made: the properties that live in the window (items).
    virtual void HandleCreated() {}
    // An event handler named in the description.
    TNotifyEvent ReadEvent(const FormValue& value) const;


private:
    TForm& owner_;
    std::string name_;
    HWND window_ = nullptr;
    RECT bounds_;
    std::string caption_;
    bool enabled_ = true;
    bool visible_ = true;
    std::string hint_;
    bool showHint_ = false;
    bool parentShowHint_ = true;
    int tabOrder_ = -1;
    bool parentFont_ = true;
    std::string fontName_;
    int fontHeight_ = 0;
    HFONT font_ = nullptr;
};
