#pragma once
#include <cstddef>

namespace tolvex {

// Memory for the few large blocks that loading a big program fills at once
// (the program's lines, the preview's polylines). They come straight from the
// system, in huge pages where it has them: a fresh small page costs a trap of
// its own on first touch, and tens of megabytes of them made the first load
// of a large program far slower than the work it does.
//
// A block starts on a huge-page boundary (kBigBlockAlign), is zero-filled,
// and its size is rounded up to whole huge pages, so it is meant for sizes
// from about a megabyte on. Like operator new, AllocBigBlock throws
// std::bad_alloc when no memory is left.
constexpr size_t kBigBlockAlign = size_t{2} << 20;
void* AllocBigBlock(size_t bytes);
// `bytes` as given to AllocBigBlock.
void FreeBigBlock(void* block, size_t bytes);

// Bytes in big blocks now (for the memory measurements).
size_t BigBlockBytesInUse();

}  // namespace tolvex
