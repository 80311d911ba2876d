#pragma once
#include "src/maneuver_vr/AnimateHandOnInput.h"

namespace maniobra {

// The hand-pose driver under the name the head-mounted train ride's hands use: the same behaviour as
// AnimateHandOnInput.
class AnimatedOnInput : public AnimateHandOnInput {};

}  // namespace maniobra
