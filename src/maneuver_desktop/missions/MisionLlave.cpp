/*
 * Matches both names, then hangs the key on the target and writes its pose directly instead of
 * going through placement::PlaceKey.
 */
#include "src/maneuver_desktop/missions/MisionLlave.h"

#include <utility>

#include "src/maneuver_desktop/missions/Placement.h"

namespace maniobra {

MisionLlave::MisionLlave(engine::Log& log, int idMision, std::string descripcion, std::string llave,
                         std::string cabina)
    : MISION(log, idMision, std::move(descripcion)), llave(std::move(llave)), cabina(std::move(cabina)) {}

void MisionLlave::CheckMission(engine::Ref<engine::SceneObject> tool,
                               engine::Ref<engine::SceneObject> target) {
    // Named is false for a missing object, so the dereferences below run only on present ones.
    if (placement::Named(target, cabina) && placement::Named(tool, llave)) {
        Log().Info("Transform");
        tool->SetParent(&target.Get(), true);
        // A target at (1, 2, 5) puts the key at (1, 2, 2), whatever way the target faces.
        tool->SetPosition(target->Position() + engine::Vec3(0.0f, 0.0f, -3.0f));
        tool->SetRotation(engine::Euler(90.0f, 0.0f, 0.0f));
        CompletarMision();
    } else {
        completada = false;
    }
}

}  // namespace maniobra
