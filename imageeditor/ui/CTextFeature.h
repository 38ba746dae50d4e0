#pragma once
// The base of the text items: the field's characters in an edit, written back zero-padded
// when the edit was changed. Its settings line is a STRING line.

#include "imageeditor/ui/CLabeledFeature.h"

class CZulEdit;

class CTextFeature : public CLabeledFeature {
public:
    // The edit gets a copy of the help text.
    CTextFeature(const std::string& symbol, const Phrase_String& label, const Phrase_String* help);

    void ReadValue(const FeatureContext& context) override;
    // A text as long as the field (or longer) raises "Not a valid length"; the field keeps
    // its old bytes then.
    void WriteValue(const FeatureContext& context) override;
    // "STRING <symbol> <escaped text>" from the field in the image.
    void WriteSettings(const FeatureContext& context, std::ostream& out) override;
    bool IsModified(const FeatureContext* context) override;

protected:
    // The edit, or none in the error state.
    CZulEdit* Edit() const;
    // Creates the edit's window in the rectangle, or the error line in the error state.
    void CreateEdit(CZulRowView& view, DWORD style);
};
