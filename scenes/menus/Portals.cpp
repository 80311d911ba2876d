/*
 * Builds a doorway as one object that carries its frame, trigger and sign, so a single position
 * and yaw place the whole portal.
 */
#include "scenes/menus/Portals.h"

#include "engine/ui/TextLabel.h"
#include "scenes/menus/MenuPanels.h"

namespace maniobra::menus {

using engine::SceneObject;
using engine::Vec3;

SceneObject& AddPortal(const kit::SceneBuilder& b, const kit::Palette& palette, std::string name,
                       const Vec3& position, float yawDegrees, std::string sign) {
    SceneObject& portal = b.Part(std::move(name), nullptr, position);
    portal.SetRotation(engine::Euler(0.0f, yawDegrees, 0.0f));
    b.Block("Poste1", &portal, {-0.55f, 1.1f, 0.0f}, {0.1f, 2.2f, 0.1f}, palette.door);
    b.Block("Poste2", &portal, {0.55f, 1.1f, 0.0f}, {0.1f, 2.2f, 0.1f}, palette.door);
    b.Block("Dintel", &portal, {0.0f, 2.25f, 0.0f}, {1.2f, 0.1f, 0.1f}, palette.door);
    // The posts' inner faces stand at x -0.5 and 0.5 (0.55 less half of 0.1), so the 1.0 wide
    // trigger fills the opening exactly, from the floor up to 2.1.
    kit::SceneBuilder::BoxTrigger(portal, {1.0f, 2.1f, 0.4f}, {0.0f, 1.05f, 0.0f});
    AddWorldLabel(b, portal, "Cartel", {0.0f, 2.45f, 0.0f}, 22.0f, std::move(sign));
    return portal;
}

void TagTraineeBody(const kit::HeadMountedRig& rig) {
    rig.root->SetTag("Player");
}

}  // namespace maniobra::menus
