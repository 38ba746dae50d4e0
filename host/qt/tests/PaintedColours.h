#pragma once
// How readable a window is: the colours each of its widgets writes its text with and the
// colour behind that text, as the style draws the widget's kind, and the contrast ratio of the
// two (WCAG 2's: 4.5 is the least for body text). A dark palette as a desktop's theme hands it
// to an application, for the tests that run the programs under it.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QToolButton>
#include <QTextEdit>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

// WCAG 2's contrast ratio of two colours: 1 (the same) to 21 (black on white).
inline double ContrastRatio(const QColor& a, const QColor& b)
{
    auto luminance = [](const QColor& colour) {
        auto channel = [](double value) {
            value /= 255.0;
            return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(colour.red()) + 0.7152 * channel(colour.green()) + 0.0722 * channel(colour.blue());
    };
    const double one = luminance(a);
    const double other = luminance(b);
    return (std::max(one, other) + 0.05) / (std::min(one, other) + 0.05);
}

// Adwaita's dark palette as Qt's GTK 3 platform theme gives it to an application
// (QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark): light text on dark grounds, and the
// theme's pale tool tips with black text. Its window text is the model's face colour.
inline QPalette DarkDesktopPalette()
{
    struct Entry {
        QPalette::ColorRole role;
        const char* normal;
        const char* disabled;
    };
    static const Entry entries[] = {
        {QPalette::WindowText, "#f0f0f0", "#828282"}, {QPalette::Button, "#323232", "#323232"},
        {QPalette::Light, "#4b4b4b", "#4b4b4b"},      {QPalette::Midlight, "#2a2a2a", "#2a2a2a"},
        {QPalette::Dark, "#212121", "#bebebe"},       {QPalette::Mid, "#262626", "#262626"},
        {QPalette::Text, "#f0f0f0", "#828282"},       {QPalette::BrightText, "#4b4b4b", "#4b4b4b"},
        {QPalette::ButtonText, "#f0f0f0", "#828282"}, {QPalette::Base, "#242424", "#323232"},
        {QPalette::Window, "#323232", "#323232"},     {QPalette::Shadow, "#191919", "#252525"},
        {QPalette::Highlight, "#308cc6", "#919191"},  {QPalette::HighlightedText, "#f0f0f0", "#f0f0f0"},
        {QPalette::Link, "#308cc6", "#308cc6"},       {QPalette::LinkVisited, "#ff00ff", "#ff00ff"},
        {QPalette::AlternateBase, "#2b2b2b", "#2b2b2b"}, {QPalette::ToolTipBase, "#ffffdc", "#ffffdc"},
        {QPalette::ToolTipText, "#000000", "#000000"}, {QPalette::PlaceholderText, "#f0f0f0", "#f0f0f0"},
    };
    QPalette palette;
    for (const Entry& entry : entries) {
        palette.setColor(QPalette::Active, entry.role, QColor(QLatin1String(entry.normal)));
        palette.setColor(QPalette::Inactive, entry.role, QColor(QLatin1String(entry.normal)));
        palette.setColor(QPalette::Disabled, entry.role, QColor(QLatin1String(entry.disabled)));
    }
    return palette;
}

// Sets the application's palette for as long as it lives, as a desktop's theme does, and
// gives the old one back.
class ScopedDesktopPalette {
public:
    explicit ScopedDesktopPalette(const QPalette& palette) : before_(QApplication::palette())
    {
        QApplication::setPalette(palette);
    }
    ~ScopedDesktopPalette() { QApplication::setPalette(before_); }
    ScopedDesktopPalette(const ScopedDesktopPalette&) = delete;
    ScopedDesktopPalette& operator=(const ScopedDesktopPalette&) = delete;

private:
    QPalette before_;
};

// One text a widget writes, the colour it writes it in and the colour it lies on.
struct PaintedText {
    std::string what;
    QColor text;
    QColor background;

    double Contrast() const { return ContrastRatio(text, background); }
    // "what: #text on #background"
    std::string Row() const
    {
        return what + ": " + text.name().toStdString() + " on " + background.name().toStdString();
    }
};

namespace painted_detail {
inline QPalette::ColorGroup GroupOf(const QWidget& widget)
{
    if (!widget.isEnabled())
        return QPalette::Disabled;
    return widget.isActiveWindow() ? QPalette::Active : QPalette::Inactive;
}

inline QColor ColourOf(const QWidget& widget, QPalette::ColorRole role)
{
    return widget.palette().color(GroupOf(widget), role);
}

// The colour that shows behind a widget that paints no background of its own: that of the
// nearest widget at or above it that fills its background (a window always does).
inline QColor Behind(const QWidget& widget)
{
    for (const QWidget* at = &widget; at; at = at->parentWidget()) {
        if (at->autoFillBackground() || at->isWindow())
            return ColourOf(*at, at->backgroundRole());
        // A scroll area's viewport fills its base; the area itself lies under the viewport.
        if (const auto* area = qobject_cast<const QAbstractScrollArea*>(at->parentWidget());
            area && area->viewport() == at && at->autoFillBackground())
            return ColourOf(*at, at->backgroundRole());
    }
    return QColor();
}

// The kind and text of a widget, as a row of a table names it.
inline std::string Name(const QWidget& widget, const QString& text)
{
    QString shown = text;
    shown.replace(u'\n', u' ');
    if (shown.size() > 24)
        shown = shown.left(24) + QStringLiteral("...");
    return std::string(widget.metaObject()->className()) + " \"" + shown.toStdString() + "\"";
}

inline bool Shown(const QWidget& widget) { return widget.isVisible() && widget.width() > 0 && widget.height() > 0; }
} // namespace painted_detail

// The texts `widget` itself writes (none for a widget that shows no text).
inline std::vector<PaintedText> TextsOf(const QWidget& widget)
{
    using namespace painted_detail;
    std::vector<PaintedText> texts;
    auto add = [&](const QString& text, QPalette::ColorRole textRole, const QColor& background) {
        if (!text.trimmed().isEmpty())
            texts.push_back({Name(widget, text), ColourOf(widget, textRole), background});
    };
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        if (label->pixmap().isNull())
            add(label->text(), label->foregroundRole(), Behind(widget));
    } else if (const auto* tool = qobject_cast<const QToolButton*>(&widget)) {
        // A tool bar's button shows its picture; its text is the tip's.
        if (tool->toolButtonStyle() != Qt::ToolButtonIconOnly)
            add(tool->text(), QPalette::ButtonText, ColourOf(widget, QPalette::Button));
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
        const bool mark = qobject_cast<const QCheckBox*>(button) || qobject_cast<const QRadioButton*>(button);
        if (mark)
            add(button->text(), QPalette::WindowText, Behind(widget));
        else
            add(button->text(), QPalette::ButtonText, ColourOf(widget, QPalette::Button));
    } else if (const auto* group = qobject_cast<const QGroupBox*>(&widget)) {
        add(group->title(), QPalette::WindowText, Behind(widget));
    } else if (const auto* edit = qobject_cast<const QLineEdit*>(&widget)) {
        add(edit->text(), QPalette::Text, ColourOf(widget, QPalette::Base));
    } else if (const auto* combo = qobject_cast<const QComboBox*>(&widget)) {
        if (combo->isEditable())
            add(combo->currentText(), QPalette::Text, ColourOf(widget, QPalette::Base));
        else
            add(combo->currentText(), QPalette::ButtonText, ColourOf(widget, QPalette::Button));
    } else if (const auto* plain = qobject_cast<const QPlainTextEdit*>(&widget)) {
        add(plain->toPlainText(), QPalette::Text, ColourOf(*plain->viewport(), QPalette::Base));
    } else if (const auto* rich = qobject_cast<const QTextEdit*>(&widget)) {
        add(rich->toPlainText(), QPalette::Text, ColourOf(*rich->viewport(), QPalette::Base));
    } else if (const auto* list = qobject_cast<const QListWidget*>(&widget)) {
        // The items in the list's own colours (a selected one shows in the desktop's
        // selection colours, a pair of their own).
        for (int i = 0; i < list->count(); ++i)
            add(list->item(i)->text(), QPalette::Text, ColourOf(*list->viewport(), QPalette::Base));
    } else if (const auto* tree = qobject_cast<const QTreeWidget*>(&widget)) {
        for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(tree)); *it; ++it)
            if (!tree->visualItemRect(*it).isEmpty())
                add((*it)->text(0), QPalette::Text, ColourOf(*tree->viewport(), QPalette::Base));
    } else if (const auto* tabs = qobject_cast<const QTabBar*>(&widget)) {
        for (int i = 0; i < tabs->count(); ++i)
            add(tabs->tabText(i), QPalette::WindowText, ColourOf(widget, QPalette::Window));
    } else if (const auto* bar = qobject_cast<const QMenuBar*>(&widget)) {
        // The style writes a menu bar's titles in its button text over its window colour.
        for (const QAction* action : bar->actions())
            for (const QPalette::ColorRole role : {QPalette::ButtonText, QPalette::WindowText})
                add(action->text(), role, ColourOf(widget, QPalette::Window));
    } else if (const auto* menu = qobject_cast<const QMenu*>(&widget)) {
        for (const QAction* action : menu->actions())
            if (!action->isSeparator())
                for (const QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
                    add(action->text(), role, ColourOf(widget, QPalette::Window));
    }
    return texts;
}

// The texts of `window` and of every widget shown in it, top down.
inline std::vector<PaintedText> PaintedTexts(const QWidget& window)
{
    std::vector<PaintedText> texts = TextsOf(window);
    for (const QWidget* child : window.findChildren<QWidget*>()) {
        if (!painted_detail::Shown(*child) || child->window() != window.window())
            continue;
        // An item view's viewport and scroll bars are parts of the view.
        std::vector<PaintedText> more = TextsOf(*child);
        texts.insert(texts.end(), more.begin(), more.end());
    }
    return texts;
}

// The texts among `texts` whose contrast is below 4.5, one a line ("" when none).
inline std::string Unreadable(const std::vector<PaintedText>& texts)
{
    std::string rows;
    for (const PaintedText& text : texts)
        if (text.Contrast() < 4.5)
            rows += text.Row() + " (" + std::to_string(text.Contrast()) + ")\n";
    return rows;
}

// The distinct colour choices among `texts`, each with how the first widget that made it is
// named: "QLineEdit: #000000 on #ffffff" and so on, sorted.
inline std::vector<std::string> ColourChoices(const std::vector<PaintedText>& texts)
{
    QMap<QString, bool> seen;
    std::vector<std::string> rows;
    for (const PaintedText& text : texts) {
        const std::string kind = text.what.substr(0, text.what.find(' '));
        const std::string row = kind + ": " + text.text.name().toStdString() + " on " + text.background.name().toStdString();
        if (!seen.contains(QString::fromStdString(row))) {
            seen.insert(QString::fromStdString(row), true);
            rows.push_back(row);
        }
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}
