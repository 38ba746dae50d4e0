#pragma once
// Table $symbol title , Column ...: a field cut into cells of fixed widths, shown as a grid
// of numbers row after row, one grid column per Column clause. Cells that differ from the
// field's first bytes (as the item first read them after the script was parsed) show in
// blue; leaving the page writes only the cells whose numbers differ from the field.

#include <memory>
#include <string>
#include <vector>

#include "imageeditor/image/FieldPlace.h"
#include "imageeditor/ui/CGUIFeatures.h"
#include "scriptvalues/PhraseColumn.h"

class CZulGridEdit;
class Phrase_List;
class Phrase_String;

class CTableFeature : public CGUIFeatures {
public:
    // The PhraseColumn elements move from the list into the item; the list is left empty.
    CTableFeature(const std::string& symbol, const Phrase_String& title, Phrase_List& columns,
                  const Phrase_String* help);

    void CreateControl(CZulRowView& view) override;
    void ReadValue(const FeatureContext& context) override;
    void WriteValue(const FeatureContext& context) override;
    // "TABLE <symbol> <hex pairs>" from the field in the image.
    void WriteSettings(const FeatureContext& context, std::ostream& out) override;
    std::string GetSettingName() const override;
    bool IsModified(const FeatureContext* context) override;

    const std::string& GetTitle() const { return m_title; }
    const std::vector<std::unique_ptr<PhraseColumn>>& GetColumns() const { return m_columns; }

private:
    // The grid, or none in the error state.
    CZulGridEdit* Grid() const;
    // The walk of WriteValue and IsModified: whether a cell's number differs from the field,
    // writing the differing cells when `write` is set.
    bool CompareCells(const FeatureContext& context, bool write);
    std::vector<const PhraseColumn*> ColumnWidths() const;

    std::string m_symbol;
    std::string m_title;
    std::string m_gridHelp;
    FieldPlace m_place;
    std::vector<std::unique_ptr<PhraseColumn>> m_columns;
};
