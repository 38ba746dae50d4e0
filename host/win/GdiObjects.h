#pragma once
// The table of live GDI objects behind the handles: fonts with their description, solid
// brushes with their colour. Stock objects are made on first use and never deleted.

#include "host/win/WinGdi.h"

#include <cstdint>
#include <map>
#include <variant>

class GdiObjects {
public:
    static GdiObjects& Instance();
    // Forgets every object that was created (stock objects stay).
    void Reset();

    HGDIOBJ Add(const LOGFONT& font);
    HGDIOBJ Add(COLORREF brushColour);
    bool Delete(HGDIOBJ object);
    const LOGFONT* Font(HGDIOBJ object) const;
    const COLORREF* Brush(HGDIOBJ object) const;
    HGDIOBJ Stock(int which);
    std::size_t Count() const { return objects_.size(); }

private:
    GdiObjects() = default;
    struct Object {
        std::variant<LOGFONT, COLORREF> value;
        bool stock = false;
    };
    HGDIOBJ Insert(Object object);
    std::map<std::uintptr_t, Object> objects_;
    std::map<int, std::uintptr_t> stock_;
    std::uintptr_t next_ = 0x10000;
};
