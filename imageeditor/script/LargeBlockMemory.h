#pragma once
// Memory for the many small objects one script parse keeps (its text, its line objects and
// their tokens), taken from the system in blocks of whole 2 MiB, aligned so that the system
// may back each with one large page, so that reading a long script neither calls the heap
// per object nor faults its memory in page by page (on a virtual machine every first touch
// of a small page is dear). Blocks are handed out in order and returned all at once when the
// memory is destroyed (the parse's objects go with it).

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
    static constexpr std::size_t BlockBytes = std::size_t{2} << 20;

    void* do_allocate(std::size_t bytes, std::size_t alignment) override;
    void do_deallocate(void*, std::size_t, std::size_t) override {}   // with the block
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }

    // The bytes from the last block, or none when they do not fit there.
    void* TakeFromLastBlock(std::size_t bytes, std::size_t alignment);

    struct Block {
        char* bytes;
        std::size_t size;
    };
    std::vector<Block> blocks_;
    std::size_t used_ = 0;   // of the last block
};
