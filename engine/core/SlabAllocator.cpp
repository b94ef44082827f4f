#include "engine/core/SlabAllocator.h"

#include <new>
#include <vector>

// GCC announces AddressSanitizer with __SANITIZE_ADDRESS__, clang only through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define KNIFE_SLAB_DISABLED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KNIFE_SLAB_DISABLED 1
#endif
#endif

namespace engine {
#ifdef KNIFE_SLAB_DISABLED
void* SlabAllocator::Allocate(size_t size) {
    return ::operator new(size);
}
void SlabAllocator::Free(void* p, size_t) {
    ::operator delete(p);
}
bool SlabAllocator::pooling() {
    return false;
}
#else
namespace {
constexpr size_t kGranule = 16;
constexpr size_t kMaxSize = 2048;
constexpr size_t kClasses = kMaxSize / kGranule;
constexpr size_t kChunkBytes = 64 * 1024;

struct FreeNode {
    FreeNode* next;
};

struct SizeClass {
    FreeNode* free = nullptr;
    char* cursor = nullptr;
    char* end = nullptr;
};

struct Slabs {
    SizeClass classes[kClasses];
    std::vector<void*> chunks;  // kept for the whole process: components come and go by the thousand
};

Slabs& Get() {
    static Slabs* slabs = new Slabs();  // never destroyed: components may outlive static teardown
    return *slabs;
}
}  // namespace

void* SlabAllocator::Allocate(size_t size) {
    if (size == 0 || size > kMaxSize) return ::operator new(size);
    size_t index = (size + kGranule - 1) / kGranule - 1;
    size_t rounded = (index + 1) * kGranule;
    Slabs& s = Get();
    SizeClass& c = s.classes[index];
    if (c.free) {
        FreeNode* n = c.free;
        c.free = n->next;
        return n;
    }
    // Room left is measured, never `cursor + rounded` computed: past the chunk (or from no chunk
    // at all) that pointer would not exist.
    if (!c.cursor || static_cast<size_t>(c.end - c.cursor) < rounded) {
        char* chunk = static_cast<char*>(::operator new(kChunkBytes));
        s.chunks.push_back(chunk);
        c.cursor = chunk;
        c.end = chunk + kChunkBytes;
    }
    void* p = c.cursor;
    c.cursor += rounded;
    return p;
}

void SlabAllocator::Free(void* p, size_t size) {
    if (!p) return;
    if (size == 0 || size > kMaxSize) {
        ::operator delete(p);
        return;
    }
    size_t index = (size + kGranule - 1) / kGranule - 1;
    SizeClass& c = Get().classes[index];
    FreeNode* n = static_cast<FreeNode*>(p);
    n->next = c.free;
    c.free = n;
}
bool SlabAllocator::pooling() {
    return true;
}
#endif

}  // namespace engine
