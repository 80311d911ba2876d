#pragma once
#include <btBulletCollisionCommon.h>

#include <cstddef>
#include <vector>

#include "engine/math/Math.h"
#include "engine/physics/CurveOrder.h"

namespace engine {

// The library's two-tree broadphase (a tree of resting proxies, one of moving ones), made to take many
// at once. Its own way is one tree insertion per proxy that joins or starts moving, and one tree search
// per proxy for its pairs: fine for a few, but for many each walk runs down a deep tree that no longer
// fits the memory caches. Here:
// - proxies made between BeginJoin and EndJoin join the resting tree together: a large join (a large
//   share of the trees) has the tree rebuilt top-down from all its leaves and their pairs found in one
//   pass over the trees, a small one goes in one by one;
// - many proxies moved between two queries (a large share of the moving tree) are gathered; the moving
//   tree is rebuilt top-down from its leaves with their new bounds when proxies joined it (or after a
//   few refits in a row), else refitted where bounds grew; those whose bounds grew look for their pairs
//   in the trees (when they are too many for the caches, through a flat tree of their own that goes
//   against the trees; else when they are a sixteenth of the moving tree or more, in one pass over the
//   trees).
// Both rebuilds go top-down: the leaves sorted along a space-filling curve, each run split where the
// curve leaves one cell of space for the next. Small joins and moves take the library's own path. Every
// query (rays, sweeps, pair updates) first applies the gathered moves, so it always sees current bounds.
class VolumeBroadphase : public btDbvtBroadphase {
public:
    VolumeBroadphase() = default;
    VolumeBroadphase(const VolumeBroadphase&) = delete;
    VolumeBroadphase& operator=(const VolumeBroadphase&) = delete;
    ~VolumeBroadphase() override;

    // The proxies made from BeginJoin on enter the trees, with their pairs, at EndJoin.
    void BeginJoin();
    void EndJoin();

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                   void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                   btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                 const btVector3& aabbMin, const btVector3& aabbMax) override;
    void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                  btBroadphaseAabbCallback& callback) override;
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;

    // Applies the moves gathered since the last query.
    void ApplyMoves(btDispatcher* dispatcher);

private:
    struct Move {
        btDbvtProxy* proxy;
        btVector3 aabbMin;
        btVector3 aabbMax;
    };

    // Rebuilds `tree` top-down from its leaves and `extra` (leaves in no tree yet).
    void Rebuild(btDbvt& tree, std::vector<btDbvtNode*>& extra);
    btDbvtNode* Build(std::size_t first, std::size_t last);
    // Grows the internal nodes above each of the `changed` leaves until they hold it, the tree's shape kept.
    void Refit(const std::vector<btDbvtNode*>& changed);
    btDbvtNode* NewNode();
    // A flat tree over the leaves in `grown`, built top-down like the trees, for one pair search.
    void BuildQuery();
    std::size_t AddQueryNode(std::size_t first, std::size_t last);
    // The pairs of the leaves in the query tree with those below `root` (itself excepted).
    void FindQueryPairs(const btDbvtNode* root);
    // Adds the pair of every two leaves, one below `a` and one below `b`, whose bounds meet (the pair
    // cache applies the filters); `a` and `b` the same node: the pairs within it. Either may be null.
    void FindPairs(const btDbvtNode* a, const btDbvtNode* b);

    bool joinOpen = false;
    std::vector<btDbvtNode*> joining;
    std::vector<Move> moves;
    // Scratch of the top-down build: the leaves, their centres in curve order, and internal nodes to use
    // again.
    std::vector<btDbvtNode*> leaves;
    std::vector<Vec3> centres;
    std::vector<CurveKey> order;
    std::vector<btDbvtNode*> spare;
    std::vector<btDbvtNode*> walk;
    std::vector<btDbvtNode*> built;  // the internal nodes of the last build
    // The moving tree's leaves and internal nodes as its last build left them, while movingKnown: until
    // the library may have added or taken away any (its own insertion, removal or move of a proxy).
    std::vector<btDbvtNode*> movingLeaves;
    std::vector<btDbvtNode*> movingNodes;
    bool movingKnown = false;
    struct NodePair {
        const btDbvtNode* a;
        const btDbvtNode* b;
    };
    struct QueryNode {
        btDbvtVolume volume;
        std::size_t right = 0;             // internal: the right child (the left one follows the node)
        const btDbvtNode* leaf = nullptr;  // a leaf: the tree leaf it stands for
    };
    struct QueryPair {
        std::size_t query;
        const btDbvtNode* node;
    };
    std::vector<QueryNode> query;
    std::vector<QueryPair> queryPending;
    std::vector<NodePair> pending;     // pairs still to look at in FindPairs
    int refits = 0;                    // of the moving tree since it was last built
    std::vector<btDbvtNode*> started;  // left the resting tree in this batch of moves
    std::vector<btDbvtNode*> grown;    // bounds grew in this batch of moves
};

}  // namespace engine
