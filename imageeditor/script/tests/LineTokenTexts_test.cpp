#include "imageeditor/script/LineTokenTexts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Texts kept one after the other read back whole, each through its own token, also after
// many more were kept behind it; an empty text (an inserted token) reads as "".
TEST(LineTokenTexts, EachTokenReadsBackItsOwnText)
{
    LineTokenTexts texts;
    texts.Restart(16);
    std::vector<std::string> kept;
    std::vector<LineToken> tokens;
    for (int i = 0; i < 5000; ++i) {
        kept.push_back(i % 7 == 0 ? std::string() : "$f" + std::to_string(i));
        tokens.push_back(texts.Keep(258 + i % 50, i + 1, kept.back()));
    }
    for (std::size_t i = 0; i < tokens.size(); i += 97) {
        EXPECT_EQ(texts.Text(tokens[i]), kept[i]) << i;
        EXPECT_EQ(tokens[i].token, 258 + int(i % 50));
        EXPECT_EQ(tokens[i].line, int(i) + 1);
    }
    EXPECT_EQ(texts.Text(LineToken{}), "");
    // After a restart the texts start again at the front.
    texts.Restart(8);
    const LineToken title = texts.Keep(259, 2, "Title");
    EXPECT_EQ(title.offset, 0u);
    EXPECT_EQ(texts.Text(title), "Title");
}

} // namespace
