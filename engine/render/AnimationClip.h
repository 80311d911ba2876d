#pragma once
#include <string>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0.0f;  // seconds from the clip's start
    float value = 0.0f;
};

// A float property of the animated object over time: linear between keyframes, held before the first and
// after the last. `property` is the name by which an AnimationPlayer binds it to a component's field.
struct AnimationCurve {
    std::string property;
    std::vector<Keyframe> keys;  // in time order

    float Evaluate(float time) const;
};

// A named call at a time of the clip; the player binds `operation` to a component's operation.
struct AnimationEvent {
    float time = 0.0f;
    std::string operation;
};

// A keyframed animation clip: curves and timed events over `length` seconds, played once or on a loop.
struct AnimationClip {
    std::string name;
    float length = 1.0f;
    bool loop = false;
    std::vector<AnimationCurve> curves;
    std::vector<AnimationEvent> events;  // in time order
};

}  // namespace engine
