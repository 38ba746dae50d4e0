#pragma once
// A test fixture for the view tests: the page tree without rows. Pages keep their names and
// sub-pages; the items of a page are parsed but show nothing, so that a test's page driver can
// put rows of its own on each page.

#include <memory>
#include <string>
#include <vector>

#include "imageeditor/document/PageDriver.h"
#include "imageeditor/script/ScriptItemFactory.h"

// A page of the outline: its name and its sub-pages.
class OutlinePage : public Phrase {
public:
    explicit OutlinePage(std::string name) : name_(std::move(name)) {}
    const std::string& GetName() const { return name_; }
    std::vector<std::unique_ptr<Phrase>>& SubPages() { return subPages_; }

private:
    std::string name_;
    std::vector<std::unique_ptr<Phrase>> subPages_;
};

class OutlineItemFactory : public ScriptItemFactory {
public:
    std::unique_ptr<Phrase> NewPage(const Phrase_String& name, Phrase_List* items, Phrase_List* table,
                                    Phrase_List* subPages) override;
    std::unique_ptr<Phrase> NewStaticFeatures(const char* text, int style) override;
    std::unique_ptr<Phrase> NewComboFeature(const char* symbol, const Phrase_String& title,
                                            const char* listName, const Phrase_String* help) override;
    std::unique_ptr<Phrase> NewEditHexFeature(const char* symbol, const Phrase_String& title,
                                              const Phrase_String* help) override;
    std::unique_ptr<Phrase> NewEditHexEndFeature(const char* symbol, const Phrase_String& title,
                                                 const Phrase_String* help) override;
    std::unique_ptr<Phrase> NewEditDecFeature(const char* symbol, const Phrase_String& title,
                                              const Phrase_String* help) override;
    std::unique_ptr<Phrase> NewEditBinFeature(const char* symbol, const Phrase_String& title,
                                              const Phrase_String* help) override;
    std::unique_ptr<Phrase> NewEditBinEndFeature(const char* symbol, const Phrase_String& title,
                                                 const Phrase_String* help) override;
    std::unique_ptr<Phrase> NewEditTextFeature(const char* symbol, const Phrase_String& title,
                                               const Phrase_String* help) override;
    std::unique_ptr<Phrase> NewMultiTextFeature(const char* symbol, const Phrase_String& title,
                                                const Phrase_String* help) override;
    std::unique_ptr<Phrase> NewLinkFeature(const Phrase_String& caption, const char* target,
                                           const Phrase_String* help) override;
    std::unique_ptr<Phrase> NewStringTableFeature(const char* symbol, std::unique_ptr<Phrase_List> strings,
                                                  const Phrase_String* help) override;
    std::unique_ptr<Phrase> NewTableFeature(const char* symbol, const Phrase_String& title,
                                            const Phrase_List& columns, const Phrase_String* help) override;
};

class OutlinePageDriver : public PageDriver {
public:
    HTREEITEM InsertIntoTree(Phrase& page, CTreeCtrl& tree, HTREEITEM parent) override;
    // Shows the page's name as the view's title; there are no rows.
    void CreateControls(Phrase& page, CZulRowView* view, ScriptLayout& layout, bool& settingsFailed) override;
    void WriteValues(Phrase&, ScriptLayout&) override {}
    bool IsModified(Phrase&, ScriptLayout&) override { return false; }
    void Close(Phrase&, ScriptLayout&) override {}
    void DestroyControls(Phrase&) override {}
};
