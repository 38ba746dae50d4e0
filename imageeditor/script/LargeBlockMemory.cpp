#include "imageeditor/script/LargeBlockMemory.h"

#include <cstdint>
#include <new>

#include <sys/mman.h>

namespace {

// A zeroed mapping of `bytes` (a multiple of `align`, a power of two) aligned to `align`,
// which the system may back with large pages.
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

void* LargeBlockMemory::TakeFromLastBlock(std::size_t bytes, std::size_t alignment)
{
    if (blocks_.empty())
        return nullptr;
    const Block& block = blocks_.back();
    const auto start = reinterpret_cast<std::uintptr_t>(block.bytes);
    const std::uintptr_t at = (start + used_ + alignment - 1) & ~std::uintptr_t{alignment - 1};
    const std::size_t offset = at - start;
    if (offset > block.size || bytes > block.size - offset)
        return nullptr;
    used_ = offset + bytes;
    return block.bytes + offset;
}

void* LargeBlockMemory::do_allocate(std::size_t bytes, std::size_t alignment)
{
    if (alignment == 0 || (alignment & (alignment - 1)) != 0 || alignment > BlockBytes)
        throw std::bad_alloc();
    if (void* taken = TakeFromLastBlock(bytes, alignment))
        return taken;
    if (bytes > SIZE_MAX - 2 * BlockBytes)
        throw std::bad_alloc();
    // A block starts on a whole block, so every alignment up to it holds at its start.
    const std::size_t size = bytes <= BlockBytes ? BlockBytes : (bytes + BlockBytes - 1) / BlockBytes * BlockBytes;
    blocks_.reserve(blocks_.size() + 1);
    blocks_.push_back({MapAligned(size, BlockBytes), size});
    used_ = 0;
    return TakeFromLastBlock(bytes, alignment);
}
