#pragma once
// CZulTitleStatic: a full-width title row (Title, or TitleB in the bold font). It has no
// help text and no modified mark.

#include "imageeditor/ui/CZulStatic.h"

class CZulTitleStatic : public CZulStatic {
public:
    explicit CZulTitleStatic(bool bold) : CZulStatic(std::string()), bold_(bold) {}
    bool IsBold() const { return bold_; }

protected:
    void Columns(int w, int& left, int& right) const override
    {
        left = 5;
        right = w - 5;
    }
    // A title shown whole takes the bold font when it is a TitleB; a shortened one keeps
    // the font it has.
    void CaptionFitted(bool whole) override;
    bool KeepsRowMark() const override { return false; }

private:
    bool bold_;
};
