#pragma once
#include <optional>
#include <string>

#include "engine/input/Input.h"
#include "engine/core/MissingReference.h"

namespace engine {

// A reference to a tracked device of the rig ("Head", "LeftHand", "RightHand"), whose pose the program
// feeds with Input::SetDevicePose. A device with no name is a configuration error of the scene.
struct TrackedDevice {
    std::string name;

    // The device's pose in this frame, empty while it has not been tracked; raises MissingReference when
    // no device is named.
    std::optional<TrackedPose> ReadPose(const Input& input) const {
        if (name.empty()) throw MissingReference("tracked device without a name");
        return input.DevicePose(name);
    }
};

}  // namespace engine
