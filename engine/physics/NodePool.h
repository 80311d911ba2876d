#pragma once
#include <btBulletCollisionCommon.h>

#include <cstddef>
#include <memory>

namespace engine {

// Tree nodes in one block, handed out in the order they are asked for, so that a tree built top-down lies
// in memory in the order of its walks. The library's tree frees a node it drops with btAlignedFree, which
// passes on the word before the node; a pool node keeps a marker there, and the library's release
// function is set (once, on the first pool) to one that passes over the marker: such a free does nothing,
// the memory goes with the pool. A pool must therefore outlive every tree that holds its nodes.
class NodePool {
public:
    NodePool() = default;
    NodePool(const NodePool&) = delete;
    NodePool& operator=(const NodePool&) = delete;

    // Drops the block (its nodes must be in no tree) and makes room for `capacity` nodes.
    void Reset(std::size_t capacity);
    // A node from the block, or from the heap once the block is used up.
    btDbvtNode* New();
    // Whether `node` lies in a pool (this or another one).
    static bool Pooled(const btDbvtNode* node);

private:
    struct alignas(16) Slot {
        void* header[2];  // header[1] sits just before the node: the marker
        btDbvtNode node;
    };

    std::unique_ptr<Slot[]> slots;
    std::size_t capacity = 0;
    std::size_t used = 0;
};

}  // namespace engine
