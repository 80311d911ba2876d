#include "engine/physics/VolumeBroadphase.h"

#include <algorithm>
#include <new>

#include "engine/core/Prefetch.h"

namespace engine {

namespace {

// Joins or moves from which on the trees are rebuilt rather than changed one proxy at a time: at least
// this many, and at least a quarter of the tree they go into.
constexpr std::size_t kMany = 64;
constexpr std::size_t kShare = 4;
// Refits of the moving tree in a row, after which it is built again, so that a tree whose proxies have
// wandered far from where it was built, and whose nodes only grew to hold them, does not stay loose.
constexpr int kMaxRefits = 8;
// Share of the moving tree from which the proxies whose bounds grew (fewer than kLargeQuery) look for their
// pairs in one pass over the trees rather than each from the roots down.
constexpr std::size_t kWholePass = 16;
// From this many grown proxies on, whatever their share, a tree of the grown proxies alone goes against
// the trees: the whole trees against each other walk again every pair already known, and searches from
// the roots down walk again the top of the trees for each, which both cost more than building that tree
// once the trees are too large for the caches (the half-moving frame of the scaling benchmark).
constexpr std::size_t kLargeQuery = 1024;

void LinkFirst(btDbvtProxy* proxy, btDbvtProxy*& list) {
    proxy->links[0] = nullptr;
    proxy->links[1] = list;
    if (list) list->links[0] = proxy;
    list = proxy;
}

void Unlink(btDbvtProxy* proxy, btDbvtProxy*& list) {
    if (proxy->links[0]) {
        proxy->links[0]->links[1] = proxy->links[1];
    } else {
        list = proxy->links[1];
    }
    if (proxy->links[1]) proxy->links[1]->links[0] = proxy->links[0];
}

// How many moves ahead ApplyMoves fetches a moved proxy's leaf (and twice that, the proxy): a move that
// stays in its leaf is a few loads and compares, so a fetch issued a few moves ahead has not arrived when
// it is needed.
constexpr std::size_t kMoveFetchAhead = 4 * kFetchAhead;

// A moving proxy's leaf: its bounds with a margin all round, widened all round by the last motion (a proxy
// that turns back stays inside for a frame) and stretched ahead by four times it, so that it is grown again
// (and searched for pairs) only every few moves: of the volumes bobbing up and down in the half-moving
// benchmark, about one move in ten grows out of it at 1,000 and 100,000 volumes, against one in ten and one
// in seven without the widening (one in five when stretched by twice the motion alone).
btDbvtVolume Grown(const btVector3& aabbMin, const btVector3& aabbMax, const btVector3& motion) {
    btDbvtVolume volume = btDbvtVolume::FromMM(aabbMin, aabbMax);
    volume.Expand(btVector3(gDbvtMargin, gDbvtMargin, gDbvtMargin) + motion.absolute());
    volume.SignedExpand(motion * 4.0f);
    return volume;
}

}  // namespace

VolumeBroadphase::~VolumeBroadphase() {
    for (btDbvtNode* node : spare)
        btAlignedFree(node);
}

btDbvtNode* VolumeBroadphase::NewNode() {
    if (!spare.empty()) {
        btDbvtNode* node = spare.back();
        spare.pop_back();
        return node;
    }
    return new (btAlignedAlloc(sizeof(btDbvtNode), 16)) btDbvtNode();
}

void VolumeBroadphase::BeginJoin() {
    ApplyMoves(nullptr);
    joinOpen = true;
}

void VolumeBroadphase::EndJoin() {
    joinOpen = false;
    if (joining.empty()) return;
    const std::size_t held = static_cast<std::size_t>(m_sets[0].m_leaves + m_sets[1].m_leaves);
    if (joining.size() >= kMany && joining.size() * kShare >= held) {
        // The joined proxies rest until they move: into the resting tree, then their pairs with it and
        // with the moving one.
        Rebuild(m_sets[1], joining);
        FindPairs(m_sets[1].m_root, m_sets[1].m_root);
        FindPairs(m_sets[0].m_root, m_sets[1].m_root);
    } else {
        for (btDbvtNode* leaf : joining) {
            auto* proxy = static_cast<btDbvtProxy*>(leaf->data);
            proxy->leaf = m_sets[1].insert(leaf->volume, proxy);
            spare.push_back(leaf);
            FindPairs(m_sets[1].m_root, proxy->leaf);
            FindPairs(m_sets[0].m_root, proxy->leaf);
        }
    }
    joining.clear();
}

btBroadphaseProxy* VolumeBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax,
                                                 int shapeType, void* userPtr, int collisionFilterGroup,
                                                 int collisionFilterMask, btDispatcher* dispatcher) {
    if (!joinOpen) {
        ApplyMoves(dispatcher);
        movingKnown = false;
        return btDbvtBroadphase::createProxy(aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup,
                                             collisionFilterMask, dispatcher);
    }
    auto* proxy = new (btAlignedAlloc(sizeof(btDbvtProxy), 16))
        btDbvtProxy(aabbMin, aabbMax, userPtr, collisionFilterGroup, collisionFilterMask);
    proxy->m_uniqueId = ++m_gid;
    proxy->stage = STAGECOUNT;
    btDbvtNode* leaf = NewNode();
    leaf->volume = btDbvtVolume::FromMM(aabbMin, aabbMax);
    leaf->parent = nullptr;
    leaf->childs[1] = nullptr;
    leaf->data = proxy;
    proxy->leaf = leaf;
    LinkFirst(proxy, m_stageRoots[STAGECOUNT]);
    joining.push_back(leaf);
    return proxy;
}

void VolumeBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    ApplyMoves(dispatcher);
    auto* p = static_cast<btDbvtProxy*>(proxy);
    // One that is still joining is in no tree yet: a leaf in a tree has a parent or is its root.
    if (p->stage == STAGECOUNT && !p->leaf->parent && p->leaf != m_sets[1].m_root) {
        std::erase(joining, p->leaf);
        spare.push_back(p->leaf);
        Unlink(p, m_stageRoots[STAGECOUNT]);
        m_paircache->removeOverlappingPairsContainingProxy(p, dispatcher);
        btAlignedFree(p);
        return;
    }
    movingKnown = false;
    btDbvtBroadphase::destroyProxy(proxy, dispatcher);
}

void VolumeBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                               btDispatcher*) {
    moves.push_back({static_cast<btDbvtProxy*>(proxy), aabbMin, aabbMax});
}

void VolumeBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo,
                               btBroadphaseRayCallback& rayCallback, const btVector3& aabbMin,
                               const btVector3& aabbMax) {
    ApplyMoves(nullptr);
    btDbvtBroadphase::rayTest(rayFrom, rayTo, rayCallback, aabbMin, aabbMax);
}

void VolumeBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                                btBroadphaseAabbCallback& callback) {
    ApplyMoves(nullptr);
    btDbvtBroadphase::aabbTest(aabbMin, aabbMax, callback);
}

void VolumeBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    ApplyMoves(dispatcher);
    // The proxies that did not move for a while go from the moving tree to the resting one; the library's
    // own reshaping of the moving tree keeps its nodes.
    if (m_stageRoots[(m_stageCurrent + 1) % STAGECOUNT]) movingKnown = false;
    btDbvtBroadphase::calculateOverlappingPairs(dispatcher);
}

void VolumeBroadphase::ApplyMoves(btDispatcher* dispatcher) {
    if (moves.empty()) return;
    const std::size_t moving = static_cast<std::size_t>(m_sets[0].m_leaves);
    if (moves.size() < kMany || moves.size() * kShare < moving) {
        movingKnown = false;
        for (const Move& m : moves)
            btDbvtBroadphase::setAabb(m.proxy, m.aabbMin, m.aabbMax, dispatcher);
        moves.clear();
        return;
    }
    // Many moved: each leaves the resting tree or has its bounds grown where it outgrew them, the moving
    // tree is built again from its leaves, and those that left or grew look for their pairs (in the order
    // they moved, which keeps neighbours' searches on warm paths).
    started.clear();
    grown.clear();
    // The proxies and their leaves lie scattered: each is fetched some moves ahead, the leaf once its
    // proxy has arrived.
    for (std::size_t i = 0; i < moves.size(); ++i) {
        if (i + 2 * kMoveFetchAhead < moves.size()) PrefetchWhole(moves[i + 2 * kMoveFetchAhead].proxy);
        if (i + kMoveFetchAhead < moves.size()) PrefetchWhole(moves[i + kMoveFetchAhead].proxy->leaf);
        const Move& m = moves[i];
        btDbvtProxy* proxy = m.proxy;
        const btVector3 motion = m.aabbMin - proxy->m_aabbMin;
        proxy->m_aabbMin = m.aabbMin;
        proxy->m_aabbMax = m.aabbMax;
        if (proxy->stage == STAGECOUNT) {
            m_sets[1].remove(proxy->leaf);
            btDbvtNode* leaf = NewNode();
            leaf->volume = Grown(m.aabbMin, m.aabbMax, motion);
            leaf->parent = nullptr;
            leaf->childs[1] = nullptr;
            leaf->data = proxy;
            proxy->leaf = leaf;
            started.push_back(leaf);
            grown.push_back(leaf);
        } else if (!proxy->leaf->volume.Contain(btDbvtVolume::FromMM(m.aabbMin, m.aabbMax))) {
            proxy->leaf->volume = Grown(m.aabbMin, m.aabbMax, motion);
            grown.push_back(proxy->leaf);
        }
        Unlink(proxy, m_stageRoots[proxy->stage]);
        proxy->stage = m_stageCurrent;
        LinkFirst(proxy, m_stageRoots[m_stageCurrent]);
    }
    moves.clear();
    if (grown.empty()) return;
    // Proxies that only moved within the moving tree keep its shape (a refit); newcomers, or many refits
    // in a row, have it built again.
    if (started.empty() && refits < kMaxRefits) {
        Refit(grown);
        ++refits;
    } else {
        Rebuild(m_sets[0], started);
        refits = 0;
    }
    started.clear();
    if (grown.size() >= kLargeQuery) {
        BuildQuery();
        FindQueryPairs(m_sets[1].m_root);
        FindQueryPairs(m_sets[0].m_root);
    } else if (grown.size() * kWholePass >= static_cast<std::size_t>(m_sets[0].m_leaves)) {
        FindPairs(m_sets[0].m_root, m_sets[1].m_root);
        FindPairs(m_sets[0].m_root, m_sets[0].m_root);
    } else {
        for (btDbvtNode* leaf : grown) {
            FindPairs(m_sets[1].m_root, leaf);
            FindPairs(m_sets[0].m_root, leaf);
        }
    }
    m_needcleanup = true;
}

void VolumeBroadphase::FindPairs(const btDbvtNode* a, const btDbvtNode* b) {
    if (!a || !b) return;
    // Depth first; the nodes of a pair are fetched when it is put on the stack, so that the fetches of
    // the pairs an overlap opens overlap each other.
    pending.assign(1, {a, b});
    while (!pending.empty()) {
        const auto [x, y] = pending.back();
        pending.pop_back();
        if (x == y) {
            if (x->isleaf()) continue;
            const btDbvtNode* l = x->childs[0];
            const btDbvtNode* r = x->childs[1];
            PrefetchWhole(l);
            PrefetchWhole(r);
            pending.push_back({l, r});
            pending.push_back({r, r});
            pending.push_back({l, l});
            continue;
        }
        if (!Intersect(x->volume, y->volume)) continue;
        if (x->isleaf() && y->isleaf()) {
            m_paircache->addOverlappingPair(static_cast<btDbvtProxy*>(x->data),
                                            static_cast<btDbvtProxy*>(y->data));
            ++m_newpairs;
            continue;
        }
        // Opens each side that is not a leaf.
        const btDbvtNode* xc[2] = {x, x};
        const btDbvtNode* yc[2] = {y, y};
        int xs = 1;
        int ys = 1;
        if (x->isinternal()) {
            xc[0] = x->childs[0];
            xc[1] = x->childs[1];
            xs = 2;
            PrefetchWhole(xc[0]);
            PrefetchWhole(xc[1]);
        }
        if (y->isinternal()) {
            yc[0] = y->childs[0];
            yc[1] = y->childs[1];
            ys = 2;
            PrefetchWhole(yc[0]);
            PrefetchWhole(yc[1]);
        }
        for (int i = 0; i < xs; ++i) {
            for (int j = 0; j < ys; ++j)
                pending.push_back({xc[i], yc[j]});
        }
    }
}

void VolumeBroadphase::BuildQuery() {
    centres.resize(grown.size());
    for (std::size_t i = 0; i < grown.size(); ++i) {
        const btVector3 c = grown[i]->volume.Center();
        centres[i] = Vec3(c.x(), c.y(), c.z());
    }
    order = CurveOrder(centres);
    query.clear();
    query.reserve(2 * grown.size());
    AddQueryNode(0, grown.size());
}

std::size_t VolumeBroadphase::AddQueryNode(std::size_t first, std::size_t last) {
    const std::size_t at = query.size();
    query.push_back({});
    if (last - first == 1) {
        const btDbvtNode* leaf = grown[order[first].index];
        query[at].volume = leaf->volume;
        query[at].leaf = leaf;
        return at;
    }
    const std::size_t middle = CurveSplit(order, first, last);
    AddQueryNode(first, middle);
    const std::size_t right = AddQueryNode(middle, last);
    query[at].right = right;
    Merge(query[at + 1].volume, query[right].volume, query[at].volume);
    return at;
}

void VolumeBroadphase::FindQueryPairs(const btDbvtNode* root) {
    if (!root || query.empty()) return;
    // As FindPairs, one side the query's flat tree (a node's left child right after it), which lies in
    // memory in the order of the walk. A pair taken off the stack waits in a short queue while its tree
    // node is fetched: the pair last put on a stack is the next taken, too soon for its fetch to arrive.
    constexpr std::size_t kWindow = 16;
    QueryPair window[kWindow];
    std::size_t head = 0;
    std::size_t waiting = 0;
    queryPending.assign(1, {0, root});
    for (;;) {
        while (waiting < kWindow && !queryPending.empty()) {
            const QueryPair next = queryPending.back();
            queryPending.pop_back();
            PrefetchWhole(next.node);
            window[(head + waiting) % kWindow] = next;
            ++waiting;
        }
        if (waiting == 0) break;
        const auto [q, n] = window[head];
        head = (head + 1) % kWindow;
        --waiting;
        const QueryNode& x = query[q];
        if (!Intersect(x.volume, n->volume)) continue;
        const bool xLeaf = x.leaf != nullptr;
        if (xLeaf && n->isleaf()) {
            if (x.leaf != n) {
                m_paircache->addOverlappingPair(static_cast<btDbvtProxy*>(x.leaf->data),
                                                static_cast<btDbvtProxy*>(n->data));
                ++m_newpairs;
            }
            continue;
        }
        if (n->isinternal()) {
            if (xLeaf) {
                queryPending.push_back({q, n->childs[0]});
                queryPending.push_back({q, n->childs[1]});
            } else {
                for (const std::size_t c : {q + 1, x.right}) {
                    queryPending.push_back({c, n->childs[0]});
                    queryPending.push_back({c, n->childs[1]});
                }
            }
        } else {
            queryPending.push_back({q + 1, n});
            queryPending.push_back({x.right, n});
        }
    }
}

void VolumeBroadphase::Refit(const std::vector<btDbvtNode*>& changed) {
    for (std::size_t i = 0; i < changed.size(); ++i) {
        if (i + kFetchAhead < changed.size() && changed[i + kFetchAhead]->parent)
            PrefetchWhole(changed[i + kFetchAhead]->parent);
        const btDbvtVolume& volume = changed[i]->volume;
        // Above the first node that already holds it, every node does.
        for (btDbvtNode* node = changed[i]->parent; node && !node->volume.Contain(volume);
             node = node->parent)
            Merge(node->volume, volume, node->volume);
    }
}

void VolumeBroadphase::Rebuild(btDbvt& tree, std::vector<btDbvtNode*>& extra) {
    leaves.clear();
    const bool moving = &tree == &m_sets[0];
    if (moving && movingKnown && movingLeaves.size() == static_cast<std::size_t>(tree.m_leaves)) {
        // The nodes of its last build: no walk over the scattered tree.
        leaves.swap(movingLeaves);
        spare.insert(spare.end(), movingNodes.begin(), movingNodes.end());
    } else if (tree.m_root) {
        walk.assign(1, tree.m_root);
        while (!walk.empty()) {
            btDbvtNode* node = walk.back();
            walk.pop_back();
            if (node->isleaf()) {
                leaves.push_back(node);
            } else {
                walk.push_back(node->childs[0]);
                walk.push_back(node->childs[1]);
                spare.push_back(node);
            }
        }
    }
    leaves.insert(leaves.end(), extra.begin(), extra.end());
    centres.resize(leaves.size());
    for (std::size_t i = 0; i < leaves.size(); ++i) {
        if (i + kMoveFetchAhead < leaves.size()) PrefetchWhole(leaves[i + kMoveFetchAhead]);
        const btVector3 c = leaves[i]->volume.Center();
        centres[i] = Vec3(c.x(), c.y(), c.z());
    }
    order = CurveOrder(centres);
    built.clear();
    tree.m_root = leaves.empty() ? nullptr : Build(0, leaves.size());
    if (tree.m_root) tree.m_root->parent = nullptr;
    tree.m_leaves = static_cast<int>(leaves.size());
    if (moving) {
        movingLeaves = leaves;
        movingNodes.swap(built);
        movingKnown = true;
    }
}

btDbvtNode* VolumeBroadphase::Build(std::size_t first, std::size_t last) {
    // The leaves are met in curve order, scattered in memory: each is fetched a few leaves ahead.
    if (last - first == 1) {
        if (first + 2 * kFetchAhead < order.size())
            PrefetchWhole(leaves[order[first + 2 * kFetchAhead].index]);
        return leaves[order[first].index];
    }
    const std::size_t middle = CurveSplit(order, first, last);
    btDbvtNode* node = NewNode();
    built.push_back(node);
    btDbvtNode* left = Build(first, middle);
    btDbvtNode* right = Build(middle, last);
    node->childs[0] = left;
    node->childs[1] = right;
    left->parent = node;
    right->parent = node;
    Merge(left->volume, right->volume, node->volume);
    return node;
}

}  // namespace engine
