#pragma once
// The help viewer on the desktop: while the driver is installed it answers the programs'
// help requests (HtmlHelp) with a window of its own that shows the compiled help file's
// HTML pages. The help file is a folder of pages ("zul.chm" beside the program); a request
// names it in the program's form ("C:\x\zul.chm" or "/x/bin\zul.chm", perhaps followed by
// "::/html/topic.htm"). Contents, index and search show "contents.htm", "index.htm" and
// "search.htm" of the folder (the search page lists the pages of html/ that hold the typed
// words), a topic its own page. The viewer's links stay inside the folder. A file that is
// not a folder of pages, or a page that does not exist, answers null (no window), so the
// program says the help file is missing.

#include "host/win/HtmlHelp.h"

#include <QLineEdit>
#include <QPointer>
#include <QString>
#include <QTextBrowser>
#include <QWidget>

#include <memory>
#include <optional>


class HelpViewer {
public:
    HelpViewer();
    ~HelpViewer();
    HelpViewer(const HelpViewer&) = delete;
    HelpViewer& operator=(const HelpViewer&) = delete;

    // The page a request shows (absolute path), or nothing.
    static std::optional<QString> PageOf(const HtmlHelpRequest& request);
    // The viewer's window (null before the first request), and its page view.
    QWidget* Window() const { return window_; }
    QTextBrowser* Browser() const { return browser_; }
    // Lists the pages of the help file's html/ folder that hold every word of the text.
    void Search(const QString& words);

private:
    HWND Show(const HtmlHelpRequest& request);
    void MakeWindow();

    QPointer<QWidget> window_;
    QPointer<QTextBrowser> browser_;
    QPointer<QLineEdit> query_;
    QString folder_;
    HWND handle_ = nullptr;
    std::unique_ptr<ScopedHtmlHelpViewer> installed_;
};
