#pragma once
// A page item: one labelled editor, title, link or table of a page, tied to one field of the
// image and shown as one or more rows of the page view. The page drives its items through
// the operations below:
//   CreateControl / DestroyControl  the row's windows, while the page is the current one;
//   ReadValue / WriteValue          the field's value into the control and an edit back;
//   IsModified                      whether the control holds an edit;
//   WriteSettings / GetSettingName  the item's settings-file line and setting name;
//   GetHelpText                     the item's help;
//   ShowError                       an error line in place of the control;
//   LeaveErrorState                 the control back, to be created and read afresh.
// Items never touch the image while the user types: the control holds the edit until the
// page writes it back. Failures of the lookups and of the image raise Except_Base out of
// the operations; items catch nothing.

#include <iosfwd>
#include <memory>
#include <string>

#include "host/win/Wnd.h"
#include "imageeditor/ui/CFeatures.h"
#include "imageeditor/ui/FeatureContext.h"

class CZulRowView;

class CGUIFeatures : public CFeatures {
public:
    CGUIFeatures() = default;
    // Deletes the control object (its window with it).
    ~CGUIFeatures() override;

    virtual void CreateControl(CZulRowView& view) = 0;
    // Destroys the control's window when it exists; the object stays.
    virtual void DestroyControl();
    virtual void ReadValue(const FeatureContext& context);
    virtual void WriteValue(const FeatureContext& context);
    // Writes the item's line, ending in '\n', from the field in the image.
    virtual void WriteSettings(const FeatureContext& context, std::ostream& out);
    virtual std::string GetHelpText() const;
    // Replaces the control by an error line "Error: " + description in the same place and
    // with the same identifier; the help text tells the error; the page is marked as holding
    // an error. The item stays in the error state until the script is parsed again or it
    // leaves it.
    virtual void ShowError(CZulRowView& parent, const char* source, const char* description,
                           const char* name);
    // Leaves the error state: the error line goes, the control it replaced comes back
    // (without a window) and the item's own help text with it, so that the next showing of
    // the page creates and reads the item as its first showing did. Nothing changes for an
    // item that is not in the error state.
    void LeaveErrorState();
    // The setting's name; empty when the item has no setting.
    virtual std::string GetSettingName() const;
    // Whether the control holds an edit; the context may be absent.
    virtual bool IsModified(const FeatureContext* context);

    bool IsErrorShown() const { return m_errorShown; }
    CWnd* GetControl() const { return m_control.get(); }

protected:
    // Creates the error line's window again in the rectangle, with the identifier; used by
    // items that show their error line when their page is shown again.
    void CreateErrorLine(CZulRowView& view, const RECT& rect, UINT id);
    // The start of CreateControl for the items whose grid fills the rest of the view (the
    // table and string-table items): their place is the view's next row stretched down to 5
    // pixels above the view's client bottom, with the next control identifier. In the error
    // state the error line, a framed single-line edit window, is created there instead and
    // the answer is false; otherwise true, and the item creates its grid there.
    bool PlaceGrid(CZulRowView& view, RECT& place, UINT& id);

    // Set when ShowError replaced the control; cleared by LeaveErrorState.
    bool m_errorShown = false;
    std::unique_ptr<CWnd> m_control;
    std::string m_helpText;

private:
    // The text the error line shows.
    std::string m_errorText;
    // While the error line is shown: the control it replaced and the item's own help text.
    std::unique_ptr<CWnd> m_replacedControl;
    std::string m_ownHelpText;
};
