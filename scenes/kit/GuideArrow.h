#pragma once
#include <string>

#include "engine/scene/SceneObject.h"
#include "scenes/kit/Palette.h"
#include "scenes/kit/SceneBuilder.h"

namespace maniobra::kit {

// Guide arrows: upright capsules in the arrows' colour whose ControlFlecha turns them toward `trainee`.

// A step arrow `name`, tagged "Flecha", hovering above and in front of `element` and bobbing there.
engine::SceneObject& AddStepArrow(const SceneBuilder& b, const Palette& palette, engine::SceneObject* parent,
                                  std::string name, const engine::SceneObject& element,
                                  engine::SceneObject& trainee);

// The tool arrow "F<tool's name>", untagged (so that no step and no start-up hides it), riding 0.1 above
// the tool's origin wherever it is carried. `lift` raises its look above its origin: inside a tool taller
// than 0.1 it would not be seen.
engine::SceneObject& AddToolArrow(const SceneBuilder& b, const Palette& palette, engine::SceneObject* parent,
                                  const engine::SceneObject& tool, engine::SceneObject& trainee,
                                  float lift = 0.0f);

}  // namespace maniobra::kit
