#include "engine/net/PoseQuantiser.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The three components beside the largest lie within +-1/sqrt(2); 20 bits each cover that span.
constexpr double kComponentBound = 0.70710678118654752;
constexpr int kComponentBits = 20;
constexpr std::uint64_t kComponentMask = (1u << kComponentBits) - 1;
constexpr double kComponentSteps = static_cast<double>(kComponentMask);
constexpr std::uint64_t kIndexBits = 0x3;
constexpr std::uint64_t kNegative = 0x4;
constexpr int kFirstComponent = 3;
constexpr std::uint64_t kSpare = std::uint64_t{1} << 63;
// Quantising moves a component by at most half a step; a restored component may outgrow the left-out
// one by that much where they were nearly equal.
constexpr float kSlack = 1.0e-3f;

std::uint64_t Component(float c) {
    const double scaled = (std::clamp(static_cast<double>(c), -kComponentBound, kComponentBound) + kComponentBound) /
                          (2.0 * kComponentBound) * kComponentSteps;
    return static_cast<std::uint64_t>(std::llround(scaled));
}

// The k-th of the three packed components.
float Component(std::uint64_t packed, int k) {
    const std::uint64_t v = (packed >> (kFirstComponent + kComponentBits * k)) & kComponentMask;
    return static_cast<float>(static_cast<double>(v) / kComponentSteps * (2.0 * kComponentBound) - kComponentBound);
}

// w, x, y, z as an array, the order of the left-out index.
std::array<float, 4> Components(const Quat& q) { return {q.w, q.x, q.y, q.z}; }

}  // namespace

std::optional<QuantisedPose> PoseQuantiser::Quantise(const Vec3& position, const Quat& rotation) {
    QuantisedPose out;
    for (int i = 0; i < 3; ++i) {
        if (!std::isfinite(position[i]) || std::fabs(position[i]) > kMaxCoordinate) return std::nullopt;
        out.position[static_cast<std::size_t>(i)] =
            static_cast<std::int32_t>(std::lround(position[i] / kPositionStep));
    }
    const float norm = glm::length(rotation);
    if (!std::isfinite(norm) || norm <= 0.0f) return std::nullopt;
    const std::array<float, 4> c = Components(rotation / norm);
    std::size_t largest = 0;
    for (std::size_t i = 1; i < 4; ++i)
        if (std::fabs(c[i]) > std::fabs(c[largest])) largest = i;
    out.rotation = largest | (c[largest] < 0.0f ? kNegative : 0);
    int k = 0;
    for (std::size_t i = 0; i < 4; ++i)
        if (i != largest) out.rotation |= Component(c[i]) << (kFirstComponent + kComponentBits * k++);
    return out;
}

bool PoseQuantiser::InRange(const QuantisedPose& pose) {
    for (const std::int32_t p : pose.position)
        if (p < -kMaxPositionSteps || p > kMaxPositionSteps) return false;
    if ((pose.rotation & kSpare) != 0) return false;
    float sum = 0.0f, biggest = 0.0f;
    for (int k = 0; k < 3; ++k) {
        const float c = Component(pose.rotation, k);
        sum += c * c;
        biggest = std::max(biggest, c * c);
    }
    // The left-out component is the largest: its square, 1 - sum, is at least every other square.
    return biggest <= 1.0f - sum + kSlack;
}

Vec3 PoseQuantiser::Position(const QuantisedPose& pose) {
    return {static_cast<float>(pose.position[0]) * kPositionStep,
            static_cast<float>(pose.position[1]) * kPositionStep,
            static_cast<float>(pose.position[2]) * kPositionStep};
}

Quat PoseQuantiser::Rotation(const QuantisedPose& pose) {
    std::array<float, 4> c{};
    const std::size_t largest = pose.rotation & kIndexBits;
    float sum = 0.0f;
    int k = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        if (i == largest) continue;
        c[i] = Component(pose.rotation, k++);
        sum += c[i] * c[i];
    }
    const float left = std::sqrt(std::max(0.0f, 1.0f - sum));
    c[largest] = (pose.rotation & kNegative) != 0 ? -left : left;
    return Quat(c[0], c[1], c[2], c[3]);
}

}  // namespace engine
