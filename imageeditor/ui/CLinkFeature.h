#pragma once
// Link caption , target: a button on the right half of its row that selects the page that
// the target path names. It has no label, no value and no setting.

#include <string>

#include "imageeditor/ui/CGUIFeatures.h"

class Phrase_String;

class CLinkFeature : public CGUIFeatures {
public:
    CLinkFeature(const Phrase_String& caption, const std::string& target, const Phrase_String* help);

    void CreateControl(CZulRowView& view) override;

    const std::string& GetTarget() const { return m_target; }
    const std::string& GetCaption() const { return m_caption; }

private:
    std::string m_target;
    std::string m_caption;
    // The button refers to this copy and to the target.
    std::string m_linkHelp;
};
