#include "host/qt/Text.h"

#include "host/com/CodePage.h"

#include <cstdlib>
#include <cstring>
#include <strings.h>

QString FromAnsi(std::string_view text)
{
    const std::u16string wide = AnsiToWide(text);
    return QString::fromUtf16(wide.data(), static_cast<qsizetype>(wide.size()));
}

std::string ToAnsi(const QString& text) { return WideToAnsi(text.toStdU16String()); }

QString MappedFace(std::string_view face)
{
    static constexpr struct {
        const char* face;
        const char* font;
    } faces[] = {
        {"Arial", "Liberation Sans"},       {"Helvetica", "Liberation Sans"},
        {"MS Sans Serif", "Liberation Sans"}, {"Microsoft Sans Serif", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"}, {"Courier New", "Liberation Mono"},
        {"Courier", "Liberation Mono"},
    };
    const std::string name(face);
    if (name.empty())
        return QStringLiteral("Liberation Sans");
    for (const auto& entry : faces)
        if (strcasecmp(entry.face, name.c_str()) == 0)
            return QString::fromLatin1(entry.font);
    return FromAnsi(name);
}

QFont FontFor(const LOGFONT& font)
{
    QFont qt(MappedFace(std::string_view(font.lfFaceName, strnlen(font.lfFaceName, LF_FACESIZE))));
    qt.setStyleHint(QFont::SansSerif);
    qt.setPixelSize(font.lfHeight == 0 ? 16 : std::abs(font.lfHeight));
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
