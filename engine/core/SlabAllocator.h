#pragma once
// Size-class allocator for components: components of one type created one after another end up
// next to each other in memory, so the frame loop's walk over a phase list streams through them
// instead of jumping across the heap. Main thread only. Under AddressSanitizer (GCC or clang) it
// forwards to the global allocator so use-after-free in components is still caught.
#include <cstddef>

namespace engine {

class SlabAllocator {
public:
    static void* Allocate(size_t size);
    static void Free(void* p, size_t size);
    // Whether blocks are pooled (false in a build with AddressSanitizer).
    static bool pooling();
};

}  // namespace engine
