#pragma once
#include <span>
#include <string_view>

#include "engine/math/Math.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "src/maneuver_vr/GameManager.h"

namespace maniobra {

// The tool snap of the lever and the keys: when the tool's volume meets a live target, the tool is put
// in place (its snap position, its snap rotation, its body made kinematic), then the tool and the part it
// works (a position indicator, a lock) start their eased turns and the step is reported done. Each tool
// runs it from a table with one row per target tag.

// Where a snap position is taken: relative to the tool's parent (the lever) or in the world (the keys).
enum class SnapSpace { Local, World };

// What the snap writes first after the position: the snap rotation (the lever, key 2) or the kinematic
// body (key 1). It shows when the body is missing: the snap stops there, the rotation written or not.
enum class SnapOrder { PoseThenFreeze, FreezeThenPose };

// One target: its tag (exact, case-sensitive), where and how the tool sits in it (Euler angles in
// radians, as the tool's model is posed there), the tool's turn target, and the part turned with it and
// that part's target. Positions, targets and parts are fields of the tool's component.
template <class Tool>
struct SnapRow {
    std::string_view tag;
    engine::Vec3 Tool::*snapPosition;
    engine::Vec3 snapRadians;
    engine::Quat Tool::*toolTarget;
    engine::Ref<engine::SceneObject> Tool::*part;
    engine::Quat Tool::*partTarget;
};

// A tool's targets and what holds for all of them.
template <class Tool>
struct SnapTable {
    // The tool that is placed and turned; it must carry a RigidBody.
    engine::Ref<engine::SceneObject> Tool::*tool;
    SnapSpace space;
    SnapOrder order;
    // The component's own eased turn; it makes the routine, which is started later.
    engine::Routine (Tool::*turn)(engine::Ref<engine::SceneObject>, engine::Quat);
    std::span<const SnapRow<Tool>> rows;
};

// Puts the tool in place. A missing body stops it with what was written so far kept.
void PlaceTool(engine::SceneObject& tool, SnapSpace space, SnapOrder order, const engine::Vec3& position,
               const engine::Vec3& radians);

// The end of a tool snap, once the tool is placed in its target: the tool's turn starts, then the turn of
// the part it works, then the step is reported done. Both turns' first steps run inside this call. A
// missing part stops it after the tool's turn has started, before the advance.
void FinishToolSnap(engine::Component& owner, engine::Routine toolTurn,
                    const engine::Ref<engine::SceneObject>& part, engine::Routine partTurn,
                    const engine::Ref<GameManager>& gameManager);

// Snaps the tool into the target tagged `tag`, if a row has that tag (the tags are distinct). A missing
// reference stops the snap where it is needed, with what was done so far kept and no advance.
template <class Tool>
void SnapOnContact(Tool& owner, const SnapTable<Tool>& table, std::string_view tag) {
    for (const SnapRow<Tool>& row : table.rows) {
        if (tag != row.tag) continue;
        const engine::Ref<engine::SceneObject>& tool = owner.*table.tool;
        const engine::Ref<engine::SceneObject>& part = owner.*row.part;
        PlaceTool(tool.Get(), table.space, table.order, owner.*row.snapPosition, row.snapRadians);
        FinishToolSnap(owner, (owner.*table.turn)(tool, owner.*row.toolTarget), part,
                       (owner.*table.turn)(part, owner.*row.partTarget), owner.gameManager);
    }
}

}  // namespace maniobra
