#pragma once
#include <cstdint>
#include <optional>

#include "engine/math/Math.h"
#include "engine/net/NetMessage.h"

namespace engine {

// World poses in the few bytes they cross the network in. A restored position is within half a step
// (3.1e-5 m) of the original on each axis, a restored rotation within 3e-6 on each component, with the
// original's sign: inside the 1e-4 that peers are held to, also for a part a few metres out on an
// object whose rotation came through the network.
class PoseQuantiser {
public:
    static constexpr float kPositionStep = 1.0f / 16384.0f;  // metres
    // Positions farther than this on any axis from the origin are not sent.
    static constexpr float kMaxCoordinate = 100000.0f;  // metres
    static constexpr std::int32_t kMaxPositionSteps = static_cast<std::int32_t>(kMaxCoordinate * 16384.0f);

    // Empty when the position lies outside the range or a value is not finite.
    static std::optional<QuantisedPose> Quantise(const Vec3& position, const Quat& rotation);
    // False for a pose no quantiser makes: a position step out of range, bit 63 set, or a component
    // larger than the one it was left out for.
    static bool InRange(const QuantisedPose& pose);
    // Only for poses InRange.
    static Vec3 Position(const QuantisedPose& pose);
    static Quat Rotation(const QuantisedPose& pose);
};

}  // namespace engine
