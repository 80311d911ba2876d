#include "engine/physics/CurveOrder.h"

#include <algorithm>
#include <array>
#include <bit>

namespace engine {

namespace {

// The low 10 bits of v, moved to every third bit.
std::uint32_t SpreadBits(std::uint32_t v) {
    v &= 0x3ffu;
    v = (v | (v << 16)) & 0x030000ffu;
    v = (v | (v << 8)) & 0x0300f00fu;
    v = (v | (v << 4)) & 0x030c30c3u;
    v = (v | (v << 2)) & 0x09249249u;
    return v;
}

}  // namespace

std::vector<CurveKey> CurveOrder(const std::vector<Vec3>& points) {
    std::vector<CurveKey> keys(points.size());
    if (points.empty()) return keys;
    Vec3 low = points[0], high = low;
    for (const Vec3& p : points) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    // One cell size on every axis (a cube around the bounds): a thin axis split as finely as a long one
    // would split the set along its thinnest side first.
    const Vec3 extent = high - low;
    const float size = std::max({extent.x, extent.y, extent.z});
    const float scale = size > 0.0f ? 1023.0f / size : 0.0f;
    for (std::size_t i = 0; i < points.size(); ++i) {
        std::uint32_t code = 0;
        for (int axis = 0; axis < 3; ++axis) {
            const float cell = (points[i][axis] - low[axis]) * scale;
            code |= SpreadBits(static_cast<std::uint32_t>(std::clamp(cell, 0.0f, 1023.0f))) << axis;
        }
        keys[i] = {code, static_cast<std::uint32_t>(i)};
    }
    // Radix sort, 10 bits a pass: linear in the count, and stable.
    std::vector<CurveKey> other(keys.size());
    for (int shift = 0; shift < 30; shift += 10) {
        std::array<std::size_t, 1025> start{};
        for (const CurveKey& k : keys)
            ++start[((k.code >> shift) & 0x3ffu) + 1];
        for (std::size_t b = 1; b < start.size(); ++b)
            start[b] += start[b - 1];
        for (const CurveKey& k : keys)
            other[start[(k.code >> shift) & 0x3ffu]++] = k;
        keys.swap(other);
    }
    return keys;
}

std::size_t CurveSplit(const std::vector<CurveKey>& keys, std::size_t first, std::size_t last) {
    const std::uint32_t a = keys[first].code;
    const std::uint32_t b = keys[last - 1].code;
    if (a == b) return first + (last - first) / 2;
    // The first key with the highest differing bit set.
    const std::uint32_t bit = std::uint32_t{1} << (31 - std::countl_zero(a ^ b));
    const auto it = std::partition_point(keys.begin() + static_cast<std::ptrdiff_t>(first),
                                         keys.begin() + static_cast<std::ptrdiff_t>(last),
                                         [bit](const CurveKey& k) { return (k.code & bit) == 0; });
    return static_cast<std::size_t>(it - keys.begin());
}

}  // namespace engine
