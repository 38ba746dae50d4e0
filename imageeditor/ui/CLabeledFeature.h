#pragma once
// A page item with a label on the left half of its row and a control on the right half,
// tied to one named field. The label is a member object that lives as long as the item, so
// that its row mark survives while the page is not shown.

#include <string>

#include "imageeditor/ui/CGUIFeatures.h"
#include "imageeditor/ui/CZulStatic.h"

class Phrase_String;

class CLabeledFeature : public CGUIFeatures {
public:
    // Copies the texts; an item without a Help clause has an empty help text. The label gets
    // the item's help text.
    CLabeledFeature(const std::string& symbol, const Phrase_String& label, const Phrase_String* help);

    // The label's window, then the control's.
    void DestroyControl() override;
    // "<symbol> <hex pairs>" from the field in the image.
    void WriteSettings(const FeatureContext& context, std::ostream& out) override;
    std::string GetHelpText() const override;
    std::string GetSettingName() const override;

    const std::string& GetSymbol() const { return m_symbol; }
    CZulStatic& GetLabel() { return m_label; }

protected:
    // Creates the label window in the view's next row (its left half) and links it to the
    // control when the control stands beside a label.
    void CreateLabel(CZulRowView& view);
    // The right edge of the view's rows.
    static int RowsRight(CZulRowView& view);
    // Creates the error line again in the control's place when the item is in the error
    // state; true when it did, and the control must not be made.
    bool RecreateErrorLine(CZulRowView& view, const RECT& controlRect);

    CZulStatic m_label;
    std::string m_labelText;
    RECT m_labelRect{0, 0, 0, 0};
    RECT m_controlRect{0, 0, 0, 0};
    std::string m_symbol;
};
