// The component allocator pools its blocks, except in a build with AddressSanitizer, where every
// block must come from the sanitizer's own allocator for use-after-free to be caught.
#include <gtest/gtest.h>

#include "engine/core/SlabAllocator.h"

// Defined only when the sanitizer's runtime is linked in, whichever compiler built the program.
extern "C" void __asan_init() __attribute__((weak));

TEST(SlabAllocator, PoolsBlocksExceptUnderAddressSanitizer) {
    const bool sanitized = __asan_init != nullptr;
    EXPECT_EQ(engine::SlabAllocator::pooling(), !sanitized);
    void* first = engine::SlabAllocator::Allocate(48);
    engine::SlabAllocator::Free(first, 48);
    void* second = engine::SlabAllocator::Allocate(48);
    engine::SlabAllocator::Free(second, 48);
    // A pool hands the freed block straight back; the sanitizer keeps freed memory in quarantine.
    EXPECT_EQ(first == second, !sanitized);
}
