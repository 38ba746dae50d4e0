#pragma once
// Combo $symbol , label , &list: a drop-down list of a value list's texts. Reading selects
// the entry whose value is nearest to the field's; leaving the page writes the chosen
// entry's value only when another entry than the one selected at reading was chosen.

#include "imageeditor/ui/CLabeledFeature.h"

class CZulComboBox;

class CComboFeature : public CLabeledFeature {
public:
    CComboFeature(const std::string& symbol, const Phrase_String& label, const std::string& listName,
                  const Phrase_String* help);

    void CreateControl(CZulRowView& view) override;
    void ReadValue(const FeatureContext& context) override;
    void WriteValue(const FeatureContext& context) override;
    bool IsModified(const FeatureContext* context) override;

    const std::string& GetListName() const { return m_listName; }
    int GetSelectionAtRead() const { return m_selectionAtRead; }

private:
    // The combo box, or none in the error state.
    CZulComboBox* Combo() const;

    std::string m_comboSymbol;
    std::string m_listName;
    int m_selectionAtRead = -1;
};
