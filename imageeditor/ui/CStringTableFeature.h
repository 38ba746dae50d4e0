#pragma once
// StringTable $symbol , String name ...: a field of consecutive zero-terminated strings,
// one per named row, shown as a grid of names and values. Leaving the page packs the rows'
// texts back into the field when they fit and differ from it.

#include <memory>
#include <string>
#include <vector>

#include "imageeditor/ui/CGUIFeatures.h"
#include "scriptvalues/Phrase_List.h"

class CZulGridStringEdit;
class Phrase_String;

class CStringTableFeature : public CGUIFeatures {
public:
    // The item takes the list of row names (Phrase_String elements).
    CStringTableFeature(const std::string& symbol, std::unique_ptr<Phrase_List> names, const Phrase_String* help);

    void CreateControl(CZulRowView& view) override;
    // "Number of strings exceeds the size of the string table. ..." when the field cannot
    // hold one zero byte per name.
    void ReadValue(const FeatureContext& context) override;
    void WriteValue(const FeatureContext& context) override;
    // "STRINGTABLE <symbol> <hex pairs>" from the field in the image.
    void WriteSettings(const FeatureContext& context, std::ostream& out) override;
    std::string GetSettingName() const override;
    bool IsModified(const FeatureContext* context) override;

    std::size_t GetNameCount() const { return m_names->GetCount(); }

private:
    CZulGridStringEdit* Grid() const;
    bool CompareStrings(const FeatureContext& context, bool write);
    std::string NameAt(std::size_t index) const;

    std::string m_help;
    std::string m_symbol;
    std::unique_ptr<Phrase_List> m_names;
    // The page was already marked modified because the field differs from its first bytes.
    bool m_changeNoted = false;
};
