/*
 * Serves the parser tests as a ZulScriptBuilder and, through RecordingItemFactory, as its item
 * factory. Parse hands this object to a fresh ZulYacc. Each structure and checksum callback is
 * first logged into calls, then passed on to the real ScriptLayout or ImageChecksum, which both
 * work over image. Symbol queries go to the layout without being logged. Finished top-level pages
 * come back through AddPages and are kept only as text. After Parse, tests read calls, pages,
 * version, checksum, layout and lastError.
 */
#pragma once
// A builder for grammar tests: the layout calls go to a real layout over an image held in
// memory (so that conditions, symbol addresses and searches work), every call is recorded as
// one line of text, and pages and items are small phrases that describe themselves
// (RecordingItemFactory.h).

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "imageeditor/image/ImageChecksum.h"
#include "imageeditor/image/ScriptLayout.h"
#include "imageeditor/script/ChecksumRange.h"
#include "imageeditor/script/ZulScriptBuilder.h"
#include "imageeditor/script/ZulYacc.h"
#include "imageeditor/script/tests/RecordingItemFactory.h"
#include "scriptvalues/Except_Base.h"

class ScriptBuilderRecorder : public ZulScriptBuilder, public RecordingItemFactory {
public:
    // Declared before layout and checksum, so it is constructed before they are given it. The
    // constructor fills it with zeros and SetImage replaces its bytes.
    BinaryData image;
    ScriptLayout layout{image};
    ImageChecksum checksum{image};
    // Holds one line per logged callback, in call order. GetSymbolAddress and EvaluateSymbol are
    // not logged, so tests that index into calls count statements only.
    std::vector<std::string> calls;
    std::vector<std::string> pages;
    // Stays as the test set it until SetVersion runs, so a script without a version leaves it
    // untouched.
    std::string version;

    // The image holds imageSize zero bytes, and its size fixes the EOF value: 6 bytes give 5.
    explicit ScriptBuilderRecorder(std::uint32_t imageSize = 16)
    {
        image.Assign(std::vector<std::uint8_t>(imageSize, 0));
    }
    void SetImage(const std::vector<std::uint8_t>& bytes) { image.Assign(bytes); }

    // Parses the script text; returns the error's description, empty when it was accepted.
    std::string Parse(const std::string& script)
    {
        // Cleared first so that a successful parse after a failed one does not keep the old error.
        lastError = Except_Base();
        try {
            ZulYacc parser(*this);
            parser.ParseText(script);
            return "";
        } catch (const Except_Base& e) {
            // The whole record is kept so tests can check its name and source, not only the
            // description that is returned.
            lastError = e;
            return e.GetDescription();
        }
    }
    Except_Base lastError;

    // ZulScriptBuilder
    ScriptItemFactory& GetItemFactory() override { return *this; }
    // Each page pointer taken with Release goes into a unique_ptr, so it is deleted as soon as it
    // is described. pages keeps the list's order.
    void AddPages(Phrase_List& list) override
    {
        for (std::size_t i = 0; i < list.GetCount(); ++i) {
            std::unique_ptr<Phrase> page(list.Release(i));
            pages.push_back(Describe(page.get()));
        }
    }
    // Returns the index of the image's last byte, for example 31 for a 32-byte image.
    std::int32_t GetEofValue() override { return std::int32_t(image.GetSize() - 1); }
    // A number wins over text, and text is read only when number is null. PPVer 0x10 gives " Ver
    // 16", and PPVer "1.2a" gives " Ver 1.2a".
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
        // Logged before it is applied, so a range that is then refused still shows in calls. R
        // marks eof.range and A marks eof.at, as in Checksum(31,31,31,RA).
        Record("Checksum(%u,%u,%u,%s%s)", imageBegin, thru, at, eof.range ? "R" : "",
               eof.at ? "A" : "");
        ApplyChecksumRange(checksum, image, "image.dat", imageBegin, thru, at, eof);
    }
    void AddBiosSymbol(const std::string& name, std::optional<std::int32_t> bytes,
                       std::optional<std::int32_t> bits) override
    {
        // Absent sizes print as none, so "$b 3 bits" gives Bios($b,none,3).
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
        // Builds value=text pairs joined by commas, as in List(&onoff,0=Off,1=On). The text is
        // built before selections is moved into the layout.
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
        // Uses the precision form because a string_view need not end in a null byte.
        Record("Find(%.*s)", int(text.size()), text.data());
        layout.FindPosition(text);
    }
    void SetPointerBase(std::optional<std::string_view> text,
                        std::optional<std::span<const std::int32_t>> numbers) override
    {
        // When neither is given, the log prints none. Numbers, when present, replace the text and
        // print in decimal separated by spaces, so 0x1234, 0x56 gives 4660 86.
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

private:
    static std::string Opt(std::optional<std::int32_t> value)
    {
        return value ? std::to_string(*value) : "none";
    }
    // Formats printf-style; the attribute lets the compiler check the arguments against the
    // format. vsnprintf cuts any line longer than 511 characters.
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
    // Thru EOF and At 5 need an image of at least six bytes, which the default of 16 provides.
    return "StructDef $a 1 byte EndStruct BeginInfoBlock Image 0 Thru EOF At 5 EndInfoBlock\n" +
           pages;
}
