#include "host/qt/Text.h"

#include "host/com/CodePage.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <strings.h>

QString FromAnsi(std::string_view text)
{
    const std::u16string wide = AnsiToWide(text);
    return QString::fromUtf16(wide.data(), static_cast<qsizetype>(wide.size()));
}

std::string ToAnsi(const QString& text) { return WideToAnsi(text.toStdU16String()); }

namespace {
struct FaceMapping {
    const char* face;
    const char* font;
    // The font's pixel size is the face's height times this.
    double scale;
};

// The bitmap sans-serif face (and the dialog face that stands for it) sets its texts about a
// tenth narrower than Liberation Sans of the same height: at 10/11 of the height the texts
// keep the widths that the dialogs' layouts were made for.
constexpr double kBitmapSansScale = 10.0 / 11.0;

constexpr FaceMapping kFaces[] = {
    {"Arial", "Liberation Sans", 1.0},
    {"Helvetica", "Liberation Sans", 1.0},
    {"MS Sans Serif", "Liberation Sans", kBitmapSansScale},
    {"MS Shell Dlg", "Liberation Sans", kBitmapSansScale},
    {"MS Shell Dlg 2", "Liberation Sans", kBitmapSansScale},
    {"Microsoft Sans Serif", "Liberation Sans", 1.0},
    {"Times New Roman", "Liberation Serif", 1.0},
    {"Courier New", "Liberation Mono", 1.0},
    {"Courier", "Liberation Mono", 1.0},
};

const FaceMapping* MappingOf(std::string_view face)
{
    const std::string name(face);
    for (const auto& entry : kFaces)
        if (strcasecmp(entry.face, name.c_str()) == 0)
            return &entry;
    return nullptr;
}
} // namespace

QString MappedFace(std::string_view face)
{
    if (face.empty())
        return QStringLiteral("Liberation Sans");
    if (const FaceMapping* mapping = MappingOf(face))
        return QString::fromLatin1(mapping->font);
    return FromAnsi(face);
}

QFont FontFor(const LOGFONT& font)
{
    const std::string_view face(font.lfFaceName, strnlen(font.lfFaceName, LF_FACESIZE));
    QFont qt(MappedFace(face));
    qt.setStyleHint(QFont::SansSerif);
    const FaceMapping* mapping = MappingOf(face);
    const int height = font.lfHeight == 0 ? 16 : std::abs(font.lfHeight);
    qt.setPixelSize(std::max(1, static_cast<int>(std::lround(height * (mapping ? mapping->scale : 1.0)))));
    qt.setBold(font.lfWeight >= 600);
    qt.setItalic(font.lfItalic != 0);
    qt.setUnderline(font.lfUnderline != 0);
    return qt;
}

QString WithoutMnemonics(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&') {
            if (i + 1 < text.size() && text[i + 1] == u'&')
                out += u'&';
            ++i;
            if (i < text.size() && text[i] != u'&')
                out += text[i];
            continue;
        }
        out += text[i];
    }
    return out;
}
