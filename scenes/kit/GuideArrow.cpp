/*
 * Puts a glowing capsule above a step's element or above a tool. Both public functions choose an
 * offset, a size and a tag for AddArrow, which builds the object and gives its ControlFlecha the
 * trainee.
 */
#include "scenes/kit/GuideArrow.h"

#include "engine/math/Math.h"
#include "src/maneuver_vr/ControlFlecha.h"

namespace maniobra::kit {

namespace {

using engine::SceneObject;
using engine::Vec3;

constexpr Vec3 kAboveElement{0.0f, 0.2f, 0.12f};
constexpr Vec3 kAboveTool{0.0f, 0.1f, 0.0f};
constexpr Vec3 kStepArrowSize{0.04f, 0.12f, 0.04f};
constexpr Vec3 kToolArrowSize{0.03f, 0.08f, 0.03f};

SceneObject& AddArrow(const SceneBuilder& b, const Palette& palette, SceneObject* parent, std::string name,
                      const Vec3& position, SceneObject& trainee, const Vec3& size, float lift,
                      const std::string& tag) {
    SceneObject& arrow = b.Part(std::move(name), parent, position, tag);
    b.Look(arrow, engine::MeshShape::Capsule, size, palette.arrow, {0.0f, lift, 0.0f});
    arrow.AddComponent<ControlFlecha>().jugador = trainee;
    return arrow;
}

}  // namespace

SceneObject& AddStepArrow(const SceneBuilder& b, const Palette& palette, SceneObject* parent,
                          std::string name, const SceneObject& element, SceneObject& trainee) {
    // Part reads this sum as a position in the parent's frame, so `element.Position()` has to be
    // expressed in that same frame.
    return AddArrow(b, palette, parent, std::move(name), element.Position() + kAboveElement, trainee,
                    kStepArrowSize, 0.0f, "Flecha");
}

SceneObject& AddToolArrow(const SceneBuilder& b, const Palette& palette, SceneObject* parent,
                          const SceneObject& tool, SceneObject& trainee, float lift) {
    // With no lift the 0.08 tall capsule spans 0.06 to 0.14 above the tool's origin; a lift of 0.1
    // shows it at 0.16 to 0.24, while the arrow's own origin stays at 0.1.
    return AddArrow(b, palette, parent, "F" + tool.Name(), tool.Position() + kAboveTool, trainee,
                    kToolArrowSize, lift, "");
}

}  // namespace maniobra::kit
