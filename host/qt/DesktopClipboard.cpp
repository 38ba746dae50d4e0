/*
 * Moves text between the model's clipboard and the desktop's: text read from the desktop gets CR
 * LF line ends and is kept only if HeldAnsi can hold it, and text written goes to Unicode with LF
 * line ends.
 */
#include "host/qt/DesktopClipboard.h"

#include "host/qt/Text.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {
// The desktop's text with the model's line ends.
std::optional<QString> DesktopText()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    if (!data || !data->hasText())
        return std::nullopt;
    QString text = data->text();
    // CR LF is cut to LF first so the next step adds no second CR: "a\r\nb" becomes "a\nb", then
    // "a\r\nb".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\n', QStringLiteral("\r\n"));
    return text;
}
} // namespace

std::optional<std::string> DesktopClipboard::GetText() const
{
    const std::optional<QString> text = DesktopText();
    return text ? HeldAnsi(*text) : std::nullopt;
}

bool DesktopClipboard::HoldsTextNotKept() const
{
    const std::optional<QString> text = DesktopText();
    return text && !HeldAnsi(*text);
}

void DesktopClipboard::SetText(const std::string& text)
{
    QString shown = FromAnsi(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QGuiApplication::clipboard()->setText(shown, QClipboard::Clipboard);
}
