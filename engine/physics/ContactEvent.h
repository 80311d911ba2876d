#pragma once
#include "engine/scene/Ref.h"

namespace engine {

class ContactVolume;

// Gathered during the physics step, handed to both sides' components after it.
struct ContactEvent {
    enum class Kind { OverlapBegin, OverlapEnd, CollisionBegin };
    Kind kind;
    Ref<ContactVolume> a;
    Ref<ContactVolume> b;
};

}  // namespace engine
