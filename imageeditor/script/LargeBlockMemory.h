#pragma once
// Memory for the many small objects one script parse keeps (the tokens of its lines), taken
// from the system in blocks that grow from 64 KiB to 2 MiB, which it may back with large
// pages, so that reading a long script does not fault in its memory page by page. Blocks are handed out in order and
// returned all at once when the memory is destroyed (the parse's objects go with it).

#include <cstddef>
#include <memory_resource>
#include <vector>

class LargeBlockMemory : public std::pmr::memory_resource {
public:
    LargeBlockMemory() = default;
    LargeBlockMemory(const LargeBlockMemory&) = delete;
    LargeBlockMemory& operator=(const LargeBlockMemory&) = delete;
    ~LargeBlockMemory() override;

    // Returns every block to the system; everything allocated from it is gone.
    void Release();

private:
    static constexpr std::size_t FirstBlockBytes = std::size_t{64} << 10;
    static constexpr std::size_t BlockBytes = std::size_t{2} << 20;

    void* do_allocate(std::size_t bytes, std::size_t alignment) override;
    void do_deallocate(void*, std::size_t, std::size_t) override {}   // with the block
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }

    struct Block {
        char* bytes;
        std::size_t size;
    };
    std::vector<Block> blocks_;
    std::size_t used_ = 0;   // of the last block
};
