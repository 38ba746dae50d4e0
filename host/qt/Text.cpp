#include "host/qt/Text.h"

#include "base/AsciiCase.h"
#include "host/com/CodePage.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

QString FromAnsi(std::string_view text)
{
    const std::u16string wide = AnsiToWide(text);
    return QString::fromUtf16(wide.data(), static_cast<qsizetype>(wide.size()));
}

std::optional<std::string> HeldAnsi(const QString& text)
{
    const std::u16string wide = text.toStdU16String();
    if (wide.empty())
        return std::string();
    if (wide.size() > static_cast<std::size_t>(INT32_MAX))
        return std::nullopt;
    const int size = static_cast<int>(wide.size());
    std::string held(wide.size(), '\0');
    BOOL lost = FALSE;
    if (WideCharToMultiByte(CP_1252, 0, wide.data(), size, held.data(), size, nullptr, &lost) != size || lost)
        return std::nullopt;
    return held;
}

namespace {
struct FaceMapping {
    const char* face;
    const char* font;
    // The font's pixel size is the face's height times this.
    double scale;
    // The weight the face itself has whatever the font asks for (0: the font's own).
    int weight = 0;
};

// The bitmap sans-serif face (and the dialog face that stands for it) sets its texts about a
// tenth narrower than Liberation Sans of the same height: at 10/11 of the height the texts
// keep the widths that the dialogs' layouts were made for.
constexpr double kBitmapSansScale = 10.0 / 11.0;

constexpr FaceMapping kFaces[] = {
    {"Arial", "Liberation Sans", 1.0},
    // A heavy face with no free metric-compatible font: the heaviest cut of a sans of the
    // same kind (Roboto Black, fonts-roboto-unhinted).
    {"Arial Black", "Roboto", 1.0, QFont::Black},
    {"MS Sans Serif", "Liberation Sans", kBitmapSansScale},
    {"MS Shell Dlg", "Liberation Sans", kBitmapSansScale},
    // The system font: a bold bitmap face of the same kind, which dialogs without a font of
    // their own are laid out in.
    {"System", "Liberation Sans", kBitmapSansScale},
    {"Times New Roman", "Liberation Serif", 1.0},
};

const FaceMapping* MappingOf(std::string_view face)
{
    for (const auto& entry : kFaces)
        if (EqualsAsciiNoCase(entry.face, face))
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

namespace {
// The Qt font at a pixel size, before a positive height (a cell height) is taken into account.
QFont FontAtPixels(const LOGFONT& font, const FaceMapping* mapping, double pixels)
{
    const std::string_view face(font.lfFaceName, strnlen(font.lfFaceName, LF_FACESIZE));
    QFont qt(MappedFace(face));
    qt.setStyleHint(QFont::SansSerif);
    qt.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
    if (mapping && mapping->weight)
        qt.setWeight(static_cast<QFont::Weight>(mapping->weight));
    else
        qt.setBold(font.lfWeight >= 600);
    qt.setItalic(font.lfItalic != 0);
    qt.setUnderline(font.lfUnderline != 0);
    return qt;
}

const FaceMapping* MappingOf(const LOGFONT& font)
{
    return MappingOf(std::string_view(font.lfFaceName, strnlen(font.lfFaceName, LF_FACESIZE)));
}

// The letters' height (the em) of a font: a negative height is the letters' height, a
// positive one the height of the whole line (letters, accents and descenders), so the letters
// are that much smaller, as the font's own proportions say.
double LetterHeight(const LOGFONT& font, const FaceMapping* mapping)
{
    if (font.lfHeight < 0)
        return -static_cast<double>(font.lfHeight);
    const double cell = font.lfHeight == 0 ? 16.0 : static_cast<double>(font.lfHeight);
    const QFontMetricsF metrics(FontAtPixels(font, mapping, cell));
    const double line = metrics.ascent() + metrics.descent();
    return line > 0 ? std::floor(cell * cell / line) : cell;
}
} // namespace

QFont FontFor(const LOGFONT& font)
{
    const FaceMapping* mapping = MappingOf(font);
    return FontAtPixels(font, mapping, LetterHeight(font, mapping) * (mapping ? mapping->scale : 1.0));
}

int LineHeightOf(const LOGFONT& font)
{
    if (font.lfHeight >= 0)
        return font.lfHeight == 0 ? 16 : static_cast<int>(font.lfHeight);
    // The letters' ascent and descent, each to the next pixel; a face set narrower than its
    // font keeps its own line height: the font at its full size.
    const QFontMetricsF metrics(FontAtPixels(font, MappingOf(font), -static_cast<double>(font.lfHeight)));
    return static_cast<int>(std::ceil(metrics.ascent()) + std::ceil(metrics.descent()));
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
