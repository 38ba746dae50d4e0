#pragma once
// The desktop's clipboard behind the model's clipboard seam (host/win/Clipboard.h): what an
// edit copies is on the desktop's clipboard for other programs, and what they copy is what
// an edit pastes. Texts are code page 1252 in the model and Unicode on the desktop; line
// ends are CR LF in the model and LF on the desktop; a text that code page 1252 cannot hold
// is no text for the model (HoldsTextNotKept). The Qt driver installs it while it is the
// window system's driver.

#include "host/win/Clipboard.h"

class DesktopClipboard : public ClipboardStore {
public:
    std::optional<std::string> GetText() const override;
    void SetText(const std::string& text) override;
    bool HoldsTextNotKept() const override;
};
