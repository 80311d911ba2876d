#pragma once
#include <string>

#include "src/maneuver_desktop/missions/MISION.h"

namespace maniobra {

// Key 1 into the transformer cell's lock (phase 1 step 5). As KeyMission, but with no "Transform" line,
// and the key stays a child of the lock's target, with local scale (0.15, 0.08, 0.08).
// On no match: "no completado " with both names, and not complete.
class KeyTransformerMission : public MISION {
public:
    KeyTransformerMission(engine::Log& log, int idMision, std::string descripcion, std::string llave,
                          std::string cabina);
    void CheckMission(engine::Ref<engine::SceneObject> tool,
                      engine::Ref<engine::SceneObject> target) override;

private:
    // The key's name and the lock target's name.
    std::string llave;
    std::string cabina;
};

}  // namespace maniobra
