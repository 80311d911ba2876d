#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

// Slides per move: enough for a corner of two walls and the floor.
constexpr int kMaxSlides = 4;
constexpr float kTinyMove = 1e-6f;

}  // namespace

bool CharacterController::Move(const Vec3& motion) {
    const PhysicsWorld& physics = Physics(GetEngine());
    const float groundDot = std::cos(slopeLimit * kPi / 180.0f);
    SceneObject& body = Object();
    Vec3 remaining = motion;
    bool touchedGround = false;
    for (int slide = 0; slide < kMaxSlides; ++slide) {
        const float length = glm::length(remaining);
        if (length < kTinyMove) break;
        const Vec3 direction = remaining / length;
        // Looks a skin further ahead, so that the capsule stops a skin short of what it meets.
        const auto hit = physics.Sweep(*this, direction * (length + skinWidth));
        if (!hit) {
            body.SetPosition(body.Position() + remaining);
            break;
        }
        const float travel = std::clamp(hit->distance - skinWidth, 0.0f, length);
        body.SetPosition(body.Position() + direction * travel);
        if (hit->normal.y >= groundDot) touchedGround = true;
        // What is left of the move runs along the surface met.
        Vec3 left = remaining * (1.0f - travel / length);
        left -= hit->normal * glm::dot(left, hit->normal);
        remaining = left;
    }
    return touchedGround;
}

bool CharacterController::SimpleMove(const Vec3& velocity) {
    const float dt = GetEngine().FrameTime();
    if (dt <= 0.0f) return grounded;
    Move(Vec3(velocity.x, 0.0f, velocity.z) * dt);
    if (grounded) fallSpeed = 0.0f;
    fallSpeed += Physics(GetEngine()).Gravity().y * dt;
    grounded = Move(Vec3(0.0f, fallSpeed * dt, 0.0f));
    if (grounded) fallSpeed = 0.0f;
    return grounded;
}

}  // namespace engine
