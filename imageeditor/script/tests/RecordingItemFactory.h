/*
 * Implements the script's item factory with phrases that record only a description and a key, so
 * tests compare what a script built as plain strings. NewPage takes each element out of the lists
 * it is handed, collects their keys in order and nests the descriptions of its sub-pages, which it
 * keeps. Every other New method goes through Item, which also appends each description to the
 * factory's items list, so that list holds items no page ever received as well. Describe and
 * HelpText turn a phrase or an optional help text into its text, "none" for null.
 */
#pragma once
// The script's item factory as the tests of the script, the document and the application
// use it: every page and item it makes is a phrase that describes itself, "Kind(arguments)",
// a page "Page(name)[items][table]{sub-pages}". A page also keeps its name, the keys of its
// items and its sub-pages. A new item kind of the script is added here, once.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "imageeditor/script/ScriptItemFactory.h"
#include "scriptvalues/PhraseColumn.h"

// An item or a page, as its description. An item's key is what the document's tests name it
// by: its symbol, a title's text, a link's caption.
class RecordedPhrase : public Phrase {
public:
    RecordedPhrase(std::string description, std::string key)
        : description_(std::move(description)), key_(std::move(key))
    {
    }
    const std::string& Describe() const { return description_; }
    const std::string& Key() const { return key_; }

private:
    std::string description_;
    std::string key_;
};

class RecordedPage : public RecordedPhrase {
public:
    // The base is built before the member, so it copies name before the member moves it.
    RecordedPage(std::string description, std::string name)
        : RecordedPhrase(std::move(description), name), name(std::move(name))
    {
    }
    std::string name;
    std::vector<std::string> items;   // the keys of its items, then of its table
    // Owns the sub-pages NewPage took from its list.
    std::vector<std::unique_ptr<Phrase>> subPages;
};

// A recorded phrase gives its description, a Phrase_String its text in double quotes, null "none"
// and any other phrase "?".
inline std::string Describe(const Phrase* phrase)
{
    if (!phrase)
        return "none";
    if (auto* recorded = dynamic_cast<const RecordedPhrase*>(phrase))
        return recorded->Describe();
    if (auto* text = dynamic_cast<const Phrase_String*>(phrase))
        return "\"" + text->Text() + "\"";
    return "?";
}

// Optional help is shown quoted, or "none" when absent.
inline std::string HelpText(const Phrase_String* help)
{
    return help ? "\"" + help->Text() + "\"" : "none";
}

class RecordingItemFactory : public ScriptItemFactory {
public:
    // Every item made, including those a page never received.
    std::vector<std::string> items;

    // Example: name Main, one Title "A" item, no table and no sub-page list give
    // "Page(Main)[Title(A)][none]{none}"; an empty list gives "[]" rather than "[none]".
    std::unique_ptr<Phrase> NewPage(const Phrase_String& name, Phrase_List* itemList, Phrase_List* table,
                                    Phrase_List* subPages) override
    {
        std::vector<std::string> keys;
        // Item keys come first and table keys after them, in one list.
        const std::string itemsText = TakeItems(itemList, keys);
        const std::string tableText = TakeItems(table, keys);
        std::vector<std::unique_ptr<Phrase>> subs;
        std::string subsText = "none";
        if (subPages) {
            subsText.clear();
            for (std::size_t i = 0; i < subPages->GetCount(); ++i) {
                // Release moves the sub-page out of the list; a null entry is described "none" and
                // is not kept.
                std::unique_ptr<Phrase> sub(subPages->Release(i));
                subsText += (i ? "," : "") + Describe(sub.get());
                if (sub)
                    subs.push_back(std::move(sub));
            }
        }
        auto page = std::make_unique<RecordedPage>(
            "Page(" + name.Text() + ")[" + itemsText + "][" + tableText + "]{" + subsText + "}", name.Text());
        page->items = std::move(keys);
        page->subPages = std::move(subs);
        return page;
    }
    std::unique_ptr<Phrase> NewStaticFeatures(const char* text, int style) override
    {
        // A non-zero style gives TitleB; the key is the text itself.
        return Item((style ? "TitleB(" : "Title(") + std::string(text) + ")", text);
    }
    std::unique_ptr<Phrase> NewComboFeature(const char* symbol, const Phrase_String& title, const char* listName,
                                            const Phrase_String* help) override
    {
        // Keyed by its symbol, as are all the edit, string table and table items.
        return Item("Combo(" + std::string(symbol) + "," + title.Text() + "," + listName + "," + HelpText(help) + ")",
                    symbol);
    }
    std::unique_ptr<Phrase> NewEditHexFeature(const char* symbol, const Phrase_String& title,
                                              const Phrase_String* help) override
    {
        return Edit("EditHex", symbol, title, help);
    }
    std::unique_ptr<Phrase> NewEditHexEndFeature(const char* symbol, const Phrase_String& title,
                                                 const Phrase_String* help) override
    {
        return Edit("EditHexEnd", symbol, title, help);
    }
    std::unique_ptr<Phrase> NewEditDecFeature(const char* symbol, const Phrase_String& title,
                                              const Phrase_String* help) override
    {
        return Edit("EditDec", symbol, title, help);
    }
    std::unique_ptr<Phrase> NewEditBinFeature(const char* symbol, const Phrase_String& title,
                                              const Phrase_String* help) override
    {
        return Edit("EditBin", symbol, title, help);
    }
    std::unique_ptr<Phrase> NewEditBinEndFeature(const char* symbol, const Phrase_String& title,
                                                 const Phrase_String* help) override
    {
        return Edit("EditBinEnd", symbol, title, help);
    }
    std::unique_ptr<Phrase> NewEditTextFeature(const char* symbol, const Phrase_String& title,
                                               const Phrase_String* help) override
    {
        return Edit("EditText", symbol, title, help);
    }
    std::unique_ptr<Phrase> NewMultiTextFeature(const char* symbol, const Phrase_String& title,
                                                const Phrase_String* help) override
    {
        return Edit("MultiText", symbol, title, help);
    }
    std::unique_ptr<Phrase> NewLinkFeature(const Phrase_String& caption, const char* target,
                                           const Phrase_String* help) override
    {
        // Keyed by its caption text, not by its target.
        return Item("Link(" + caption.Text() + "," + target + "," + HelpText(help) + ")", caption.Text());
    }
    std::unique_ptr<Phrase> NewStringTableFeature(const char* symbol, std::unique_ptr<Phrase_List> strings,
                                                  const Phrase_String* help) override
    {
        std::string texts;
        // Each string is described by Describe, so a Phrase_String appears in quotes: strings a
        // and b give "a","b".
        for (const Phrase* text : *strings)
            texts += (texts.empty() ? "" : ",") + Describe(text);
        return Item("StringTable(" + std::string(symbol) + "," + texts + "," + HelpText(help) + ")", symbol);
    }
    std::unique_ptr<Phrase> NewTableFeature(const char* symbol, const Phrase_String& title,
                                            const Phrase_List& columns, const Phrase_String* help) override
    {
        std::string text;
        for (const Phrase* phrase : columns) {
            // Each column is treated as a PhraseColumn; title Id, 2 bytes, 0 bits and format 1
            // give "Id:2/0/1", and snprintf cuts any text longer than the buffer.
            auto* column = static_cast<const PhraseColumn*>(phrase);
            char buffer[300];
            std::snprintf(buffer, sizeof buffer, "%s%s:%d/%d/%d", text.empty() ? "" : ",", column->GetTitle(),
                          column->GetBytes(), column->GetBits(), column->GetFormat());
            text += buffer;
        }
        return Item("Table(" + std::string(symbol) + "," + title.Text() + "," + text + "," + HelpText(help) + ")",
                    symbol);
    }

private:
    // Moves the elements out of a borrowed list, as a page does: their keys go to `keys`; their
    // descriptions are the result ("none" for no list).
    static std::string TakeItems(Phrase_List* list, std::vector<std::string>& keys)
    {
        // A missing list is "none"; only a RecordedPhrase contributes a key, so a Phrase_String or
        // null element is described but unnamed.
        if (!list)
            return "none";
        std::string result;
        for (std::size_t i = 0; i < list->GetCount(); ++i) {
            std::unique_ptr<Phrase> element(list->Release(i));
            result += (i ? "," : "") + Describe(element.get());
            if (auto* recorded = dynamic_cast<const RecordedPhrase*>(element.get()))
                keys.push_back(recorded->Key());
        }
        return result;
    }
    std::unique_ptr<Phrase> Item(std::string description, std::string key)
    {
        // Recorded here before the phrase is returned, whether or not a page later takes it.
        items.push_back(description);
        return std::make_unique<RecordedPhrase>(std::move(description), std::move(key));
    }
    std::unique_ptr<Phrase> Edit(const char* kind, const char* symbol, const Phrase_String& title,
                                 const Phrase_String* help)
    {
        // Example: kind EditHex, symbol $a, title Size and no help give "EditHex($a,Size,none)"
        // with key $a.
        return Item(std::string(kind) + "(" + symbol + "," + title.Text() + "," + HelpText(help) + ")", symbol);
    }
};
