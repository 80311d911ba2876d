#pragma once
#include <string>

#include "src/maneuver_desktop/missions/MISION.h"

namespace maniobra {

// An older disconnector mission, not built by the exercise. Logs "Mision Mecanismo comprobante true" on every
// check; on a match (target named `seccionador`, tool named `palanca`) logs "Transform", makes the tool a
// child of the target and completes; otherwise not complete.
class MisionSeccionadorLinea : public MISION {
public:
    MisionSeccionadorLinea(engine::Log& log, int idMision, std::string descripcion, std::string palanca,
                           std::string seccionador);
    void CheckMission(engine::Ref<engine::SceneObject> tool,
                      engine::Ref<engine::SceneObject> target) override;
    std::string ToolName() const override { return palanca; }

    std::string palanca;
    std::string seccionador;
};

}  // namespace maniobra
