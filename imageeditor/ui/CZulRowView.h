#pragma once
// The page view as the rows of a page see it: a scroll view, the parent window of every row
// window, which hands out row rectangles and control identifiers and passes the rows'
// requests on to the document. The page view of the editor implements it; tests use a small one of their own.

#include <string>

#include "host/win/ScrollView.h"

class CZulRowView : public CScrollView {
public:
    // Shows the page's name as its title and starts the row layout afresh.
    virtual void SetPageTitle(const std::string& title) = 0;
    // The identifier for the next row window.
    virtual int NextControlId() = 0;
    // The next row's rectangle; the layout then moves one row down.
    virtual void NextRowRect(RECT& rect) = 0;
    // Only the left and right edges of the rows.
    virtual void GetRowExtent(RECT& rect) = 0;

    // Forwarders to the document.
    virtual void SetHelpText(const std::string& text) = 0;
    virtual void ToggleFreezeHelp() = 0;
    virtual void GoToPage(const std::string& path) = 0;
    virtual void MarkPageModified() = 0;
    virtual void MarkPageError() = 0;
};
