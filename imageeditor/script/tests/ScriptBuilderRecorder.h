#pragma once
// A builder for grammar tests: the layout calls go to a real layout over an image held in
// memory (so that conditions, symbol addresses and searches work), every call is recorded as
// one line of text, and pages and items are small phrases that describe themselves.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "imageeditor/image/ImageChecksum.h"
#include "imageeditor/image/ScriptLayout.h"
#include "imageeditor/script/ChecksumRange.h"
#include "imageeditor/script/ZulScriptBuilder.h"
#include "imageeditor/script/ZulYacc.h"
#include "scriptvalues/Except_Base.h"
#include "scriptvalues/PhraseColumn.h"

// An item or a page, as its description: "Kind(arguments)", a page "Page(name)[items]{sub-pages}".
class RecordedPhrase : public Phrase {
public:
    explicit RecordedPhrase(std::string description) : description_(std::move(description)) {}
    const std::string& Describe() const { return description_; }

private:
    std::string description_;
};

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

// Moves the elements out of a borrowed list, as a page does, and describes them.
inline std::string TakeAll(Phrase_List* list)
{
    std::string result;
    if (!list)
        return "none";
    for (std::size_t i = 0; i < list->GetCount(); ++i) {
        std::unique_ptr<Phrase> element(list->Release(i));
        result += (i ? "," : "") + Describe(element.get());
    }
    return result;
}

inline std::string HelpText(const Phrase_String* help)
{
    return help ? "\"" + help->Text() + "\"" : "none";
}

class ScriptBuilderRecorder : public ZulScriptBuilder, public ScriptItemFactory {
public:
    BinaryData image;
    ScriptLayout layout{image};
    ImageChecksum checksum{image};
    std::vector<std::string> calls;
    std::vector<std::string> pages;
    std::string version;

    explicit ScriptBuilderRecorder(std::uint32_t imageSize = 16)
    {
        image.Assign(std::vector<std::uint8_t>(imageSize, 0));
    }
    void SetImage(const std::vector<std::uint8_t>& bytes) { image.Assign(bytes); }

    // Parses the script text; returns the error's description, empty when it was accepted.
    std::string Parse(const std::string& script)
    {
        lastError = Except_Base();
        try {
            ZulYacc parser(*this);
            parser.ParseText(script);
            return "";
        } catch (const Except_Base& e) {
            lastError = e;
            return e.GetDescription();
        }
    }
    Except_Base lastError;

    // ZulScriptBuilder
    ScriptItemFactory& GetItemFactory() override { return *this; }
    void AddPages(Phrase_List& list) override
    {
        for (std::size_t i = 0; i < list.GetCount(); ++i) {
            std::unique_ptr<Phrase> page(list.Release(i));
            pages.push_back(Describe(page.get()));
        }
    }
    std::int32_t GetEofValue() override { return std::int32_t(image.GetSize() - 1); }
    void SetVersion(const PhraseIntConst* number, const Phrase_String* text) override
    {
        char buffer[32];
        if (number) {
            std::snprintf(buffer, sizeof buffer, " Ver %d", number->GetValue());
            version = buffer;
        } else {
            version = std::string(" Ver ") + text->GetText();
        }
    }
    void SetChecksumRange(std::uint32_t imageBegin, std::uint32_t thru, std::uint32_t at,
                          ImageChecksum::EofFlags eof) override
    {
        Record("Checksum(%u,%u,%u,%s%s)", imageBegin, thru, at, eof.range ? "R" : "",
               eof.at ? "A" : "");
        ApplyChecksumRange(checksum, image, "image.dat", imageBegin, thru, at, eof);
    }
    void AddBiosSymbol(const std::string& name, std::optional<std::int32_t> bytes,
                       std::optional<std::int32_t> bits) override
    {
        Record("Bios(%s,%s,%s)", name.c_str(), Opt(bytes).c_str(), Opt(bits).c_str());
        layout.AddBiosSymbol(name, bytes, bits);
    }
    void AddIndirectSymbol(const std::string& name, const std::string& pointerSymbol,
                           const std::string& sizeSymbol, std::optional<std::int32_t> size,
                           std::optional<std::int32_t> offsetBytes,
                           std::optional<std::int32_t> offsetBits) override
    {
        Record("Indirect(%s,%s,%s,%s,%s,%s)", name.c_str(), pointerSymbol.c_str(),
               sizeSymbol.c_str(), Opt(size).c_str(), Opt(offsetBytes).c_str(),
               Opt(offsetBits).c_str());
        layout.AddIndirectSymbol(name, pointerSymbol, sizeSymbol, size, offsetBytes, offsetBits);
    }
    void AddList(const std::string& name, std::unique_ptr<Phrase_List> selections) override
    {
        std::string choices;
        for (const Phrase* choice : *selections) {
            auto* selection = static_cast<const PhraseListSelection*>(choice);
            char buffer[300];
            std::snprintf(buffer, sizeof buffer, "%s%d=%s", choices.empty() ? "" : ",",
                          selection->GetValue(), selection->GetText());
            choices += buffer;
        }
        Record("List(%s,%s)", name.c_str(), choices.c_str());
        layout.AddList(name, std::move(selections));
    }
    void SkipPosition(std::optional<std::int32_t> bytes, std::optional<std::int32_t> bits) override
    {
        Record("Skip(%s,%s)", Opt(bytes).c_str(), Opt(bits).c_str());
        layout.SkipPosition(bytes, bits);
    }
    void AlignPosition() override
    {
        Record("Align()");
        layout.AlignPosition();
    }
    void FindPosition(std::string_view text) override
    {
        Record("Find(%.*s)", int(text.size()), text.data());
        layout.FindPosition(text);
    }
    void SetPointerBase(std::optional<std::string_view> text,
                        std::optional<std::span<const std::int32_t>> numbers) override
    {
        std::string what = "none";
        if (text)
            what = std::string(*text);
        if (numbers) {
            what.clear();
            for (std::int32_t n : *numbers)
                what += (what.empty() ? "" : " ") + std::to_string(n);
        }
        Record("PointerBase(%s)", what.c_str());
        layout.SetPointerBase(text, numbers);
    }
    std::uint32_t GetSymbolAddress(std::string_view name) override
    {
        return layout.GetSymbolAddress(name);
    }
    std::uint32_t EvaluateSymbol(std::string_view name) override
    {
        return layout.EvaluateSymbol(name);
    }

    // ScriptItemFactory
    std::unique_ptr<Phrase> NewPage(const Phrase_String& name, Phrase_List* items,
                                    Phrase_List* table, Phrase_List* subPages) override
    {
        return Item("Page(" + name.Text() + ")[" + TakeAll(items) + "][" + TakeAll(table) + "]{" +
                    TakeAll(subPages) + "}");
    }
    std::unique_ptr<Phrase> NewStaticFeatures(const char* text, int style) override
    {
        return Item((style ? "TitleB(" : "Title(") + std::string(text) + ")");
    }
    std::unique_ptr<Phrase> NewComboFeature(const char* symbol, const Phrase_String& title,
                                            const char* listName, const Phrase_String* help) override
    {
        return Item("Combo(" + std::string(symbol) + "," + title.Text() + "," + listName + "," +
                    HelpText(help) + ")");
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
        return Item("Link(" + caption.Text() + "," + target + "," + HelpText(help) + ")");
    }
    std::unique_ptr<Phrase> NewStringTableFeature(const char* symbol,
                                                  std::unique_ptr<Phrase_List> strings,
                                                  const Phrase_String* help) override
    {
        std::string texts;
        for (const Phrase* text : *strings)
            texts += (texts.empty() ? "" : ",") + Describe(text);
        return Item("StringTable(" + std::string(symbol) + "," + texts + "," + HelpText(help) + ")");
    }
    std::unique_ptr<Phrase> NewTableFeature(const char* symbol, const Phrase_String& title,
                                            const Phrase_List& columns,
                                            const Phrase_String* help) override
    {
        std::string text;
        for (const Phrase* phrase : columns) {
            auto* column = static_cast<const PhraseColumn*>(phrase);
            char buffer[300];
            std::snprintf(buffer, sizeof buffer, "%s%s:%d/%d/%d", text.empty() ? "" : ",",
                          column->GetTitle(), column->GetBytes(), column->GetBits(),
                          column->GetFormat());
            text += buffer;
        }
        return Item("Table(" + std::string(symbol) + "," + title.Text() + "," + text + "," +
                    HelpText(help) + ")");
    }

    // Every item made, including those a page never received.
    std::vector<std::string> items;

private:
    std::unique_ptr<Phrase> Item(std::string description)
    {
        if (description.rfind("Page(", 0) != 0)
            items.push_back(description);
        return std::make_unique<RecordedPhrase>(std::move(description));
    }
    std::unique_ptr<Phrase> Edit(const char* kind, const char* symbol, const Phrase_String& title,
                                 const Phrase_String* help)
    {
        return Item(std::string(kind) + "(" + symbol + "," + title.Text() + "," + HelpText(help) +
                    ")");
    }
    static std::string Opt(std::optional<std::int32_t> value)
    {
        return value ? std::to_string(*value) : "none";
    }
    void Record(const char* format, ...) __attribute__((format(printf, 2, 3)))
    {
        char buffer[512];
        va_list args;
        va_start(args, format);
        std::vsnprintf(buffer, sizeof buffer, format, args);
        va_end(args);
        calls.push_back(buffer);
    }
};

// The smallest structure and information block, for scripts that test their pages.
inline std::string WithPages(const std::string& pages)
{
    return "StructDef $a 1 byte EndStruct BeginInfoBlock Image 0 Thru EOF At 5 EndInfoBlock\n" +
           pages;
}
