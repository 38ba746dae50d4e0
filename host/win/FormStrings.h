#pragma once
// TStrings: the items of a combo box or list box of a form, read and changed through the
// control's window. Positions count from 0; a position outside the items raises
// EListError ("List index out of bounds (n)"). IndexOf uses the control's own search for
// a whole text, which does not count letter case.

#include "host/win/WinTypes.h"

#include <string>
#include <string_view>

class TStrings {
public:
    enum class Kind { ComboBox, ListBox };
    explicit TStrings(Kind kind) : kind_(kind) {}
    TStrings(const TStrings&) = delete;
    TStrings& operator=(const TStrings&) = delete;

    // The window whose items these are (set when the control's window is made).
    void Attach(HWND window) { window_ = window; }

    int Count() const;
    std::string operator[](int index) const { return Strings(index); }
    std::string Strings(int index) const;
    // Appends a text; its position.
    int Add(std::string_view text);
    void Delete(int index);
    void Clear();
    // The first item whose whole text is `text`, letter case aside; -1 when none.
    int IndexOf(std::string_view text) const;

private:
    struct Messages;
    const Messages& Codes() const;
    void CheckIndex(int index) const;

    Kind kind_;
    HWND window_ = nullptr;
};
