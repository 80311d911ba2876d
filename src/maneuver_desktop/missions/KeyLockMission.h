#pragma once
#include <string>

#include "engine/core/Log.h"
#include "engine/math/Math.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "src/maneuver_desktop/missions/MISION.h"
#include "src/maneuver_desktop/missions/Placement.h"

namespace maniobra {

// The check of the two key missions. On a match (target named `cabina`, tool named `llave`) the key is
// put at the lock's placement point with its world pose, then (placement::PlaceKey) left where its
// mission leaves it, at local scale `scale`, its body kinematic, and the mission completes. A key that
// goes on with the trainee also writes "Transform" first. On no match: "no completado " with both names,
// and not complete.
class KeyLockMission : public MISION {
public:
    void CheckMission(engine::Ref<engine::SceneObject> tool,
                      engine::Ref<engine::SceneObject> target) override;
    std::string ToolName() const override { return llave; }

protected:
    KeyLockMission(engine::Log& log, int idMision, std::string descripcion, std::string llave,
                   std::string cabina, placement::KeyStays stays, engine::Vec3 scale);

private:
    // The key's name and the lock target's name.
    std::string llave;
    std::string cabina;
    placement::KeyStays stays;
    engine::Vec3 scale;
};

}  // namespace maniobra
