#pragma once
// The edge between the model's texts and fonts and Qt's: the model's texts are code page
// 1252, Qt's are Unicode; the programs' font faces map to fonts that Debian has.
//
// Faces: "Arial" and "Helvetica" -> Liberation Sans (metric-compatible), "Times New Roman"
// -> Liberation Serif, "Courier New" and "Courier" -> Liberation Mono. "MS Sans Serif" (a
// bitmap face that has no metric-compatible free font) also maps to Liberation Sans: its
// shapes and widths are the nearest of Debian's fonts. A face that is not known is asked of
// fontconfig as it is, with Liberation Sans as the fallback.

#include "host/win/WinGdi.h"

#include <QFont>
#include <QString>

#include <string>
#include <string_view>

QString FromAnsi(std::string_view text);
std::string ToAnsi(const QString& text);
// The face that stands for the program's face.
QString MappedFace(std::string_view face);
// A Qt font for the model's font: pixel size |lfHeight| (16 for 0), weight, italic, underline.
QFont FontFor(const LOGFONT& font);
// A control's text without its mnemonic marks ("&Open" -> "Open", "&&" -> "&").
QString WithoutMnemonics(const QString& text);
