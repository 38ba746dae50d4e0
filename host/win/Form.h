#pragma once
// TForm: a form of the form library, built from its form description (FormDescription.h),
// which the module carries as resource RCDATA under the form class's name in upper case
// (TSelectItemsFrm: "TSELECTITEMSFRM"). The form is a top-level window created hidden;
// its components (TLabel, TComboBox, TListBox, TButton) are child windows, made in tab
// order (labels first), and listed in the order of the description.
//
// A derived form publishes the methods that the description's events name, then reads its
// description, then takes its components by name:
//
//   TMyFrm::TMyFrm(HMODULE module) : TForm(module)
//   {
//       PublishMethod("OKBtnClick", [this](TObject* sender) { OKBtnClick(sender); });
//       ReadForm("TMyFrm");
//       OKBtn = &Component<TButton>("OKBtn");
//   }
//
// ShowModal shows the form and runs the modal loop until a button with a modal result is
// clicked or ModalResult is set (the result), or the form is closed or nobody is there to
// answer (mrCancel). While it runs, the form is owned by ParentWindow (when that is a
// window) and the owner is disabled; afterwards the form is hidden and owned by nobody, so
// that the owner's end never takes the form's window with it.
//
// OnActivate runs each time the form becomes active: when the modal display starts, and
// whenever it gets WM_ACTIVATE after a WM_ACTIVATE with WA_INACTIVE. An exception that an
// event handler lets out is shown in a message box (caption: the form's caption) and goes
// no further, as the form library's application does.

#include "host/win/FormControl.h"
#include "host/win/FormObject.h"
#include "host/win/FormException.h"
#include "host/win/WinTypes.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct FormObject;

class TForm : public TObject {
public:
    enum class TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog };

    // `module` carries the form resource.
    explicit TForm(HMODULE module);
    ~TForm() override;

    HWND Handle() const;
    std::string Caption() const;
    void SetCaption(std::string_view caption);
    int Left() const { return left_; }
    int Top() const { return top_; }
    int ClientWidth() const { return clientWidth_; }
    int ClientHeight() const { return clientHeight_; }
    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    COLORREF Color() const { return color_; }
    const std::string& FontName() const { return fontName_; }
    int FontHeight() const { return fontHeight_; }
    bool Visible() const;
    bool Active() const { return active_; }

    // The window that owns the form while it is shown modally (null: none).
    HWND ParentWindow() const { return parentWindow_; }
    void SetParentWindow(HWND window) { parentWindow_ = window; }

    TModalResult ModalResult() const { return modalResult_; }
    // During the modal display a result other than mrNone ends it.
    void SetModalResult(TModalResult result);
    // EInvalidOperation when the form is already visible.
    TModalResult ShowModal();
    // Ends the modal display with mrCancel; hides a form that is not modal.
    void Close();

    TNotifyEvent OnActivate;

    int ComponentCount() const { return static_cast<int>(components_.size()); }
    TControl& Components(int index) const { return *components_.at(static_cast<std::size_t>(index)); }
    TControl* FindComponent(std::string_view name) const;
    // The published method of that name; EReadError when there is none.
    TNotifyEvent MethodAddress(const std::string& name) const;

protected:
    void PublishMethod(std::string name, TNotifyEvent handler);
    // Reads the form's description from the module's resources and builds the form.
    // EResNotFound when the resource is missing; EReadError when it cannot be read, is the
    // description of another class, or names a property, class or method that is unknown.
    void ReadForm(const std::string& className);
    // The same from a description's text.
    void ReadFormText(const std::string& className, std::string_view description);
    // The component of that name and kind; EReadError when there is none.
    template <class Control> Control& Component(std::string_view name) const
    {
        auto* control = dynamic_cast<Control*>(FindComponent(name));
        if (!control)
            throw EReadError("The form has no component " + std::string(name) + " of the kind expected");
        return *control;
    }

private:
    class FormWindow;
    friend class FormWindow;

    void ReadFormProperty(const std::string& name, const FormValue& value);
    void CreateFormWindow(const std::string& className);
    void CreateComponent(const FormObject& object);
    void ControlNotified(HWND control, WORD code);
    void Activated(bool active);
    // Runs an event handler; what it throws is shown, not passed on.
    void RunHandler(const TNotifyEvent& handler, TObject* sender);
    void ShowException(const char* message);

    HMODULE module_;
    std::unique_ptr<FormWindow> window_;
    std::vector<std::unique_ptr<TControl>> components_;
    std::map<std::string, TNotifyEvent> methods_;
    std::string caption_;
    int left_ = 0;
    int top_ = 0;
    int clientWidth_ = 0;
    int clientHeight_ = 0;
    TFormBorderStyle borderStyle_ = TFormBorderStyle::bsSizeable;
    COLORREF color_ = 0;
    std::string fontName_;
    int fontHeight_ = 0;
    HFONT font_ = nullptr;
    bool visibleAtStart_ = false;
    HWND parentWindow_ = nullptr;
    TModalResult modalResult_ = mrNone;
    bool modal_ = false;
    bool active_ = false;
};
