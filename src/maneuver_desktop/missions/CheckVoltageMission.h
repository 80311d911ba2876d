#pragma once
#include <string>

#include "src/maneuver_desktop/missions/MISION.h"

namespace maniobra {

// The absence-of-voltage check (phase 1 step 4). The first object is the pointed one; if it carries a
// voltage indicator (LightTensionController), logs "cHECK2", has it colour its lights and completes once
// its `voltage` is false. It never clears completada.
class CheckVoltageMission : public MISION {
public:
    CheckVoltageMission(engine::Log& log, int idMision, std::string descripcion, std::string voltageChecker);
    void CheckMission(engine::Ref<engine::SceneObject> pointed,
                      engine::Ref<engine::SceneObject> ignored) override;

private:
    // Stored, never read (the exercise passes "Voltage").
    std::string voltageChecker;
};

}  // namespace maniobra
