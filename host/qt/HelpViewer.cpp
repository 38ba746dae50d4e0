/*
 * Answers help requests through the installed ScopedHtmlHelpViewer hook by mapping a request's
 * file and command to an HTML page of a help folder, then showing it in one Qt window built on
 * first use. Show resolves the page through PageOf (SplitRequest, then PageIn), points the browser
 * at it and returns a hidden model window that represents the viewer. Search scans the folder's
 * html/ pages in path order and writes a results page of links. The window, browser and query box
 * are held through QPointer, so each reads as null once Qt destroys it.
 */
#include "host/qt/HelpViewer.h"

#include "host/qt/Text.h"
#include "host/win/WinStyles.h"
#include "host/win/WindowApi.h"
#include "host/win/WindowSystem.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

namespace {
// The help file's path and the topic after "::", the path in this machine's form.
struct HelpFile {
    QString folder;
    QString topic;
};

std::optional<HelpFile> SplitRequest(const std::string& file)
{
    QString text = FromAnsi(file);
    QString topic;
    // Everything after the first "::" is the topic; "a/b.chm::/html/t.htm" gives the file
    // "a/b.chm" and, once the leading slash goes below, the topic "html/t.htm".
    if (const qsizetype cut = text.indexOf(QStringLiteral("::")); cut >= 0) {
        topic = text.mid(cut + 2);
        text.truncate(cut);
    }
    text.replace(u'\\', u'/');
    topic.replace(u'\\', u'/');
    while (topic.startsWith(u'/'))
        topic.remove(0, 1);
    // The help file must be an existing folder, so a plain file answers nothing.
    if (text.isEmpty() || !QFileInfo(text).isDir())
        return std::nullopt;
    return HelpFile{QDir(text).absolutePath(), topic};
}

// A page of the folder: a relative path that does not climb out of it.
std::optional<QString> PageIn(const QString& folder, const QString& relative)
{
    // A ".." segment anywhere rejects the path, as "a/../b" shows; an empty path is rejected too,
    // so callers pass a default page name.
    if (relative.isEmpty() || relative.split(u'/').contains(QStringLiteral("..")))
        return std::nullopt;
    const QString path = QDir(folder).filePath(relative);
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    return path;
}

struct PageText {
    QString title;
    QString text;
};

PageText ReadPage(const QString& path)
{
    QFile file(path);
    // An unreadable page reads as an empty title and text, so a search with words never matches
    // it.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QTextDocument document;
    // Parsed as UTF-8 HTML so that the title and the markup-free text can be searched.
    document.setHtml(QString::fromUtf8(file.readAll()));
    return PageText{document.metaInformation(QTextDocument::DocumentTitle), document.toPlainText()};
}
} // namespace

// The hook captures this, so it must be released before the rest of the viewer goes; the
// destructor resets it first.
HelpViewer::HelpViewer()
    : installed_(std::make_unique<ScopedHtmlHelpViewer>([this](const HtmlHelpRequest& request) { return Show(request); }))
{
}

HelpViewer::~HelpViewer()
{
    // The hook goes first so no request reaches a viewer being destroyed; then the parentless
    // window is deleted, which does nothing if Qt has already destroyed it.
    installed_.reset();
    delete window_.data();
}

std::optional<QString> HelpViewer::PageOf(const HtmlHelpRequest& request)
{
    const std::optional<HelpFile> file = SplitRequest(request.file);
    if (!file)
        return std::nullopt;
    // Topic and contents both fall back to contents.htm when there is no topic; any other command
    // answers nothing.
    switch (request.command) {
    case HH_DISPLAY_TOPIC:
    case HH_DISPLAY_TOC:
        return PageIn(file->folder, file->topic.isEmpty() ? QStringLiteral("contents.htm") : file->topic);
    case HH_DISPLAY_INDEX: return PageIn(file->folder, QStringLiteral("index.htm"));
    case HH_DISPLAY_SEARCH: return PageIn(file->folder, QStringLiteral("search.htm"));
    default: return std::nullopt;
    }
}

void HelpViewer::MakeWindow()
{
    // A parentless top-level window owned by the viewer and deleted in its destructor.
    auto* window = new QWidget(nullptr, Qt::Window);
    window->resize(640, 520);
    auto* column = new QVBoxLayout(window);
    auto* row = new QHBoxLayout;
    auto* contents = new QPushButton(QStringLiteral("Contents"), window);
    auto* index = new QPushButton(QStringLiteral("Index"), window);
    auto* query = new QLineEdit(window);
    query->setPlaceholderText(QStringLiteral("Search for words"));
    auto* search = new QPushButton(QStringLiteral("Search"), window);
    row->addWidget(contents);
    row->addWidget(index);
    row->addWidget(new QLabel(QStringLiteral("Search:"), window));
    row->addWidget(query, 1);
    row->addWidget(search);
    column->addLayout(row);
    auto* browser = new QTextBrowser(window);
    browser->setOpenExternalLinks(false);
    browser->setOpenLinks(true);
    column->addWidget(browser, 1);
    // Connected with the browser as context, so these handlers stop once the browser is destroyed.
    QObject::connect(contents, &QPushButton::clicked, browser, [this] {
        if (auto page = PageIn(folder_, QStringLiteral("contents.htm")))
            browser_->setSource(QUrl::fromLocalFile(*page));
    });
    QObject::connect(index, &QPushButton::clicked, browser, [this] {
        if (auto page = PageIn(folder_, QStringLiteral("index.htm")))
            browser_->setSource(QUrl::fromLocalFile(*page));
    });
    auto run = [this] { Search(query_->text()); };
    QObject::connect(search, &QPushButton::clicked, browser, run);
    QObject::connect(query, &QLineEdit::returnPressed, browser, run);
    // Links leave neither the folder nor this window.
    QObject::connect(browser, &QTextBrowser::anchorClicked, browser, [this](const QUrl& url) {
        const QString path = url.toLocalFile();
        // A non-local link, or a path outside the folder, sets the browser back to its current
        // source; with folder_ "/h/zul.chm", "/h/zul.chm/html/a.htm" passes but
        // "/h/zul.chmx/a.htm" does not, because of the trailing '/'.
        if (!url.isLocalFile() || !QFileInfo(path).absoluteFilePath().startsWith(folder_ + u'/'))
            browser_->setSource(browser_->source());
    });
    QObject::connect(browser, &QTextBrowser::sourceChanged, window, [this] {
        window_->setWindowTitle(browser_->documentTitle().isEmpty() ? QStringLiteral("Help") : browser_->documentTitle());
    });
    window_ = window;
    browser_ = browser;
    query_ = query;
}

HWND HelpViewer::Show(const HtmlHelpRequest& request)
{
    const std::optional<QString> page = PageOf(request);
    if (!page)
        return nullptr;
    // The window is built once and reused, or built again if Qt has destroyed it.
    if (!window_)
        MakeWindow();
    // SplitRequest already succeeded inside PageOf, so the dereference holds.
    folder_ = SplitRequest(request.file)->folder;
    // The search path lets relative links in the pages resolve inside the folder.
    browser_->setSearchPaths({folder_});
    browser_->setSource(QUrl::fromLocalFile(*page));
    if (request.command == HH_DISPLAY_SEARCH)
        query_->setFocus();
    window_->show();
    window_->raise();
    window_->activateWindow();
    // The viewer's window in the program's terms: a window of the model that stands for it.
    if (!IsWindow(handle_))
        handle_ = CreateWindowEx(0, "Static", "Help", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    return handle_;
}

void HelpViewer::Search(const QString& words)
{
    // Before the first request there is no window, so nothing happens.
    if (!browser_)
        return;
    // Words are split on whitespace, with empty parts dropped; "  a  b " gives "a" and "b".
    const QStringList wanted = words.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    QString html = QStringLiteral("<html><head><title>Search</title></head><body><h1>Search</h1>");
    if (wanted.isEmpty()) {
        html += QStringLiteral("<p>Type the words to look for.</p>");
    } else {
        QStringList found;
        // Only html/ itself is listed, without its subfolders, because the iterator is not given
        // the Subdirectories flag.
        QDirIterator pages(QDir(folder_).filePath(QStringLiteral("html")), {QStringLiteral("*.htm"), QStringLiteral("*.html")},
                           QDir::Files);
        QStringList paths;
        while (pages.hasNext())
            paths << pages.next();
        // Sorted so results come in path order whatever order the file system lists them.
        paths.sort();
        for (const QString& path : paths) {
            const PageText page = ReadPage(path);
            // A page matches only if its plain text holds every word, case ignored, even inside
            // longer words.
            const bool all = std::all_of(wanted.begin(), wanted.end(), [&](const QString& word) {
                return page.text.contains(word, Qt::CaseInsensitive);
            });
            if (!all)
                continue;
            const QString& title = page.title;
            found << QStringLiteral("<li><a href=\"%1\">%2</a></li>")
                         .arg(QUrl::fromLocalFile(path).toString(), (title.isEmpty() ? QFileInfo(path).fileName() : title).toHtmlEscaped());
        }
        // The typed words are escaped before they go into the HTML.
        html += QStringLiteral("<p>Pages that hold &ldquo;%1&rdquo;: %2</p>").arg(words.toHtmlEscaped()).arg(found.size());
        if (!found.isEmpty())
            html += QStringLiteral("<ul>") + found.join(QString()) + QStringLiteral("</ul>");
    }
    html += QStringLiteral("</body></html>");
    browser_->setHtml(html);
    window_->setWindowTitle(QStringLiteral("Help: search"));
}
