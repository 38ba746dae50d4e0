/*
 * The one GdiObjects table maps each handle value to a font description or a brush colour. Handles
 * come from a counter that grows by 4 for each object and is never reset, so a deleted handle is
 * never handed out again. Stock objects are made on first request, marked stock and cached by
 * their index in stock_. Delete and Reset skip them, so a stock handle stays valid for the
 * program's whole run.
 */
#include "host/win/GdiObjects.h"

#include <cstring>

namespace {
std::uintptr_t Key(HGDIOBJ object) { return reinterpret_cast<std::uintptr_t>(object); }

LOGFONT MakeFont(const char* face, LONG height, LONG weight)
{
    LOGFONT font;
    font.lfHeight = height;
    font.lfWeight = weight;
    std::strncpy(font.lfFaceName, face, LF_FACESIZE - 1);
    return font;
}
} // namespace

GdiObjects& GdiObjects::Instance()
{
    static GdiObjects objects;
    return objects;
}

void GdiObjects::Reset()
{
    for (auto it = objects_.begin(); it != objects_.end();)
        it = it->second.stock ? std::next(it) : objects_.erase(it);
}

HGDIOBJ GdiObjects::Insert(Object object)
{
    std::uintptr_t key = next_;
    next_ += 4;
    objects_.emplace(key, std::move(object));
    return reinterpret_cast<HGDIOBJ>(key);
}

HGDIOBJ GdiObjects::Add(const LOGFONT& font) { return Insert(Object{font, false}); }
HGDIOBJ GdiObjects::Add(COLORREF brushColour) { return Insert(Object{brushColour, false}); }

bool GdiObjects::Delete(HGDIOBJ object)
{
    auto it = objects_.find(Key(object));
    // Stock objects are refused here, so their cached handles in stock_ never dangle.
    if (it == objects_.end() || it->second.stock)
        return false;
    objects_.erase(it);
    return true;
}

const LOGFONT* GdiObjects::Font(HGDIOBJ object) const
{
    auto it = objects_.find(Key(object));
    // get_if yields null when the handle names an object of the other kind, such as a brush passed
    // as a font.
    return it == objects_.end() ? nullptr : std::get_if<LOGFONT>(&it->second.value);
}

const COLORREF* GdiObjects::Brush(HGDIOBJ object) const
{
    auto it = objects_.find(Key(object));
    return it == objects_.end() ? nullptr : std::get_if<COLORREF>(&it->second.value);
}

HGDIOBJ GdiObjects::Stock(int which)
{
    if (auto it = stock_.find(which); it != stock_.end())
        return reinterpret_cast<HGDIOBJ>(it->second);
    // Every object made here is flagged stock before its value is chosen.
    Object object{COLORREF{0}, true};
    switch (which) {
    case WHITE_BRUSH: object.value = RGB(255, 255, 255); break;
    case LTGRAY_BRUSH: object.value = RGB(192, 192, 192); break;
    case GRAY_BRUSH: object.value = RGB(128, 128, 128); break;
    case DKGRAY_BRUSH: object.value = RGB(64, 64, 64); break;
    case BLACK_BRUSH: object.value = RGB(0, 0, 0); break;
    case NULL_BRUSH: object.value = CLR_INVALID; break;
    case ANSI_VAR_FONT: object.value = MakeFont("MS Sans Serif", 13, FW_NORMAL); break;
    case SYSTEM_FONT: object.value = MakeFont("System", 16, FW_BOLD); break;
    case DEFAULT_GUI_FONT: object.value = MakeFont("MS Shell Dlg", -11, FW_NORMAL); break;
    default:
        // 1000 + a system colour index: the brush of that colour (GetSysColorBrush).
        if (which < 1000)
            return nullptr;
        object.value = GetSysColor(which - 1000);
        break;
    }
    HGDIOBJ handle = Insert(std::move(object));
    stock_[which] = Key(handle);
    return handle;
}
