#pragma once
// A row view for document tests: rows 20 pixels high, one below the other from the top,
// control ids from 200; it keeps the page titles it was given and ignores the rest.

#include <string>
#include <vector>

#include "imageeditor/ui/CZulRowView.h"

class StackedRowView : public CZulRowView {
public:
    std::vector<std::string> titles;

    void SetPageTitle(const std::string& title) override
    {
        titles.push_back(title);
        top_ = 30;
    }
    int NextControlId() override { return nextId_++; }
    void NextRowRect(RECT& rect) override
    {
        rect = RECT{5, top_, 395, top_ + 20};
        top_ += 25;
    }
    void GetRowExtent(RECT& rect) override
    {
        rect.left = 5;
        rect.right = 395;
    }
    void SetHelpText(const std::string&) override {}
    void ToggleFreezeHelp() override {}
    void GoToPage(const std::string&) override {}
    void MarkPageModified() override {}
    void MarkPageError() override {}

private:
    int nextId_ = 200;
    int top_ = 30;
};
