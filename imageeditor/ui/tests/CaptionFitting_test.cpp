// Caption fitting against the rule it stands for: drop one character at a time from the end
// and measure each candidate, until the candidate with "..." fits or is "..." alone. Every
// caption length from 0 to 300 is tried at widths around each length's edges, with the
// null driver's even metric and with characters of uneven widths.
#include "RowTest.h"

#include "host/win/Dc.h"
#include "host/win/NullDisplayDriver.h"
#include "imageeditor/ui/CZulStatic.h"
#include "imageeditor/ui/FontSet.h"
#include "imageeditor/ui/RowWindowRules.h"

#include <memory>
#include <set>
#include <string>

namespace {

// Characters from 1 to 9 pixels wide, by their code; '.' is 2 pixels.
class UnevenWidths : public NullDisplayDriver {
public:
    static LONG Width(char c) { return c == '.' ? 2 : 1 + static_cast<unsigned char>(c) * 7 % 9; }
    SIZE TextExtent(const LOGFONT& font, std::string_view text) const override
    {
        SIZE size{0, LineHeight(font)};
        for (char c : text)
            size.cx += Width(c);
        return size;
    }
};

std::string CharacterByCharacter(const CWnd& window, const std::string& caption, int available)
{
    CClientDC dc(const_cast<CWnd*>(&window));
    dc.SelectObject(Fonts().Normal());
    if (dc.GetTextExtent(caption).cx <= available)
        return caption;
    std::string candidate;
    for (std::size_t n = caption.size(); n > 0;) {
        --n;
        candidate = caption.substr(0, n) + "...";
        if (n == 0 || dc.GetTextExtent(candidate).cx <= available)
            break;
    }
    return candidate;
}

// Letters, digits, blanks and a few high bytes in a mix that repeats rarely.
std::string Caption(std::size_t length)
{
    static const char pool[] = "Panel timing 0x1A \xE9\xC4 wide_MODE.7 ";
    std::string caption;
    for (std::size_t i = 0; i < length; ++i)
        caption += pool[(i * 13 + length) % (sizeof pool - 1)];
    return caption;
}

class CaptionFitting : public RowTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        RowTest::SetUp();
        if (GetParam())
            Windows().SetDriver(std::make_unique<UnevenWidths>());
        ASSERT_TRUE(label.Create("", WS_CHILD | WS_VISIBLE, Row(), &view, 200));
    }
    int Width(const std::string& text)
    {
        CClientDC dc(&label);
        dc.SelectObject(Fonts().Normal());
        return dc.GetTextExtent(text).cx;
    }
    CZulStatic label{""};
};

TEST_P(CaptionFitting, EveryLengthUpTo300AgreesWithDroppingOneCharacterAtATime)
{
    for (std::size_t length = 0; length <= 300; ++length) {
        const std::string caption = Caption(length);
        const int whole = Width(caption);
        // Room for nothing, for the dots alone, around the whole caption, and around the
        // edges of the candidates at a few lengths.
        std::set<int> widths{-1, 0, Width("..."), whole - 1, whole};
        for (std::size_t n : {std::size_t(1), length / 2, length > 1 ? length - 1 : 1}) {
            const int edge = Width(caption.substr(0, n) + "...");
            widths.insert({edge - 1, edge, edge + 1});
        }
        for (int available : widths) {
            SCOPED_TRACE("length " + std::to_string(length) + ", " + std::to_string(available) + " pixels");
            ASSERT_EQ(RowWindowRules::FitCaption(label, caption, available),
                      CharacterByCharacter(label, caption, available));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Metrics, CaptionFitting, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "UnevenWidths" : "EvenWidths");
                         });

} // namespace
