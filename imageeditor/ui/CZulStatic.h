#pragma once
// CZulStatic: the label on the left half of a row. It keeps the full caption (the window may
// show a shortened form of it), the row's help text and the row's modified mark: "* " in
// front of the text, the italic font and the background 0x5050FF.

#include "host/win/Brush.h"
#include "host/win/Static.h"

#include <string>

class CZulStatic : public CStatic {
public:
    static constexpr COLORREF kModifiedBackground = 0x5050FF;

    explicit CZulStatic(const std::string& helpText);

    // Marks (or unmarks) the row as holding an edit that is not yet saved.
    void MarkRowModified(bool modified);
    bool IsRowModified() const { return modified_; }
    void SetHelpText(const std::string& text) { helpText_ = text; }
    const std::string& GetHelpText() const { return helpText_; }
    const std::string& GetCaption() const { return caption_; }
    COLORREF GetBackgroundColour() const { return background_; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    // The columns of the window for a view of width w.
    virtual void Columns(int w, int& left, int& right) const;
    // After the caption was fitted; `whole` tells whether the caption is shown unshortened.
    virtual void CaptionFitted(bool whole) { (void)whole; }
    // Whether a new window applies the stored mark (labels do; titles and error lines have
    // none).
    virtual bool KeepsRowMark() const { return true; }
    // Answers the parent's colour request with the DC and brush of this row.
    virtual HBRUSH ColourRequest(HDC dc);
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    void Created();
    void Relayout(int w, int h);
    // Drops the brush of the old background.
    void RenewBrush();

    std::string caption_;
    std::string helpText_;
    bool modified_ = false;
    CBrush brush_; // made at the first colour request after each change of background
    COLORREF background_;
};
