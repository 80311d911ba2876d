#pragma once
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "src/maneuver_desktop/LightTensionController.h"
#include "src/maneuver_desktop/PlayerUI.h"
#include "src/maneuver_desktop/missions/MISION.h"

namespace maniobra {

// Controller of the desktop maneuver exercise, on the trainee's object. Builds the three mission phases
// when the scene starts; in every frame in which E goes down it casts the pointer ray, stops the running part
// animations, toggles a pointed door and hands the pointed object to the handler of the current phase and
// step. The two-object steps expect the tool in selectedObject1: an E press on an object tagged "Item" takes
// that tool and does nothing more, and playerUI shows it. A tool the trainee carries (a child of this
// object, tagged "Item") is in hand: when E goes down on anything else with nothing chosen, the carried
// tool named as the current step's mission tool is chosen before the dispatch.
//
// Its routines are kept in three groups by handle, which decides what stops them:
//   turns: the eased rotations (RotateItem); stopped by every press whose ray hits something and by the
//     closing stop of each phase change;
//   keyGate: the key-and-gate animation (OpenDoor); stopped by every such press, but not by the phase
//     change's closing stop, so that the cell gate really swings open;
//   phaseChange: the phase changes (EsperarFaseDos, EsperarFaseTres); no press stops them, so they open
//     the next phase after their 5 or 3 seconds.
class DetectarClic : public engine::Component {
public:
    using MissionList = std::vector<std::unique_ptr<MISION>>;
    using ObjectRef = engine::Ref<engine::SceneObject>;

    DetectarClic();

    // The tool of a two-object step (tag "Item"), or the pointed object at the one-object steps.
    ObjectRef selectedObject1;
    // The target of a two-object step (tag "Machine").
    ObjectRef selectedObject2;
    // The low-tension general breaker's button (tag "Automatic").
    ObjectRef automaticButton;
    engine::Ref<engine::TextLabel> missionText;
    // The step number, "/" and the phase's mission count.
    engine::Ref<engine::TextLabel> missionCounter;
    engine::Ref<engine::TextLabel> phaseName;
    // The button's renderer, whose material shows the breaker's state (taken at start).
    engine::Ref<engine::Renderer> automaticRenderer;
    bool automaticState = true;
    engine::MaterialRef materialON;
    engine::MaterialRef materialOFF;
    // Not read.
    std::string currentColor;
    std::string fullColor;
    // Phases 0 (9 missions), 1 (6) and 2 (10), and the three by phase number.
    MissionList missionsList;
    MissionList missionsList2nd;
    MissionList missionsList3rd;
    std::vector<MissionList*> missions;
    // The objects tagged "QuestVar", "QuestVar2", "QuestVar3" and their sliders, the phases' bars.
    ObjectRef missionsBar1rst;
    engine::Ref<engine::Slider> greenBar1rst;
    ObjectRef missionsBar2nd;
    engine::Ref<engine::Slider> greenBar2nd;
    ObjectRef missionsBar3rd;
    engine::Ref<engine::Slider> greenBar3rd;
    // Fuse-holder bases switched on; the last mission completes at exactly 12.
    int conexiones = 0;
    int currentPhase = 0;
    int currentStep = 0;
    // The transformer panel's voltage indicator.
    engine::Ref<LightTensionController> light;
    // Where the tool in hand is shown ("Herramienta: " and the tool's DisplayName, or its object's name
    // without one); may be left unset.
    engine::Ref<PlayerUI> playerUI;

    // The start sequence.
    void OnStart() override;
    // The per-frame selection.
    void OnFrame() override;
    // The running phase change, if any (a stale handle otherwise).
    engine::RoutineHandle PhaseChange() const { return phaseChange; }

    // --- Step handlers; the dispatch calls them with the pointed object.
    void ToggleDoor(ObjectRef puerta);
    void ToggleWallDoor(ObjectRef puerta);
    void ToggleGeneralMision(ObjectRef _myItem);
    void KeySelectMision(ObjectRef _myItem, const std::string& nextMisionDescription);
    void openSwitchMision(ObjectRef _myItem, const std::string& nextMisionDescription);
    void closeGroundMision(ObjectRef _myItem, const std::string& nextStepDescription);
    void closeSwitchMision(ObjectRef _myItem, const std::string& nextMisionDescription);
    void openGroundMision(ObjectRef _myItem, const std::string& nextMisionDescription);
    void OpenElectricDoor(ObjectRef puerta, const std::string& nextStepDescription);
    void DisyuntorMision(ObjectRef _myItem, const std::string& nextStepDescription);
    void PortafusiblesMision(ObjectRef _myItem, const std::string& nextStepDescription);

    // The text shown when the tool `tool` is in hand.
    static std::string HeldToolPrompt(const engine::SceneObject& tool);

private:
    struct StepRow;

    void BuildMissions();
    void Dispatch(ObjectRef pointed);
    void GeneralBreakerStep(ObjectRef pointed, const std::string& next);
    void checkVoltageMission(ObjectRef _myItem, const std::string& nextStepDescription);
    void actualizarBarra();
    void EmptySelObject();
    void ReleaseObject();

    MISION& CurrentMission() const;
    // CheckMission on the current mission with the two selections, then its completada.
    bool Check();
    void Advance() { ++currentStep; }
    void Show(const std::string& text) { missionText->text = text; }
    // Starts RotateItem toward the Euler angles (degrees).
    void Turn(const ObjectRef& item, const engine::Vec3& euler);
    // The current step's mission tool when the trainee carries it; empty otherwise (or past the phase's
    // last step).
    ObjectRef CarriedStepTool() const;
    // The prompt names the tool the next two-object step works with: the one chosen, else the carried one.
    void ShowHeldTool();
    // Every part animation: this component's routines and the key-and-gate animation.
    void StopPartAnimations();

    // The log lines a step writes around its check, besides the mission's own: the pointed object's name
    // (before the tags are tested), "Completado" (before the check), "Check1" (before the check).
    enum class StepLines { None, Name, Completado, NameAndCompletado, Check1 };
    // When a completed step shows its next instruction: after the advance, or first, before its parts
    // turn (the lever steps but closing an earthing).
    enum class ShowNext { AfterAdvance, First };
    // A part that a completed step turns, toward Euler angles (degrees).
    struct PartTurn {
        ObjectRef item;
        engine::Vec3 euler;
    };

    template <class Marker>
    void ToggleMarkedDoor(const ObjectRef& puerta, std::string_view tag, float yawWhenTrue,
                          float yawWhenFalse);
    void TwoObjectStep(const ObjectRef& pointed, StepLines lines, const std::function<void()>& success);
    void OneObjectStep(const ObjectRef& pointed, std::string_view tag, StepLines lines,
                       const std::function<void()>& success);
    // A lever step that shows its instruction first: the indicator turns, then the lever.
    void LeverStep(const ObjectRef& pointed, const std::string& next, float indicatorAngle, float leverAngle);
    // The end of every completed step: `turns` in order, the advance, the next instruction where `when`
    // says, the bar.
    void CompleteStep(const std::string& next, ShowNext when, std::initializer_list<PartTurn> turns = {});

    engine::Routine RotateItem(ObjectRef item, engine::Quat rotation);
    engine::Routine OpenDoor(ObjectRef item, engine::Quat rotation);
    engine::Routine EsperarFaseDos();
    engine::Routine EsperarFaseTres();

    // Starts `routine` into `group`, dropping the group's handles that went stale.
    void StartInto(std::vector<engine::RoutineHandle>& group, engine::Routine routine);
    void StopGroup(std::vector<engine::RoutineHandle>& group);

    std::vector<engine::RoutineHandle> turns;
    std::vector<engine::RoutineHandle> keyGate;
    engine::RoutineHandle phaseChange;
};

}  // namespace maniobra
