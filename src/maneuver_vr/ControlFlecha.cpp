#include "src/maneuver_vr/ControlFlecha.h"

#include <array>
#include <cmath>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"

namespace maniobra {

namespace {

// How fast the arrow turns to the trainee: the share of the remaining turn per second of frame time.
constexpr float kTurnRate = 15.0f;
// Below this squared horizontal distance the trainee is straight above or below: no heading.
constexpr float kMinSquaredDistance = 9.9999994e-11f;
constexpr float kAboveTool = 0.1f;

}  // namespace

void ControlFlecha::OnFrame() {
    engine::SceneObject& arrow = Object();
    engine::Engine& engine = GetEngine();
    const float dt = engine.FrameTime();

    if (const engine::SceneObject* player = jugador.TryGet()) {
        engine::Vec3 toPlayer = player->Position() - arrow.Position();
        toPlayer.y = 0.0f;
        if (glm::dot(toPlayer, toPlayer) >= kMinSquaredDistance) {
            const engine::Quat facing = engine::LookRotation(toPlayer, engine::kUp);
            arrow.SetRotation(engine::Slerp(arrow.Rotation(), facing, kTurnRate * dt));
        }
    }

    const float t = static_cast<float>(engine.GameTime());
    arrow.SetPosition(arrow.Position() +
                      engine::kUp * (amplitudVertical * std::sin(t * velocidadVertical) * dt));

    static constexpr std::array<std::string_view, 3> kToolArrows{"FLlave2", "FLlave1", "FPalanca"};
    for (const std::string_view name : kToolArrows) {
        if (arrow.Name() != name) continue;
        // A tool that is missing or inactive is not found: the frame's motion ends after the bobbing.
        const engine::SceneObject& tool = GetScene().Find(name.substr(1)).Get();
        arrow.SetPosition(tool.Position() + engine::kUp * kAboveTool);
    }
}

}  // namespace maniobra
