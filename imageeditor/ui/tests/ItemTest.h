#pragma once
// Shared pieces of the item and page tests: a page view that lays rows out as the editor's
// page view does and records what the rows ask of it, and a fixture with an image, its
// symbol tables and a value list.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "host/win/WindowSystem.h"
#include "host/win/Wnd.h"
#include "imageeditor/image/ScriptLayout.h"
#include "imageeditor/ui/CZulRowView.h"
#include "imageeditor/ui/FeatureContext.h"
#include "scriptvalues/PhraseIntConst.h"
#include "scriptvalues/PhraseListSelection.h"
#include "scriptvalues/Phrase_List.h"
#include "scriptvalues/Phrase_String.h"

class TestRowView : public CZulRowView {
public:
    static constexpr int kTitleHeight = 20;

    std::vector<std::string> titles;
    std::vector<std::string> helpTexts;
    std::vector<std::string> pages;
    int freezeToggles = 0;
    int pagesModified = 0;
    int pageErrors = 0;

    void SetPageTitle(const std::string& title) override
    {
        titles.push_back(title);
        nextId_ = 200;
        RECT client;
        GetClientRect(&client);
        row_ = RECT{5, kTitleHeight + 15, client.right - 5, kTitleHeight + 35};
    }
    int NextControlId() override { return nextId_++; }
    void NextRowRect(RECT& rect) override
    {
        rect = row_;
        const int height = row_.bottom - row_.top;
        row_.top = row_.bottom + 5;
        row_.bottom = row_.top + height;
    }
    void GetRowExtent(RECT& rect) override
    {
        rect.left = row_.left;
        rect.right = row_.right;
    }
    void SetHelpText(const std::string& text) override { helpTexts.push_back(text); }
    void ToggleFreezeHelp() override { ++freezeToggles; }
    void GoToPage(const std::string& path) override { pages.push_back(path); }
    void MarkPageModified() override { ++pagesModified; }
    void MarkPageError() override { ++pageErrors; }

private:
    int nextId_ = 200;
    RECT row_{5, 35, 395, 55};
};

// An image of 32 bytes:
//   $byte   1 byte at 0 (0A)        $word  2 bytes at 1 (34 12)
//   $nibble 4 bits at 3 (5 of B5)   $high  4 bits at 3.4 (B)
//   $text   4 bytes at 4 ("ab")     $dword 4 bytes at 8 (EF BE AD DE)
//   $long   8 bytes at 12           $tail  at 30, 4 bytes: past the image's end
// and the value list &mode: 0 "Off", 1 "On", 8 "Auto".
class ItemTest : public ::testing::Test {
protected:
    static constexpr int kViewWidth = 400;
    static constexpr int kViewHeight = 300;

    ItemTest() : layout(image)
    {
        std::vector<std::uint8_t> bytes(32, 0);
        const std::uint8_t start[] = {0x0A, 0x34, 0x12, 0xB5, 'a', 'b', 0, 0, 0xEF, 0xBE, 0xAD, 0xDE};
        std::memcpy(bytes.data(), start, sizeof start);
        image.Assign(bytes);
        using std::nullopt;
        layout.AddBiosSymbol("$byte", 1, nullopt);
        layout.AddBiosSymbol("$word", 2, nullopt);
        layout.AddBiosSymbol("$nibble", nullopt, 4);
        layout.AddBiosSymbol("$high", nullopt, 4);
        layout.AddBiosSymbol("$text", 4, nullopt);
        layout.AddBiosSymbol("$dword", 4, nullopt);
        layout.AddBiosSymbol("$long", 8, nullopt);
        layout.SkipPosition(10, nullopt);
        layout.AddBiosSymbol("$tail", 4, nullopt);
        auto choices = std::make_unique<Phrase_List>();
        AddChoice(*choices, 0, "Off");
        AddChoice(*choices, 1, "On");
        AddChoice(*choices, 8, "Auto");
        layout.AddList("&mode", std::move(choices));
        context.biosTable = &layout.GetBiosTable();
        context.listTable = &layout.GetListTable();
        context.indirectTable = &layout.GetIndirectTable();
        context.image = &image;
    }

    void SetUp() override
    {
        Windows().Reset();
        ASSERT_TRUE(view.Create(nullptr, "view", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                RECT{0, 0, kViewWidth, kViewHeight}, nullptr, 0));
        view.SetPageTitle("Page");
    }
    void TearDown() override
    {
        view.DestroyWindow();
        Windows().Reset();
    }

    static void AddChoice(Phrase_List& list, std::int32_t value, const char* text)
    {
        list.Append(new PhraseListSelection(PhraseIntConst(value), Phrase_String(text)));
    }

    // The window's place in the view's client coordinates.
    static RECT PlaceOf(const CWnd& window)
    {
        RECT place;
        window.GetWindowRect(&place);
        if (CWnd* parent = window.GetParent())
            parent->ScreenToClient(&place);
        return place;
    }

    std::uint8_t Byte(std::size_t at) const { return image.Bytes()[at]; }

    BinaryData image;
    ScriptLayout layout;
    FeatureContext context;
    TestRowView view;
};
