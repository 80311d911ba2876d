#pragma once

namespace engine {

class Engine;

// Registers the engine's built-in scene systems: the rig (phase Rig), physics (phase Physics) and
// navigation (phase AfterPhysics). Call once, right after making the engine and before the first load;
// systems added later run after these within a phase. It stands with the rig, the highest floor that
// sees all three.
void AddBuiltInSystems(Engine& engine);

}  // namespace engine
