#pragma once
#include <string>

#include "engine/core/Log.h"
#include "engine/math/Math.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "src/maneuver_desktop/missions/MISION.h"
#include "src/maneuver_desktop/missions/Placement.h"

namespace maniobra {

// The check of the four lever missions. The line of its move ("Palanca y seccionador" when opening,
// "Mision Mecanismo comprobante true" when closing) on every check; on a match (target named as the
// operated part, tool named `palanca`) "Transform", the lever placed at the target's placement point +
// `offset` as its move places it (placement::PlaceLever), a child of the controller's object, and
// completion; otherwise not complete. The missions differ only in the move, the offset and the name of
// the field that names the part.
class LeverMission : public MISION {
public:
    void CheckMission(engine::Ref<engine::SceneObject> tool,
                      engine::Ref<engine::SceneObject> target) override;
    // The cabin's position indicator.
    std::string GetComprobador() const override;
    std::string ToolName() const override { return palanca; }

    std::string palanca;
    std::string comprobador;

protected:
    LeverMission(engine::Log& log, int idMision, std::string descripcion, std::string palanca,
                 std::string comprobador, placement::LeverMove move, engine::Vec3 offset);

private:
    // The operated part's name: the mission's own field.
    virtual const std::string& Part() const = 0;

    placement::LeverMove move;
    engine::Vec3 offset;
};

}  // namespace maniobra
