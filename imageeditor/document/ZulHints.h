#pragma once
// The update hints that the document sends its views, and the objects that travel with them.

#include <string>

#include "host/win/Archive.h"

enum ZulHint : int {
    HintPageSelected = 1,   // the page view builds the rows of the current page
    HintHelpText = 2,       // with HintText: the help pane shows the text unless help is frozen
    HintGoToPage = 3,       // with HintText: the page tree selects the page of that path
    HintContentsDeleted = 4,// the views empty themselves
    HintScriptReparsed = 5, // the page tree is rebuilt and reselects its page
    HintDocumentOpened = 6, // with HintValue 1
};

// A text that travels with a hint (the help text, a page path).
class HintText : public CObject {
public:
    explicit HintText(std::string text) : text_(std::move(text)) {}
    const std::string& GetText() const { return text_; }

private:
    std::string text_;
};

// A number that travels with a hint.
class HintValue : public CObject {
public:
    explicit HintValue(int value) : value_(value) {}
    int GetValue() const { return value_; }

private:
    int value_;
};
