#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "platform/BigBlocks.h"

namespace tolvex {
namespace {

// Users find a block's start from any address inside its first huge page,
// and rely on fresh blocks reading as zero.
TEST(BigBlocks, BlocksAreAlignedZeroedWritableAndCounted) {
    const size_t before = BigBlockBytesInUse();
    const size_t sizes[] = {1, 1000000, kBigBlockAlign, kBigBlockAlign + 1};
    void* blocks[4];
    for (int i = 0; i < 4; ++i) {
        blocks[i] = AllocBigBlock(sizes[i]);
        ASSERT_NE(blocks[i], nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(blocks[i]) % kBigBlockAlign, 0u) << sizes[i];
        auto* bytes = static_cast<unsigned char*>(blocks[i]);
        EXPECT_EQ(bytes[0], 0);
        EXPECT_EQ(bytes[sizes[i] - 1], 0);
        std::memset(bytes, 0xA5, sizes[i]);
    }
    // Whole huge pages each: 1 + 1 + 1 + 2.
    EXPECT_EQ(BigBlockBytesInUse() - before, 5 * kBigBlockAlign);
    for (int i = 0; i < 4; ++i) FreeBigBlock(blocks[i], sizes[i]);
    EXPECT_EQ(BigBlockBytesInUse(), before);
}

}  // namespace
}  // namespace tolvex
