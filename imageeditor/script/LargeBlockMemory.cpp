#include "imageeditor/script/LargeBlockMemory.h"

#include <cstdint>
#include <new>

#include <sys/mman.h>

namespace {

constexpr std::size_t LargePageBytes = std::size_t{2} << 20;

// A zeroed mapping of `bytes` (a multiple of `align`, a power of two) aligned to `align`.
char* MapAligned(std::size_t bytes, std::size_t align)
{
    void* mapped = ::mmap(nullptr, bytes + align, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + align - 1) & ~std::uintptr_t{align - 1};
    if (aligned > start)
        ::munmap(mapped, aligned - start);
    if (const std::uintptr_t tail = start + align - aligned; tail > 0)
        ::munmap(reinterpret_cast<void*>(aligned + bytes), tail);
#ifdef MADV_HUGEPAGE
    if (align >= LargePageBytes)
        ::madvise(reinterpret_cast<void*>(aligned), bytes, MADV_HUGEPAGE); // a hint only
#endif
    return reinterpret_cast<char*>(aligned);
}

} // namespace

LargeBlockMemory::~LargeBlockMemory()
{
    Release();
}

void LargeBlockMemory::Release()
{
    for (const Block& block : blocks_)
        ::munmap(block.bytes, block.size);
    blocks_.clear();
    used_ = 0;
}

void* LargeBlockMemory::do_allocate(std::size_t bytes, std::size_t alignment)
{
    if (alignment == 0 || (alignment & (alignment - 1)) != 0 || alignment > BlockBytes)
        throw std::bad_alloc();
    std::size_t at = (used_ + alignment - 1) & ~(alignment - 1);
    if (blocks_.empty() || at + bytes > blocks_.back().size) {
        if (bytes > SIZE_MAX - BlockBytes)
            throw std::bad_alloc();
        // Blocks grow from 64 KiB (a short script stays small) to 2 MiB, then stay there.
        const std::size_t step = blocks_.size() >= 5 ? BlockBytes : FirstBlockBytes << blocks_.size();
        const std::size_t size = (bytes + step - 1) / step * step;
        blocks_.reserve(blocks_.size() + 1);
        blocks_.push_back({MapAligned(size, step), size});
        at = 0;
    }
    used_ = at + bytes;
    return blocks_.back().bytes + at;
}
