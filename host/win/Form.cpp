/*
 * Builds a form from a textual form description, from an RCDATA resource named after the class or
 * from given text. It applies the form's properties, makes one control per child object, then
 * creates a popup window and the controls' child windows in tab order. The nested window class
 * routes control notifications, activation and closing to the form, and moves the focus on Tab.
 * Event handlers run through RunHandler, which reports exceptions in a message box. ShowModal
 * lends the form an owner and runs a modal loop that SetModalResult or Close ends. A form can be
 * read only once, and handlers named in the description must be published before it is read.
 */
#include "host/win/Form.h"

#include "base/AsciiCase.h"
#include "host/win/FormButton.h"
#include "host/win/FormComboBox.h"
#include "host/win/FormDescription.h"
#include "host/win/FormLabel.h"
#include "host/win/FormListBox.h"
#include "host/win/MessageBox.h"
#include "host/win/ModalWindow.h"
#include "host/win/Module.h"
#include "host/win/WinGdi.h"
#include "host/win/WindowApi.h"
#include "host/win/WindowSystem.h"
#include "host/win/Wnd.h"

#include <algorithm>
#include <new>

// The form's window: its messages go to the form.
class TForm::FormWindow : public CWnd {
public:
    explicit FormWindow(TForm& form) : form_(form) {}

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        // lParam carries the control's handle and the high word of wParam its notification code.
        case WM_COMMAND: form_.ControlNotified(reinterpret_cast<HWND>(lParam), HIWORD(wParam)); return 0;
        // Any state other than WA_INACTIVE, a click activation included, counts as active.
        case WM_ACTIVATE: form_.Activated(LOWORD(wParam) != WA_INACTIVE); return 0;
        // Closing never destroys the window: Close hides the form or ends its modal display.
        case WM_CLOSE: form_.Close(); return 0;
        default: return CWnd::WindowProc(message, wParam, lParam);
        }
    }

    // The form's keyboard: Tab and Shift+Tab move the focus through its controls in their tab
    // order (the order they were made in), skipping hidden and disabled ones, and wrap. The
    // form has no default or cancel button, so Enter and Escape stay with the control.
    BOOL PreTranslateMessage(MSG* message) override
    {
        // Only Tab key-downs are taken; Ctrl+Tab is left to the control.
        if (!message || message->message != WM_KEYDOWN || message->wParam != VK_TAB || GetKeyState(VK_CONTROL) < 0)
            return FALSE;
        HWND focus = message->hwnd;
        // Keys aimed at windows outside this form are not handled here.
        if (focus != m_hWnd && !::IsChild(m_hWnd, focus))
            return FALSE;
        // A control that asks for Tab itself, or for all keys, keeps the key.
        if (focus != m_hWnd && (::SendMessage(focus, WM_GETDLGCODE, VK_TAB, reinterpret_cast<LPARAM>(message)) &
                                (DLGC_WANTTAB | DLGC_WANTALLKEYS)))
            return FALSE;
        // From the form itself the search starts at the first item; Shift steps backward. TRUE is
        // returned even when no item is found, so the Tab is consumed.
        if (HWND next = ::GetNextDlgTabItem(m_hWnd, focus == m_hWnd ? nullptr : focus, GetKeyState(VK_SHIFT) < 0))
            ::SetFocus(next);
        return TRUE;
    }

private:
    TForm& form_;
};

namespace {

// Makes `owner`'s top-level window the owner of the top-level `window` (null: no owner).
// A window never comes to own itself or its own owner.
void SetWindowOwner(HWND window, HWND owner)
{
    WindowState* state = Windows().Find(window);
    // Child windows have no owner; only top-level windows are changed.
    if (!state || (state->style & WS_CHILD))
        return;
    WindowState* target = Windows().Find(owner);
    // An owner given as a child is replaced by its top-level ancestor.
    while (target && (target->style & WS_CHILD))
        target = Windows().Find(target->parent);
    // If `window` lies on the new owner's own chain, owning it would close a loop, so it gets no
    // owner instead.
    for (WindowState* up = target; up; up = Windows().Find(up->parent))
        if (up->handle == window) {
            target = nullptr;
            break;
        }
    // A window being destroyed cannot become an owner.
    if (target && target->destroying)
        target = nullptr;
    // The old owner's list drops the window before the new link is recorded.
    if (WindowState* old = Windows().Find(state->parent))
        std::erase(old->owned, window);
    state->parent = target ? target->handle : nullptr;
    if (target)
        target->owned.push_back(window);
}

} // namespace

// The window object keeps a reference to this form, and the form keeps the window object for its
// whole life.
TForm::TForm(HMODULE module) : module_(module), window_(std::make_unique<FormWindow>(*this)) {}

TForm::~TForm()
{
    // The window is destroyed before the components go, and the shared font is deleted last, after
    // everything it was handed to is gone.
    window_->DestroyWindow();
    components_.clear();
    if (font_)
        DeleteObject(font_);
}

HWND TForm::Handle() const { return window_->m_hWnd; }

// Before the window exists, the caption read from the description is returned.
std::string TForm::Caption() const { return Handle() ? window_->GetWindowText() : caption_; }

void TForm::SetCaption(std::string_view caption)
{
    caption_ = caption;
    if (Handle())
        window_->SetWindowText(caption_.c_str());
}

bool TForm::Visible() const { return Handle() && window_->IsWindowVisible(); }

TControl* TForm::FindComponent(std::string_view name) const
{
    // Names are unique because CreateComponent refuses duplicates, so the first match is the only
    // one.
    for (const auto& control : components_)
        if (control->Name() == name)
            return control.get();
    return nullptr;
}

void TForm::PublishMethod(std::string name, TNotifyEvent handler) { methods_[std::move(name)] = std::move(handler); }

TNotifyEvent TForm::MethodAddress(const std::string& name) const
{
    auto it = methods_.find(name);
    // A description naming a handler that was never published fails with a read error.
    if (it == methods_.end())
        throw EReadError("Invalid property value: the form has no method " + name);
    return it->second;
}

void TForm::ReadForm(const std::string& className)
{
    if (Handle())
        throw EInvalidOperation("The form " + className + " has been read already");
    // The resource name is the class name in ASCII upper case: "TForm1" looks for "TFORM1".
    const std::string resourceName = AsciiUppered(className);
    HRSRC resource = FindResource(module_, resourceName.c_str(), RT_RCDATA);
    if (!resource)
        throw EResNotFound("Resource " + resourceName + " not found");
    const char* bytes = static_cast<const char*>(LockResource(LoadResource(module_, resource)));
    const DWORD size = SizeofResource(module_, resource);
    if (!bytes)
        throw EResNotFound("Resource " + resourceName + " not found");
    ReadFormText(className, std::string_view(bytes, size));
}

void TForm::ReadFormText(const std::string& className, std::string_view description)
{
    if (Handle())
        throw EInvalidOperation("The form " + className + " has been read already");
    const FormObject form = ReadFormDescription(description);
    // The description must be of exactly this class.
    if (form.className != className)
        throw EReadError("The form description is of " + form.className + ", not " + className);

    // The form's properties come first, then the components, then the windows, so every window is
    // made from values already read.
    for (const auto& [name, value] : form.properties)
        ReadFormProperty(name, value);
    for (const FormObject& child : form.children)
        CreateComponent(child);
    CreateFormWindow(className);
}

void TForm::ReadFormProperty(const std::string& name, const FormValue& value)
{
    if (name == "Left") {
        left_ = ReadInteger(name, value);
    } else if (name == "Top") {
        top_ = ReadInteger(name, value);
    } else if (name == "ClientWidth") {
        clientWidth_ = ReadInteger(name, value);
    } else if (name == "ClientHeight") {
        clientHeight_ = ReadInteger(name, value);
    } else if (name == "Caption") {
        caption_ = ReadText(name, value);
    } else if (name == "BorderStyle") {
        const std::string style = ReadIdentifier(name, value);
        if (style == "bsNone")
            borderStyle_ = TFormBorderStyle::bsNone;
        else if (style == "bsSingle")
            borderStyle_ = TFormBorderStyle::bsSingle;
        else if (style == "bsSizeable")
            borderStyle_ = TFormBorderStyle::bsSizeable;
        else if (style == "bsDialog")
            borderStyle_ = TFormBorderStyle::bsDialog;
        else
            throw EReadError::InvalidPropertyValue(name, style);
    } else if (name == "Color") {
        // An integer is taken as a colour as is; otherwise only clBtnFace and clWindow are
        // accepted, as the current system colours.
        if (value.kind == FormValue::Kind::Integer)
            color_ = static_cast<COLORREF>(value.integer);
        else if (ReadIdentifier(name, value) == "clBtnFace")
            color_ = GetSysColor(COLOR_BTNFACE);
        else if (value.text == "clWindow")
            color_ = GetSysColor(COLOR_WINDOW);
        else
            throw EReadError::InvalidPropertyValue(name, value.text);
    } else if (name == "Font.Name") {
        fontName_ = ReadText(name, value);
    } else if (name == "Font.Height") {
        fontHeight_ = ReadInteger(name, value);
    } else if (name == "Visible") {
        visibleAtStart_ = ReadBoolean(name, value);
    } else if (name == "OnActivate") {
        // The handler is resolved by name while reading, through MethodAddress.
        OnActivate = MethodAddress(ReadIdentifier(name, value));
    } else {
        // Unknown form properties stop the reading.
        throw EReadError("Error reading form: property " + name + " does not exist");
    }
}

void TForm::CreateComponent(const FormObject& object)
{
    // Components are leaves: a child holding children is refused.
    if (!object.children.empty())
        throw EReadError("Error reading " + object.name + ": a " + object.className + " cannot hold components");
    if (FindComponent(object.name))
        throw EReadError("A component named " + object.name + " already exists");
    std::unique_ptr<TControl> control;
    if (object.className == "TLabel")
        control = std::make_unique<TLabel>(*this, object.name);
    else if (object.className == "TComboBox")
        control = std::make_unique<TComboBox>(*this, object.name);
    else if (object.className == "TListBox")
        control = std::make_unique<TListBox>(*this, object.name);
    else if (object.className == "TButton")
        control = std::make_unique<TButton>(*this, object.name);
    else
        throw EReadError("Class " + object.className + " not found");
    // A control answers false for a property it does not know, which stops the reading.
    for (const auto& [name, value] : object.properties)
        if (!control->ReadProperty(name, value))
            throw EReadError("Error reading " + object.name + "." + name + ": property " + name + " does not exist");
    components_.push_back(std::move(control));
}

void TForm::CreateFormWindow(const std::string& className)
{
    // The first form of a class registers that class with default handling.
    if (!Windows().FindClass(className))
        RegisterWindowClass(className.c_str(), DefWindowProc);
    // Every form is a popup window; the border style only adds a caption, a system menu and frame
    // styles.
    DWORD style = WS_POPUP;
    DWORD exStyle = 0;
    switch (borderStyle_) {
    case TFormBorderStyle::bsNone: break;
    case TFormBorderStyle::bsSingle: style |= WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX; break;
    case TFormBorderStyle::bsSizeable: style |= WS_OVERLAPPEDWINDOW; break;
    case TFormBorderStyle::bsDialog:
        style |= WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
        exStyle |= WS_EX_DLGMODALFRAME;
        break;
    }
    // The model has no frame: the window's rectangle is its client area.
    RECT rect{left_, top_, left_ + clientWidth_, top_ + clientHeight_};
    if (!window_->CreateEx(exStyle, className.c_str(), caption_.c_str(), style, rect, nullptr, 0))
        throw EReadError("Cannot create the window of " + className);
    if (!fontName_.empty()) {
        // The font gets the description's height at normal weight; one font is shared by the form
        // and all its controls, and the destructor deletes it.
        font_ = ::CreateFont(fontHeight_, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, fontName_.c_str());
        window_->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    }
    // Child windows in tab order, so that the Tab key follows it; labels first.
    std::vector<TControl*> order;
    for (const auto& control : components_)
        order.push_back(control.get());
    // stable_sort keeps creation order among equal TabOrder values: 1, 0, 0 gives the second, the
    // third, then the first.
    std::stable_sort(order.begin(), order.end(),
                     [](const TControl* a, const TControl* b) { return a->TabOrder() < b->TabOrder(); });
    for (TControl* control : order)
        control->CreateHandle(Handle(), font_);
    if (visibleAtStart_)
        window_->ShowWindow(SW_SHOW);
}

void TForm::SetModalResult(TModalResult result)
{
    // mrNone records a result without ending the loop; any other result ends the modal display
    // with that value.
    modalResult_ = result;
    if (modal_ && result != mrNone)
        Windows().EndModalLoop(Handle(), result);
}

void TForm::Close()
{
    // A modal form is closed as mrCancel; a modeless one is only hidden.
    if (modal_)
        SetModalResult(mrCancel);
    else if (Handle())
        window_->ShowWindow(SW_HIDE);
}

TModalResult TForm::ShowModal()
{
    HWND window = Handle();
    if (!window)
        throw EInvalidOperation("The form has no window");
    if (Visible() || modal_)
        throw EInvalidOperation("Cannot make a visible window modal");

    // Whatever way the display ends, the form is hidden and let go, and the owner and the
    // focus are given back.
    HWND previousFocus = GetFocus();
    // The owner is parentWindow_ only while that is still a window.
    SetWindowOwner(window, IsWindow(parentWindow_) ? parentWindow_ : nullptr);
    ModalWindowScope modal(window, previousFocus, [this](HWND shown) {
        modal_ = false;
        // The window may already be gone when the display ends, so it is hidden and disowned only
        // if it still exists.
        if (IsWindow(shown)) {
            window_->ShowWindow(SW_HIDE);
            SetWindowOwner(shown, nullptr);
        }
    });
    // The result is reset before showing, and modal_ is set first, so a Close during the display
    // ends the loop rather than hiding the form.
    modalResult_ = mrNone;
    modal_ = true;
    window_->ShowWindow(SW_SHOW);
    // The focus starts at the form's first tab stop, when there is one.
    if (HWND first = GetNextDlgTabItem(window, nullptr, FALSE))
        SetFocus(first);
    modalResult_ = modal.Run(mrCancel);
    return modalResult_;
}

void TForm::ControlNotified(HWND window, WORD code)
{
    for (const auto& control : components_)
        if (control->Handle() == window && window) {
            TControl* sender = control.get();
            // The notification runs as a handler, so its exceptions are reported rather than
            // escaping into the window procedure.
            RunHandler([sender, code](TObject*) { sender->Notify(code); }, sender);
            return;
        }
}

void TForm::Activated(bool active)
{
    // OnActivate fires only when the form goes from inactive to active; repeated activations while
    // active are ignored.
    const bool becameActive = active && !active_;
    active_ = active;
    if (becameActive && OnActivate)
        RunHandler(OnActivate, this);
}

void TForm::RunHandler(const TNotifyEvent& handler, TObject* sender)
{
    // Any exception except out-of-memory is shown in a stop box titled with the form's caption and
    // then dropped.
    try {
        handler(sender);
    } catch (const std::bad_alloc&) {
        throw; // out of memory ends the command where it started (OutOfMemory.h)
    } catch (const std::exception& error) {
        ShowException(error.what());
    } catch (...) {
        ShowException("Unknown exception");
    }
}

void TForm::ShowException(const char* message)
{
    ::MessageBox(Handle(), message, Caption().c_str(), MB_OK | MB_ICONSTOP);
}
