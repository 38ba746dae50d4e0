// Replays the EDID fuzzer's corpus through the decoder: every input decodes or is refused
// with a result code, without reading outside what it was given.

#include "diagnostics/checks/EdidDecoder.h"

#include "InfoFixture.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

TEST_F(InfoTest, TheFuzzCorpusReplaysThroughTheDecoder)
{
    start();
    const std::filesystem::path corpus = std::filesystem::path(KIT_SOURCE_DIR) / "fuzz" / "corpus" / "edid";
    ASSERT_TRUE(std::filesystem::is_directory(corpus));
    std::size_t inputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (bytes.size() > EDID_BUFFER_SIZE)
            bytes.resize(EDID_BUFFER_SIZE);
        const int result = decode_edid(bytes);
        EXPECT_TRUE(result >= 0 && result <= 2) << entry.path();
        ++inputs;
    }
    EXPECT_GE(inputs, 4u);
}
