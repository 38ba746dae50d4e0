#pragma once
// CExceptionStatic: the error line that stands in the right half of a row in place of a
// control whose value cannot be shown: white text on pure red.

#include "imageeditor/ui/CZulStatic.h"

class CExceptionStatic : public CZulStatic {
public:
    static constexpr COLORREF kRed = 0x0000FF;
    static constexpr COLORREF kWhite = 0xFFFFFF;

    explicit CExceptionStatic(const std::string& helpText) : CZulStatic(helpText), red_(kRed) {}

protected:
    void Columns(int w, int& left, int& right) const override
    {
        left = w / 2;
        right = w - 5;
    }
    bool KeepsRowMark() const override { return false; }
    HBRUSH ColourRequest(HDC dc) override;

private:
    CBrush red_;
};
