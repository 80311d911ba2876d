#include "engine/physics/CurveOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {
namespace {

std::vector<std::uint32_t> Indices(const std::vector<CurveKey>& keys) {
    std::vector<std::uint32_t> out;
    for (const CurveKey& k : keys)
        out.push_back(k.index);
    return out;
}

TEST(CurveOrderTest, SortsAlongTheCurveAndKeepsTheOrderOfEqualPoints) {
    struct Case {
        const char* name;
        std::vector<Vec3> points;
        std::vector<std::uint32_t> order;
    };
    const std::vector<Case> cases = {
        {"none", {}, {}},
        {"one", {{3, 4, 5}}, {0}},
        {"all at one place", {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}}, {0, 1, 2}},
        {"a line backwards", {{3, 0, 0}, {2, 0, 0}, {1, 0, 0}, {0, 0, 0}}, {3, 2, 1, 0}},
        // The four corners of a square: the curve's Z through them.
        {"a square", {{1, 0, 1}, {0, 0, 1}, {1, 0, 0}, {0, 0, 0}}, {3, 2, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<CurveKey> keys = CurveOrder(c.points);
        EXPECT_EQ(Indices(keys), c.order);
        EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end(),
                                   [](const CurveKey& a, const CurveKey& b) { return a.code < b.code; }));
    }
}

// Builds the split tree over the points and checks that each split leaves its two sides apart along
// some axis: no point of one side lies within the other side's bounds.
void ExpectSidesApart(const std::vector<Vec3>& points, const std::vector<CurveKey>& keys, std::size_t first,
                      std::size_t last, int& splits) {
    if (last - first < 2) return;
    const std::size_t middle = CurveSplit(keys, first, last);
    ASSERT_GT(middle, first);
    ASSERT_LT(middle, last);
    const auto bounds = [&](std::size_t a, std::size_t b, Vec3& low, Vec3& high) {
        low = high = points[keys[a].index];
        for (std::size_t i = a; i < b; ++i) {
            low = glm::min(low, points[keys[i].index]);
            high = glm::max(high, points[keys[i].index]);
        }
    };
    Vec3 lowA, highA, lowB, highB;
    bounds(first, middle, lowA, highA);
    bounds(middle, last, lowB, highB);
    bool apart = false;
    for (int axis = 0; axis < 3; ++axis)
        apart = apart || highA[axis] < lowB[axis] || highB[axis] < lowA[axis];
    EXPECT_TRUE(apart) << "split of [" << first << ", " << last << ") at " << middle;
    ++splits;
    ExpectSidesApart(points, keys, first, middle, splits);
    ExpectSidesApart(points, keys, middle, last, splits);
}

TEST(CurveOrderTest, EverySplitOfAGridLeavesItsSidesApart) {
    // A flat grid, 2 apart, its rows bobbing a little: the thin axis must not cut the grid first.
    std::vector<Vec3> points;
    for (int z = 0; z < 37; ++z) {
        for (int x = 0; x < 23; ++x)
            points.push_back({2.0f * static_cast<float>(x), 0.3f * static_cast<float>((x + z) % 3), 2.0f * static_cast<float>(z)});
    }
    const std::vector<CurveKey> keys = CurveOrder(points);
    int splits = 0;
    ExpectSidesApart(points, keys, 0, keys.size(), splits);
    EXPECT_EQ(splits, static_cast<int>(points.size()) - 1);
}

TEST(CurveOrderTest, ARunOfEqualCodesSplitsInTheMiddle) {
    const std::vector<CurveKey> keys = {{5, 0}, {5, 1}, {5, 2}, {5, 3}, {5, 4}};
    EXPECT_EQ(CurveSplit(keys, 0, 5), 2u);
    EXPECT_EQ(CurveSplit(keys, 1, 3), 2u);
    // Codes 0b0100 and 0b0111 first differ in bit 1: the run splits before the first key with it set.
    const std::vector<CurveKey> mixed = {{0b0100, 0}, {0b0101, 1}, {0b0110, 2}, {0b0111, 3}};
    EXPECT_EQ(CurveSplit(mixed, 0, 4), 2u);
}

}  // namespace
}  // namespace engine
