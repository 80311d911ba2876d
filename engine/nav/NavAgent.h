#pragma once
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {

// An agent walking its object over the scene's navigation mesh, in the scene's crowd. The navigation
// step (Engine::RunFrame) moves every agent over the frame time in the crowd's fixed steps, steering
// around the others near it when `avoidance` is on, and puts its object on its way between the crowd's
// last two places, facing where it walks; at a frame time of 0 nothing moves. The movement settings are read
// when the agent joins the crowd (scene load, or its creation in a loaded scene).
class NavAgent : public Component {
public:
    // Scene units per second, and per second squared.
    float speed = 3.5f;
    float acceleration = 8.0f;
    // The agent stops when no more path than this remains (and always within 5 cm of its goal).
    float stoppingDistance = 0.0f;
    float radius = 0.4f;
    float height = 1.8f;
    bool avoidance = true;

    // Plans the path from where the agent stands to the point of the mesh nearest `target` at once, so
    // RemainingDistance answers for the new path from this call on. False if the agent is not on the
    // mesh or no mesh point lies near `target`; the previous destination then stays.
    bool SetDestination(const Vec3& target);
    // Length of the path still to walk from where the object is shown, scene units; 0 without a
    // destination.
    float RemainingDistance() const;
    bool HasDestination() const;
    // The mesh point that the last accepted SetDestination planned to.
    Vec3 Destination() const { return destination; }
    // Current velocity, scene units per second.
    Vec3 Velocity() const;
    // On the crowd: the object stood near the mesh when it joined.
    bool OnMesh() const { return crowdIndex >= 0; }

    void OnCreate() override;
    void OnDestroy() override;

private:
    friend class NavigationWorld;
    int crowdIndex = -1;
    bool hasDestination = false;
    bool stopped = false;
    Vec3 destination{0.0f};
    // Where the crowd's last two steps put it, and which way it faced.
    Vec3 stepFrom{0.0f}, stepTo{0.0f};
    Quat turnFrom = Identity(), turnTo = Identity();
    bool resting = false;
    // The path left from the crowd's place and the length of its last step, found once a step (and at
    // SetDestination) for RemainingDistance, which is asked every frame.
    float pathLeft = 0.0f;
    float stepLength = 0.0f;
};

}  // namespace engine
