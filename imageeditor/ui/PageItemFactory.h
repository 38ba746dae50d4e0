/*
 * Declares the factory that the script grammar calls to build its pages and items. Each method
 * overrides one ScriptItemFactory constructor and returns the new page or item as an owning Phrase
 * pointer.
 */
#pragma once
// The constructors of pages and items that the script grammar calls: each production's
// page or item, built from the parse values as the classes take them.

#include "imageeditor/script/ScriptItemFactory.h"

// Has no state of its own, so every call depends only on its arguments.
class PageItemFactory : public ScriptItemFactory {
public:
    // The name, the item list, the table list and the sub-page list of one page production.
    std::unique_ptr<Phrase> NewPage(const Phrase_String& name, Phrase_List* items, Phrase_List* table,
                                    Phrase_List* subPages) override;
    // The static row's text and its style number.
    std::unique_ptr<Phrase> NewStaticFeatures(const char* text, int style) override;
    // A drop-down item: the field's symbol, the row title, the name of its list and an optional
    // help text.
    std::unique_ptr<Phrase> NewComboFeature(const char* symbol, const Phrase_String& title, const char* listName,
                                            const Phrase_String* help) override;
    // Each of the five number items takes the field's symbol, the row title and an optional help
    // text.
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
    // The text items take the same three values as the number items.
    std::unique_ptr<Phrase> NewEditTextFeature(const char* symbol, const Phrase_String& title,
                                               const Phrase_String* help) override;
    std::unique_ptr<Phrase> NewMultiTextFeature(const char* symbol, const Phrase_String& title,
                                                const Phrase_String* help) override;
    // A link row takes its caption, a target string and an optional help text.
    std::unique_ptr<Phrase> NewLinkFeature(const Phrase_String& caption, const char* target,
                                           const Phrase_String* help) override;
    // The list of strings is handed over by ownership.
    std::unique_ptr<Phrase> NewStringTableFeature(const char* symbol, std::unique_ptr<Phrase_List> strings,
                                                  const Phrase_String* help) override;
    // The columns are declared const, yet the item takes them out of the parser's list.
    std::unique_ptr<Phrase> NewTableFeature(const char* symbol, const Phrase_String& title,
                                            const Phrase_List& columns, const Phrase_String* help) override;
};
