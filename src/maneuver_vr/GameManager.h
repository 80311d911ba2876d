#pragma once
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/TextLabel.h"

namespace maniobra {

// Step sequencer of the head-mounted maneuver: holds the step table and the step index, shows the
// current step's text and guide arrow, and gates the step targets' contact volumes so that only the
// current step's target can be operated.
//
// Contract with the operable elements: after an operation that completes a step, call AvanzarMision()
// and then DesactivarObjetos() within the same contact event. Every target is then off until the next
// per-frame refresh, which switches on the new step's target.
class GameManager : public engine::Component {
public:
    // [0] step text, [1] tool or element, [2] target, [3] position indicator, [4] guide arrow;
    // record 15 carries a second arrow name in [5]. Only [0] and [4] are read.
    using MissionRecord = std::vector<std::string>;

    // Steps 0 to 25; 25 is the end state.
    static constexpr int kLastStep = 25;

    std::vector<MissionRecord> missionList;
    // Every active object tagged "Flecha" when the scene starts.
    std::vector<engine::Ref<engine::SceneObject>> arrows;
    // The general breaker's look in step 9 (on) and step 10 (off).
    engine::MaterialRef on;
    engine::MaterialRef off;
    engine::Ref<engine::TextLabel> missionText;

    // The twelve fuse levers of the low-voltage panel, in groups of three ("BasePF1" to "BasePF4").
    engine::Ref<engine::SceneObject> pfg, pfg2, pfg3, pfg4, pfg5, pfg6, pfg7, pfg8, pfg9, pfg10, pfg11, pfg12;
    // Breakers of cabins 1 to 4.
    engine::Ref<engine::SceneObject> dis, dis2, dis3, dis4;
    // Lever target points: cabin N, disconnector (Sec) or earthing switch (Ground), opening or closing.
    engine::Ref<engine::SceneObject> cel1SecOpen, cel2SecOpen, cel3SecOpen, cel4SecOpen;
    engine::Ref<engine::SceneObject> cel1SecClose, cel2SecClose, cel3SecClose, cel4SecClose;
    engine::Ref<engine::SceneObject> cel1GroundOpen, cel2GroundOpen, cel3GroundOpen, cel4GroundOpen;
    engine::Ref<engine::SceneObject> cel1GroundClose, cel2GroundClose, cel3GroundClose, cel4GroundClose;
    // Locks: 2 and 4 of cabins 2 and 4, 5 of the low-voltage general breaker; 1 and 3 are only switched off.
    engine::Ref<engine::SceneObject> cerradura1, cerradura2, cerradura3, cerradura4, cerradura5;
    // The low-voltage general breaker.
    engine::Ref<engine::SceneObject> aut;
    // Lock of the transformer cell.
    engine::Ref<engine::SceneObject> cerradura6;
    // Voltage check point.
    engine::Ref<engine::SceneObject> voltage;
    // Number of steps completed so far.
    int misionActual = 0;
    // Switched on in step 9.
    engine::Ref<engine::Renderer> automaticRender;
    // World position at which breaker 2 is held during step 19, scene units.
    engine::Vec3 dis2pos{2.4026f, 1.6914f, -0.5424f};

    void AvanzarMision();
    // Switches off the contact volume of every step target, the general breaker included: the first
    // volume of any shape and then the first mesh volume of each. Unset entries are skipped.
    void DesactivarObjetos();
    // Shows the current record's arrow and hides every other arrow.
    void ActivarFlecha();

    void OnStart() override;
    // The step refresh.
    void OnFrame() override;

private:
    void ResetArrows();
    void BeforeTargets(int step);
    void AfterTargets(int step);
};

}  // namespace maniobra
