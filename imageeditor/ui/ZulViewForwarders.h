#pragma once
// What a row window asks of its parent, the page view: the view forwards each request to
// its document. The row windows and grids find it by a type test on their parent window;
// a parent that is not a page view simply gets no requests.

#include <string>

class CWnd;

class ZulViewForwarders {
public:
    virtual ~ZulViewForwarders() = default;
    // Unless the help is frozen the help pane shows the text.
    virtual void SetHelpText(const std::string& text) = 0;
    // Flips the help freeze (Ctrl+click).
    virtual void ToggleFreezeHelp() = 0;
    // Selects the page that the path names (a link button).
    virtual void GoToPage(const std::string& path) = 0;
    // Marks the current page, and its parents, modified in the page tree.
    virtual void MarkPageModified() = 0;
    // Marks the current page, and its parents, as holding an item in error.
    virtual void MarkPageError() = 0;
};

// The page view that is the window's parent, or null.
ZulViewForwarders* ViewForwardersOf(const CWnd* window);
