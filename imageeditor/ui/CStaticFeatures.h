#pragma once
// Title text and TitleB text: a full-width title row, in the normal or the bold font. It
// reads, writes and stores nothing.

#include <string>

#include "imageeditor/ui/CGUIFeatures.h"

class CStaticFeatures : public CGUIFeatures {
public:
    // bold: 0 for Title, 1 for TitleB.
    CStaticFeatures(const std::string& text, int bold);

    void CreateControl(CZulRowView& view) override;

    const std::string& GetText() const { return m_text; }

private:
    std::string m_text;
};
