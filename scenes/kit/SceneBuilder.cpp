/*
 * Turns single calls into named, placed and equipped scene objects. Part makes the object; Look,
 * Solid and BoxTrigger add a component to an existing one; Block and Label combine these steps.
 * The builder's only state is a reference to its scene, so the scene must outlive it.
 */
#include "scenes/kit/SceneBuilder.h"

namespace maniobra::kit {

using engine::SceneObject;
using engine::Vec3;

SceneObject& SceneBuilder::Part(std::string name, SceneObject* parent, const Vec3& localPosition,
                                const std::string& tag) const {
    SceneObject& part = scene.CreateObject(std::move(name), parent);
    part.SetLocalPosition(localPosition);
    if (!tag.empty()) part.SetTag(tag);
    return part;
}

engine::Renderer& SceneBuilder::Look(SceneObject& part, engine::MeshShape shape, const Vec3& size,
                                     engine::MaterialRef material, const Vec3& offset) const {
    // Each call adds another renderer, so one part can be drawn as several shapes, as the train's
    // carriage is.
    auto& look = part.AddComponent<engine::Renderer>(shape, size, std::move(material));
    look.offset = offset;
    return look;
}

engine::BoxVolume& SceneBuilder::BoxTrigger(SceneObject& part, const Vec3& size, const Vec3& center) const {
    auto& volume = Trigger<engine::BoxVolume>(part, size);
    volume.center = center;
    return volume;
}

engine::BoxVolume& SceneBuilder::Solid(SceneObject& part, const Vec3& size, const Vec3& center) const {
    auto& volume = part.AddComponent<engine::BoxVolume>(size);
    volume.center = center;
    return volume;
}

SceneObject& SceneBuilder::Block(std::string name, SceneObject* parent, const Vec3& center, const Vec3& size,
                                 engine::MaterialRef material, const std::string& tag) const {
    SceneObject& block = Part(std::move(name), parent, center, tag);
    Look(block, engine::MeshShape::Box, size, std::move(material));
    // Look and Solid get the same `size` and no offset, so what is seen and what blocks are the
    // same box.
    Solid(block, size);
    return block;
}

engine::TextLabel& SceneBuilder::Label(std::string name, SceneObject* parent, const engine::Vec2& anchor,
                                       float fontSize, std::string text) const {
    // The anchor places the text on the screen, so the object itself just sits at its parent's
    // origin.
    auto& label = Part(std::move(name), parent, Vec3(0.0f)).AddComponent<engine::TextLabel>(std::move(text));
    label.anchor = anchor;
    label.fontSize = fontSize;
    return label;
}

}  // namespace maniobra::kit
