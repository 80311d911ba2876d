#include "engine/physics/NodePool.h"

#include <cstdlib>
#include <new>

namespace engine {

namespace {

char marker;

void* Allocate(std::size_t size) { return std::malloc(size); }

// The library's aligned free hands on the word before the node: the marker for a pool node.
void Release(void* memory) {
    if (memory != &marker) std::free(memory);
}

// The library's own functions are malloc and free, so blocks taken before this still free right.
void Install() {
    static const bool installed = [] {
        btAlignedAllocSetCustom(Allocate, Release);
        return true;
    }();
    (void)installed;
}

}  // namespace

void NodePool::Reset(std::size_t count) {
    Install();
    slots = count > 0 ? std::make_unique_for_overwrite<Slot[]>(count) : nullptr;
    capacity = count;
    used = 0;
}

btDbvtNode* NodePool::New() {
    if (used == capacity) return new (btAlignedAlloc(sizeof(btDbvtNode), 16)) btDbvtNode();
    Slot& slot = slots[used++];
    slot.header[1] = &marker;
    return &slot.node;
}

bool NodePool::Pooled(const btDbvtNode* node) {
    return reinterpret_cast<void* const*>(node)[-1] == &marker;
}

}  // namespace engine
