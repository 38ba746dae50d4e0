#pragma once
// The edge between the model's texts and fonts and Qt's: the model's texts are code page
// 1252, Qt's are Unicode; the programs' font faces map to fonts that Debian has.
//
// Faces: "Arial" -> Liberation Sans (metric-compatible), "Times New Roman" -> Liberation
// Serif, "Arial Black" (a heavy face with no free metric-compatible font) -> Roboto Black.
// "MS Sans Serif" (a bitmap face that has no metric-compatible free font) and "MS Shell Dlg"
// (the dialogs' face, which stands for it) also map to Liberation Sans, the nearest of
// Debian's fonts in shape, at 10/11 of the height (and so does "System", the bold bitmap face
// of the system font): the bitmap face sets its texts that much narrower, and the dialogs'
// labels were laid out for its widths (8 points, 11 pixels, become 10 pixels). A face that is
// not known is asked of fontconfig as it is, with Liberation Sans as the fallback.

#include "host/win/WinGdi.h"

#include <QFont>
#include <QString>

#include <optional>
#include <string>
#include <string_view>

QString FromAnsi(std::string_view text);
// The model's text for a person's input (typed, pasted): none when code page 1252 cannot hold
// every character of it, so that it never becomes another text (a path another file's name).
std::optional<std::string> HeldAnsi(const QString& text);
// The face that stands for the program's face.
QString MappedFace(std::string_view face);
// A Qt font for the model's font: a negative height is the letters' pixel size, a positive one
// (16 for 0) the line's, of which the letters take what the font's proportions leave;
// scaled for the bitmap face; weight, italic, underline.
QFont FontFor(const LOGFONT& font);
// The height of a line in the model's font: a positive height itself, else the letters'
// ascent and descent each to the next pixel, for the bitmap face at its full height (its
// letters are set narrower, its lines are not lower): 13 pixels for the 8-point dialog face.
int LineHeightOf(const LOGFONT& font);
// A control's text without its mnemonic marks ("&Open" -> "Open", "&&" -> "&").
QString WithoutMnemonics(const QString& text);

// The whole of a text that `copy(room, size)` writes as the model's item messages do (what
// fits of it and a NUL into `size` bytes at `room`), read into `buffer`, which grows as the
// text needs: a text that fills the buffer is asked again with twice the room. The buffer is
// kept between texts, so that a list of short texts is read with one.
template <class Copy> std::string_view WholeText(std::string& buffer, Copy&& copy)
{
    if (buffer.size() < 2)
        buffer.assign(512, '\0');
    for (;;) {
        buffer[0] = '\0';
        copy(buffer.data(), static_cast<int>(buffer.size()));
        const std::size_t length = std::char_traits<char>::length(buffer.c_str());
        if (length + 1 < buffer.size())
            return std::string_view(buffer.data(), length);
        buffer.assign(buffer.size() * 2, '\0');
    }
}
