#pragma once
// The clipboard: one text (8-bit, code page 1252) that the edits' WM_COPY, WM_CUT and
// WM_PASTE share. What keeps the text is a seam: the model keeps it in memory (tests and
// headless runs); a display driver may put the desktop's clipboard behind it
// (Windows().SetClipboard), converting between its own text and code page 1252. A text of
// the desktop's that code page 1252 cannot hold is never turned into another one: the store
// gives no text and says it holds one the model cannot keep, and an edit refuses to paste it.
// Windows().Reset() returns to an empty clipboard in memory.

#include <optional>
#include <string>

class ClipboardStore {
public:
    virtual ~ClipboardStore() = default;
    // The text on the clipboard, or nothing when it holds none.
    virtual std::optional<std::string> GetText() const = 0;
    virtual void SetText(const std::string& text) = 0;
    // Whether it holds a text that code page 1252 cannot hold (GetText then gives none).
    virtual bool HoldsTextNotKept() const { return false; }
};

class MemoryClipboard : public ClipboardStore {
public:
    std::optional<std::string> GetText() const override { return text_; }
    void SetText(const std::string& text) override { text_ = text; }

private:
    std::optional<std::string> text_;
};

// The process's clipboard (the store the window system keeps).
std::optional<std::string> GetClipboardText();
void SetClipboardText(const std::string& text);
bool ClipboardHoldsTextNotKept();
