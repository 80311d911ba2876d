/*
 * Tests the pointed object's voltage indicator, recolouring its lights on each attempt and
 * completing the mission only if the voltage flag is already false.
 */
#include "src/maneuver_desktop/missions/CheckVoltageMission.h"

#include <utility>

#include "src/maneuver_desktop/LightTensionController.h"

namespace maniobra {

CheckVoltageMission::CheckVoltageMission(engine::Log& log, int idMision, std::string descripcion,
                                         std::string voltageChecker)
    : MISION(log, idMision, std::move(descripcion)), voltageChecker(std::move(voltageChecker)) {}

void CheckVoltageMission::CheckMission(engine::Ref<engine::SceneObject> pointed,
                                       engine::Ref<engine::SceneObject> /*ignored*/) {
    auto indicator = pointed->GetComponent<LightTensionController>();
    // An object without an indicator leaves the log and the mission untouched.
    if (!indicator) return;
    Log().Info("cHECK2");
    // Comes before the test, so an attempt made with voltage still present turns the lights green
    // without completing.
    indicator->CheckVoltageLEDs();
    if (!indicator->voltage) CompletarMision();
}

}  // namespace maniobra
