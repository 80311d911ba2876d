/*
 * Highlights the operable object under the pointer by first dropping the last frame's outline,
 * then casting a ray and enabling an outline again if the hit qualifies. An early return therefore
 * leaves nothing highlighted.
 */
#include "src/maneuver_desktop/OutlineSelection.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/PointerOverInterface.h"

namespace maniobra {

void OutlineSelection::OnFrame() {
    if (currentOutline) {
        currentOutline->SetEnabled(false);
        currentOutline = {};
        currentSelection = {};
    }
    const engine::Input& input = GetEngine().GetInput();
    const engine::Ray ray =
        engine::Camera::Main(GetScene())->ScreenPointToRay(input.MousePosition(), input.ScreenSize());
    if (engine::IsPointerOverInterface(GetScene(), input)) return;
    const auto hit = Physics(GetEngine()).Raycast(ray.origin, ray.direction);
    if (!hit) return;
    // Stored before the tag test, so it can name an object that is not highlighted, and it keeps
    // the last hit when a later ray misses.
    raycastHit = *hit;
    engine::SceneObject& object = *hit->object;
    const bool operable = std::any_of(kOperableTags.begin(), kOperableTags.end(),
                                      [&](std::string_view tag) { return object.CompareTag(tag); });
    if (!operable) return;
    currentSelection = object;
    currentOutline = object.GetComponent<engine::Outline>();
    // An outline already on the object keeps its own colour and width.
    if (!currentOutline) {
        auto& outline = object.AddComponent<engine::Outline>();
        outline.color = engine::Color::Magenta();
        outline.width = 7.0f;
        currentOutline = outline;
    }
    // A reused outline was switched off by the clearing step above, even if the pointer never left
    // the object.
    currentOutline->SetEnabled(true);
}

}  // namespace maniobra
