#pragma once
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "src/maneuver_vr/GameManager.h"

namespace maniobra {

// The end of a tool snap, once the tool is placed in its target: the tool's turn starts, then the turn of
// the part it works (a position indicator, a lock), then the step is reported done. Both turns' first
// steps run inside this call. A missing part stops it after the tool's turn has started, before the advance.
void FinishToolSnap(engine::Component& owner, engine::Routine toolTurn,
                    const engine::Ref<engine::SceneObject>& part, engine::Routine partTurn,
                    const engine::Ref<GameManager>& gameManager);

}  // namespace maniobra
