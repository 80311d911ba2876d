#pragma once
#include <string>

#include "src/maneuver_desktop/missions/MISION.h"

namespace maniobra {

// An older key mission, not built by the exercise. On a match (target named `cabina`, tool named `llave`)
// logs "Transform", makes the tool a child of the target, 3 units behind it along the world z axis with
// world rotation (90, 0, 0), and completes; it touches no body, scale or controller. Otherwise not complete.
class MisionLlave : public MISION {
public:
    MisionLlave(engine::Log& log, int idMision, std::string descripcion, std::string llave,
                std::string cabina);
    void CheckMission(engine::Ref<engine::SceneObject> tool,
                      engine::Ref<engine::SceneObject> target) override;
    std::string ToolName() const override { return llave; }

    std::string llave;
    std::string cabina;
};

}  // namespace maniobra
