#pragma once
// The constructors of pages and items that the script grammar calls as its page and item
// productions reduce. Each returns the new object, owned by the caller (the grammar carries it
// on its parse stack until a page or the document takes it).
//
// Borrowed arguments (references and pointers to values) stay with the parse stack and die
// after the reduce: a constructor copies what it keeps, or moves list elements out of a
// borrowed list and sets their slots to none (plist::Release). A pointer argument may be none
// where the script leaves the part out (help text, item list, table list, sub-page list).
//
// The user interface implements this (pages and feature items); tests implement it with a
// recorder.

#include <memory>

#include "scriptvalues/Phrase.h"
#include "scriptvalues/Phrase_List.h"
#include "scriptvalues/Phrase_String.h"

class ScriptItemFactory {
public:
    virtual ~ScriptItemFactory() = default;

    // CPage: name; items (list of items), table (a list of one table item), sub-pages (list of
    // pages); each list borrowed, or none.
    virtual std::unique_ptr<Phrase> NewPage(const Phrase_String& name, Phrase_List* items,
                                            Phrase_List* table, Phrase_List* subPages) = 0;

    // CStaticFeatures: the text's characters; style 0 for Title, 1 for TitleB.
    virtual std::unique_ptr<Phrase> NewStaticFeatures(const char* text, int style) = 0;

    // CComboFeature: symbol (with its $), title, list name (with its &), help or none.
    virtual std::unique_ptr<Phrase> NewComboFeature(const char* symbol, const Phrase_String& title,
                                                    const char* listName,
                                                    const Phrase_String* help) = 0;

    // The number items, one per display style: symbol, title, help or none.
    virtual std::unique_ptr<Phrase> NewEditHexFeature(const char* symbol, const Phrase_String& title,
                                                      const Phrase_String* help) = 0;
    virtual std::unique_ptr<Phrase> NewEditHexEndFeature(const char* symbol,
                                                         const Phrase_String& title,
                                                         const Phrase_String* help) = 0;
    virtual std::unique_ptr<Phrase> NewEditDecFeature(const char* symbol, const Phrase_String& title,
                                                      const Phrase_String* help) = 0;
    virtual std::unique_ptr<Phrase> NewEditBinFeature(const char* symbol, const Phrase_String& title,
                                                      const Phrase_String* help) = 0;
    virtual std::unique_ptr<Phrase> NewEditBinEndFeature(const char* symbol,
                                                         const Phrase_String& title,
                                                         const Phrase_String* help) = 0;

    // CEditTextFeature and CMultiTextFeature: symbol, title, help or none.
    virtual std::unique_ptr<Phrase> NewEditTextFeature(const char* symbol, const Phrase_String& title,
                                                       const Phrase_String* help) = 0;
    virtual std::unique_ptr<Phrase> NewMultiTextFeature(const char* symbol,
                                                        const Phrase_String& title,
                                                        const Phrase_String* help) = 0;

    // CLinkFeature: the caption; the target page path's characters; help or none.
    virtual std::unique_ptr<Phrase> NewLinkFeature(const Phrase_String& caption, const char* target,
                                                   const Phrase_String* help) = 0;

    // CStringTableFeature: symbol; the list of Phrase_String entries, which the item owns from
    // now on; help or none.
    virtual std::unique_ptr<Phrase> NewStringTableFeature(const char* symbol,
                                                          std::unique_ptr<Phrase_List> strings,
                                                          const Phrase_String* help) = 0;

    // CTableFeature: symbol (copied); title; the list of PhraseColumn (borrowed); help or none.
    virtual std::unique_ptr<Phrase> NewTableFeature(const char* symbol, const Phrase_String& title,
                                                    const Phrase_List& columns,
                                                    const Phrase_String* help) = 0;
};
