#include "imageeditor/script/LargeBlockMemory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Allocations of every size up to beyond a whole block: each aligned as asked, zeroed,
// and apart from every other one.
TEST(LargeBlockMemory, AllocationsAreAlignedAndApart)
{
    LargeBlockMemory memory;
    struct Piece {
        unsigned char* bytes;
        std::size_t size;
        unsigned char fill;
    };
    std::vector<Piece> pieces;
    const std::size_t sizes[] = {1, 3, 8, 40, 48, 4096, 70000, std::size_t{3} << 20, 24, 100, 10, 900000};
    const std::size_t alignments[] = {1, 2, 8, 8, 16, 64, 8, 4096, 8, 65536, std::size_t{2} << 20, 8};
    for (std::size_t i = 0; i < std::size(sizes); ++i) {
        auto* bytes = static_cast<unsigned char*>(memory.allocate(sizes[i], alignments[i]));
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(bytes) % alignments[i], 0u) << i;
        for (std::size_t b = 0; b < sizes[i]; b += 4096)
            EXPECT_EQ(bytes[b], 0) << i;
        const auto fill = static_cast<unsigned char>(i + 1);
        std::memset(bytes, fill, sizes[i]);
        pieces.push_back({bytes, sizes[i], fill});
    }
    for (const Piece& p : pieces) {
        EXPECT_EQ(p.bytes[0], p.fill);
        EXPECT_EQ(p.bytes[p.size - 1], p.fill);
    }
    EXPECT_THROW(static_cast<void>(memory.allocate(8, 3)), std::bad_alloc);
}

// A vector of many elements in the memory keeps its values as it grows.
TEST(LargeBlockMemory, ServesAGrowingVector)
{
    LargeBlockMemory memory;
    std::pmr::vector<std::uint64_t> values(&memory);
    for (std::uint64_t i = 0; i < 600000; ++i)
        values.push_back(i * 7);
    for (std::uint64_t i = 0; i < values.size(); i += 9973)
        ASSERT_EQ(values[i], i * 7);
}

} // namespace
