#include "platform/BigBlocks.h"

#include <sys/mman.h>

#include <atomic>
#include <cstdint>
#include <new>

namespace tolvex {
namespace {

constexpr size_t kHugePage = kBigBlockAlign;

size_t Rounded(size_t bytes) { return (bytes + kHugePage - 1) & ~(kHugePage - 1); }

std::atomic<size_t> inUse{0};

}  // namespace

void* AllocBigBlock(size_t bytes) {
    const size_t size = Rounded(bytes == 0 ? 1 : bytes);
    // A huge page must start on its own boundary: map one more and trim.
    void* raw = ::mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) throw std::bad_alloc();
    const uintptr_t start = reinterpret_cast<uintptr_t>(raw);
    const uintptr_t aligned = (start + kHugePage - 1) & ~(kHugePage - 1);
    if (aligned > start) ::munmap(raw, aligned - start);
    if (const size_t tail = start + size + kHugePage - (aligned + size); tail > 0)
        ::munmap(reinterpret_cast<void*>(aligned + size), tail);
    void* block = reinterpret_cast<void*>(aligned);
    // Only a hint: without huge pages the block is mapped page by page.
    (void)::madvise(block, size, MADV_HUGEPAGE);
    inUse += size;
    return block;
}

void FreeBigBlock(void* block, size_t bytes) {
    if (block == nullptr) return;
    const size_t size = Rounded(bytes == 0 ? 1 : bytes);
    ::munmap(block, size);
    inUse -= size;
}

size_t BigBlockBytesInUse() { return inUse; }

}  // namespace tolvex
