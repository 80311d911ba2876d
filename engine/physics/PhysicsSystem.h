#pragma once
#include <vector>

#include "engine/core/System.h"
#include "engine/physics/ContactEvent.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

class ContactVolume;
class Engine;

// The physics of one scene as a frame system: at its phase it steps the world over the frame time, then
// hands the contact events gathered in the step to the enabled components of both volumes' objects
// (OnOverlapBegin, OnOverlapEnd, OnCollisionBegin), each through the engine's guard.
class PhysicsSystem : public System {
public:
    explicit PhysicsSystem(Engine& engine) : engine(engine) {}

    PhysicsWorld& World() { return world; }
    void Run(FramePhase phase) override;

private:
    void Deliver(const ContactEvent& event, ContactVolume& self, ContactVolume& other);

    Engine& engine;
    PhysicsWorld world;
    std::vector<ContactEvent> events;
};

// The loaded scene's physics world; raises MissingReference when no scene is loaded.
PhysicsWorld& Physics(const Engine& engine);

}  // namespace engine
