#pragma once
#include <string>
#include <utility>

#include "engine/math/Math.h"
#include "engine/physics/BoxVolume.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/TextLabel.h"

namespace maniobra::kit {

// Creates scene objects the way an editor would: named, placed, with looks (renderers), triggers and
// solids. Every scene of the build list and every prefab makes its objects through one of these, each
// call on the builder of the scene being built (`b.Part(...)`, `b.Look(part, ...)`).
class SceneBuilder {
public:
    explicit SceneBuilder(engine::Scene& scene) : scene(scene) {}

    engine::Scene& GetScene() const { return scene; }

    // A new object at `localPosition` in its parent's frame (the scene's, without a parent); an empty tag
    // leaves it untagged.
    engine::SceneObject& Part(std::string name, engine::SceneObject* parent,
                              const engine::Vec3& localPosition, const std::string& tag = "") const;

    // A renderer of `shape` within the box `size`, centred at `offset` in the part's frame.
    engine::Renderer& Look(engine::SceneObject& part, engine::MeshShape shape, const engine::Vec3& size,
                           engine::MaterialRef material, const engine::Vec3& offset = engine::Vec3(0.0f)) const;

    // A trigger volume of the given kind; `args` are its constructor's.
    template <class Volume, class... Args>
    Volume& Trigger(engine::SceneObject& part, Args&&... args) const {
        auto& volume = part.AddComponent<Volume>(std::forward<Args>(args)...);
        volume.isTrigger = true;
        return volume;
    }
    // A box trigger of `size` centred at `center` in the part's frame.
    engine::BoxVolume& BoxTrigger(engine::SceneObject& part, const engine::Vec3& size,
                                  const engine::Vec3& center = engine::Vec3(0.0f)) const;
    // A solid box volume of `size` centred at `center` in the part's frame.
    engine::BoxVolume& Solid(engine::SceneObject& part, const engine::Vec3& size,
                             const engine::Vec3& center = engine::Vec3(0.0f)) const;

    // A solid box with its look, its origin at its centre.
    engine::SceneObject& Block(std::string name, engine::SceneObject* parent, const engine::Vec3& center,
                               const engine::Vec3& size, engine::MaterialRef material,
                               const std::string& tag = "") const;

    // An interface text label on a new object: its point at fractions `anchor` of its own size sits at
    // `anchor` of the screen (from the top-left corner).
    engine::TextLabel& Label(std::string name, engine::SceneObject* parent, const engine::Vec2& anchor,
                             float fontSize, std::string text = "") const;

private:
    engine::Scene& scene;
};

}  // namespace maniobra::kit
