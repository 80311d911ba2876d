/*
 * Runs the desktop exercise as a state machine over three phases, driven by the E key. A press
 * casts a ray from the pointer and either selects an Item or hands the hit object to the table row
 * at currentPhase and currentStep. The row's handler asks the current mission whether the selected
 * objects satisfy it; on success it starts the part turns, advances the step and refreshes text
 * and bar. The last step of phases 0 and 1 starts a routine that waits and then opens the next
 * phase. Mission lists and table rows run in parallel and must keep the same order and length.
 */
#include "src/maneuver_desktop/DetectarClic.h"

#include <array>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "src/common/EasedRotation.h"
#include "src/maneuver_desktop/DisplayName.h"
#include "src/maneuver_desktop/interactables/Door.h"
#include "src/maneuver_desktop/interactables/LowTension.h"
#include "src/maneuver_desktop/interactables/WallDoor.h"
#include "src/maneuver_desktop/missions/ActiveAutomaticMission.h"
#include "src/maneuver_desktop/missions/CheckVoltageMission.h"
#include "src/maneuver_desktop/missions/CloseGroundMission.h"
#include "src/maneuver_desktop/missions/CloseSwitchMission.h"
#include "src/maneuver_desktop/missions/DisactiveAutomaticMission.h"
#include "src/maneuver_desktop/missions/KeyMission.h"
#include "src/maneuver_desktop/missions/KeyTransformerMission.h"
#include "src/maneuver_desktop/missions/MisionDisyuntor.h"
#include "src/maneuver_desktop/missions/OpenGroundMission.h"
#include "src/maneuver_desktop/missions/OpenSwitchMission.h"
#include "src/maneuver_desktop/missions/TurnOnVoltage.h"

namespace maniobra {

namespace {

using engine::SceneObject;
using engine::Vec3;

// This text doubles as a signal: Dispatch starts the phase change when the mission text equals the
// last row's text, so the label must hold it unaltered after the handler returns.
constexpr const char* kLastOfPhase0 = "ACCESO AL COMPORTAMIENTO DEL TRAFO COMPLETADO";
constexpr const char* kLastOfPhase1 = "¡¡ Puesta en Servicio !!";

// Key 1 keeps this turned pose at the end of the key-and-gate animation
// rather than jumping half a turn.
const engine::Quat kTurnedKey = engine::Euler(90.0f, 90.0f, 90.0f);
constexpr float kKeyLegSeconds = 2.0f;
constexpr float kKeyToGateSeconds = 1.0f;
constexpr float kGateLegSeconds = 10.0f;

template <class M, class... Names>
void Add(DetectarClic::MissionList& list, engine::Log& log, std::string description, Names... names) {
    // The id is the list size before insertion, so it equals the mission's index. Missions
    // therefore have to be added in step order.
    const int id = static_cast<int>(list.size());
    list.push_back(std::make_unique<M>(log, id, std::move(description), std::string(names)...));
}

}  // namespace

// One row of a phase's dispatch table: the handler, the next instruction and what else the
// dispatch does at that step.
struct DetectarClic::StepRow {
    enum class Extra {
        None,
        GeneralBreaker,   // the handler is ToggleGeneralMision, then the general-breaker advance
        PhaseChange,      // then the phase-change test
        ClearVoltage,     // then light.voltage = false, whatever the outcome
        LogVoltageFirst,  // "mision voltage" before the handler
    };
    // Null in the GeneralBreaker rows, where Dispatch calls GeneralBreakerStep instead. A row with
    // another extra must have a handler, because it is called without a test.
    void (DetectarClic::*handler)(ObjectRef, const std::string&);
    // Shown when this row's step succeeds, so it describes the step after it.
    const char* next;
    Extra extra = Extra::None;
};

DetectarClic::DetectarClic() : currentColor("19C800"), fullColor("3C9300") {}

// Prepares what the handlers use without testing. The sliders must be found before their maxima
// are written, and the missions built before their lists are measured.
void DetectarClic::OnStart() {
    automaticState = true;
    automaticRenderer = automaticButton->GetComponent<engine::Renderer>();
    engine::Scene& scene = GetScene();
    missionsBar1rst = scene.FindWithTag("QuestVar");
    greenBar1rst = missionsBar1rst->GetComponent<engine::Slider>();
    missionsBar2nd = scene.FindWithTag("QuestVar2");
    greenBar2nd = missionsBar2nd->GetComponent<engine::Slider>();
    missionsBar3rd = scene.FindWithTag("QuestVar3");
    greenBar3rd = missionsBar3rd->GetComponent<engine::Slider>();
    BuildMissions();
    // The position in this array is the phase number. The pointers address the member lists
    // themselves, not their buffers, so they stay valid when a list grows.
    missions = {&missionsList, &missionsList2nd, &missionsList3rd};
    // The maxima come out as 9, 6 and 10. A bar is full when currentStep equals the list length,
    // one past the last index.
    greenBar1rst->maxValue = static_cast<float>(missionsList.size());
    greenBar2nd->maxValue = static_cast<float>(missionsList2nd.size());
    greenBar3rd->maxValue = static_cast<float>(missionsList3rd.size());
    greenBar1rst->value = 0.0f;
    greenBar2nd->value = 0.0f;
    greenBar3rd->value = 0.0f;
    // The first instruction is set here because the table rows carry only the text of the
    // following step.
    missionText->text = "Abre el Interruptor Automatico General de baja tension";
    phaseName->text = "Desconexión del Servicio";
}

namespace {

// Phases 0 and 1 both begin by switching the general breaker off and cabin 4 out of service.
void AddCabin4Disconnection(DetectarClic::MissionList& list, engine::Log& log) {
    // The list is empty at both calls, so these four missions become steps 0 to 3, matching the
    // first four rows of phases 0 and 1 in Dispatch.
    Add<DisactiveAutomaticMission>(list, log, "Mision: Apaga el automatico general");
    Add<KeyMission>(list, log, "Mision: Insertar llave 2 en seccionador de cabina 4.", "Llave2",
                    "Cerradura4");
    Add<OpenSwitchMission>(list, log,
                           "Mision: Abre el seccionador de media tension en la celda de proteccion del "
                           "transformador de la Cabina 4.",
                           "Palanca", "Seccionador4", "Comprobador4");
    Add<CloseGroundMission>(list, log,
                            "Mision: Puesta a tierra la celda de proteccion de transformador de cabina 4.",
                            "Palanca", "Tierra4", "Comprobador4");
}

}  // namespace

// The index of a mission here selects its handler row in Dispatch as well, so inserting, removing
// or moving one needs the same change in kPhases. The lists are appended to without being cleared,
// so a second call would double them.
void DetectarClic::BuildMissions() {
    engine::Log& log = GetEngine().GetLog();
    MissionList& p0 = missionsList;
    AddCabin4Disconnection(p0, log);
    Add<MisionDisyuntor>(p0, log, "Mision: Abre el disyuntor en cabina 2", "Disyuntor2");
    Add<KeyMission>(p0, log, "Mision: Inserta llave 2 en Cabina 2.", "Llave2", "Cerradura2");
    Add<OpenSwitchMission>(p0, log, "Mision: Abre el seccionador en cabina 2", "Palanca", "Seccionador2",
                           "Comprobador2");
    Add<CloseGroundMission>(p0, log, "Mision: Puesta a tierra en cabina 2", "Palanca", "Tierra2",
                            "Comprobador2");
    Add<OpenSwitchMission>(p0, log, "Mision: Abre el seccionador en cabina 1", "Palanca", "Seccionador1",
                           "Comprobador1");

    MissionList& p1 = missionsList2nd;
    AddCabin4Disconnection(p1, log);
    Add<CheckVoltageMission>(p1, log, "Mision: Comprueba la ausencia de tension en la cabina 4", "Voltage");
    Add<KeyTransformerMission>(p1, log,
                               "Mision: Abre la cerradura de la celda del transformador mediante la llave 1",
                               "Llave1", "CeldaTransformador");

    MissionList& p2 = missionsList3rd;
    Add<CloseSwitchMission>(p2, log, "Mision: Cierra el seccionador de media tension en Cabina 1", "Palanca",
                            "Seccionador1", "Comprobador1");
    Add<OpenGroundMission>(p2, log, "Mision: Quita la conexion de tierra en Cabina 2", "Palanca", "Tierra2",
                           "Comprobador2");
    Add<CloseSwitchMission>(p2, log, "Miaion: Cierra el seccionador de media tension en Cabina 2", "Palanca",
                            "Seccionador2", "Comprobador2");
    Add<KeyMission>(p2, log, "Mision: Inserta llave 2 en Cabina 2", "Llave2", "Cerradura2");
    Add<MisionDisyuntor>(p2, log, "Mision: Cierra el disyuntor en cabina 2", "Disyuntor2");
    Add<OpenGroundMission>(p2, log, "Mision: Quita la conexion de tierra en Cabina 4", "Palanca", "Tierra4",
                           "Comprobador4");
    Add<CloseSwitchMission>(p2, log, "Mision: Cierra el seccionador de media tension en Cabina 4", "Palanca",
                            "Seccionador4", "Comprobador4");
    Add<KeyMission>(p2, log, "Mision: Inserta llave 2 en interruptor general de baja tension", "Llave2",
                    "CerraduraBajaTension");
    Add<ActiveAutomaticMission>(p2, log, "Mision: Enciende el automatico general");
    Add<TurnOnVoltage>(p2, log, "Mision: Enciende paulatinamente todas las salidas del cuadro de tension");
}

void DetectarClic::OnFrame() {
    engine::Engine& eng = GetEngine();
    const engine::Input& input = eng.GetInput();
    if (!input.KeyDown(engine::Key::E)) return;
    const engine::Ray ray =
        engine::Camera::Main(GetScene())->ScreenPointToRay(input.MousePosition(), input.ScreenSize());
    const auto hit = Physics(eng).Raycast(ray.origin, ray.direction);
    if (!hit) return;
    // Reached only after a hit, so a press on empty space lets running turns go on. A stopped turn
    // leaves its part at the angle reached so far, and the handlers below may start new turns from
    // there.
    StopPartAnimations();
    if (!missionText) return;
    const ObjectRef pointed = *hit->object;
    // Doors respond at any step. The two toggles return at once when the tag differs, and a
    // toggled door still goes on to the selection and dispatch below.
    ToggleDoor(pointed);
    ToggleWallDoor(pointed);
    if (pointed->CompareTag("Item")) {
        // Choosing an item only records it, replacing an earlier choice; the step is tried on a
        // later press, on something that is not an Item.
        selectedObject1 = pointed;
    } else {
        // Spares the player the choice when the tool of the current step is already carried.
        if (!selectedObject1) selectedObject1 = CarriedStepTool();
        Dispatch(pointed);
    }
    // Comes last because a handler may have emptied the selection or advanced the step, and both
    // decide which tool is named.
    ShowHeldTool();
}

void DetectarClic::Dispatch(ObjectRef pointed) {
    using D = DetectarClic;
    using Extra = StepRow::Extra;
    // Built on the first call and indexed by phase, then step. No row holds the text for step 0 of
    // a phase; OnStart and the two waiting routines set it.
    static const std::array<std::vector<StepRow>, 3> kPhases{{
        {
            {nullptr, "Inserta llave 2 en cabina 4", Extra::GeneralBreaker},
            {&D::KeySelectMision, "Abre el seccionador en cabina 4"},
            {&D::openSwitchMision, "Puesta a tierra en Cabina 4"},
            {&D::closeGroundMision, "Abre el disyuntor en cabina 2"},
            {&D::DisyuntorMision, "Inserta llave 2 en Cabina 2"},
            {&D::KeySelectMision, "Abre el seccionador en cabina 2"},
            {&D::openSwitchMision, "Puesta a tierra en cabina 2"},
            {&D::closeGroundMision, "Abre el seccionador en cabina 1"},
            {&D::openSwitchMision, kLastOfPhase0, Extra::PhaseChange},
        },
        {
            {nullptr, "Inserta llave 2 en cabina 4", Extra::GeneralBreaker},
            {&D::KeySelectMision, "Abre el seccionador en cabina 4"},
            {&D::openSwitchMision, "Puesta a tierra en Cabina 4"},
            {&D::closeGroundMision, "Comprueba la tension en el transformador", Extra::ClearVoltage},
            {&D::checkVoltageMission,
             "Apertura de la cerradura de la celda del transformador mediante Llave 1",
             Extra::LogVoltageFirst},
            {&D::OpenElectricDoor, kLastOfPhase1, Extra::PhaseChange},
        },
        {
            {&D::closeSwitchMision, "Abre la puesta a toerra de ña celda de la cabina 2"},
            {&D::openGroundMision, "Cierra el seccionador de media tension en cabina 2"},
            {&D::closeSwitchMision, "Inserta llave 2 en disyuntor de cabina 2"},
            {&D::KeySelectMision, "Cierra el disyuntor de media tension de la celda en cabina 2"},
            {&D::DisyuntorMision, "Àbre la puesta a tierra del seccionador en cabina 4"},
            {&D::openGroundMision, "Cierra el seccionador de media tension en cabina 4"},
            {&D::closeSwitchMision, "Inserta llave 2 en interruptor automatico de baja tension del cuadro"},
            {&D::KeySelectMision, "Cierra el interruptor automatico de baja tension"},
            {nullptr, "Conecta paulatinamente todas las salidas del cuadro interior de baja tension",
             Extra::GeneralBreaker},
            {&D::PortafusiblesMision, "Simulación completada :)"},
        },
    }};
    if (currentPhase < 0 || currentPhase >= static_cast<int>(kPhases.size())) return;
    const auto& rows = kPhases[static_cast<std::size_t>(currentPhase)];
    // A step equal to the row count is a normal state: once phase 0 has finished its nine rows,
    // presses end here until the waiting routine resets the step to 0.
    if (currentStep < 0 || currentStep >= static_cast<int>(rows.size())) return;
    // Row and text are taken before the handler runs, because the handler may change currentStep
    // while the extras below still belong to the step just tried.
    const StepRow& row = rows[static_cast<std::size_t>(currentStep)];
    const std::string next = row.next;
    if (row.extra == Extra::LogVoltageFirst) GetEngine().GetLog().Info("mision voltage");
    if (row.extra == Extra::GeneralBreaker) {
        GeneralBreakerStep(pointed, next);
    } else {
        (this->*row.handler)(pointed, next);
    }
    if (row.extra == Extra::ClearVoltage) light->voltage = false;
    // An unsuccessful try leaves the previous instruction in place, so the comparison fails and no
    // routine starts. PhaseChange stands only on the last rows of phases 0 and 1, which is why
    // testing for phase 0 is enough to choose.
    if (row.extra == Extra::PhaseChange && missionText->text == next) {
        phaseChange = StartRoutine(currentPhase == 0 ? EsperarFaseDos() : EsperarFaseTres());
    }
}

// The mission is looked up after the toggle, which may have reassigned currentStep. The reference
// then stays on that mission while currentStep is written again below.
void DetectarClic::GeneralBreakerStep(ObjectRef pointed, const std::string& next) {
    ToggleGeneralMision(pointed);
    MISION& mission = CurrentMission();
    if (!mission.completada) return;
    // At phase 1 the new step is what a second NextMission returns, one past the step since the call in
    // ToggleGeneralMision; CompleteStep's advance adds that one.
    if (currentPhase == 1) currentStep = mission.NextMission() - 1;
    CompleteStep(next, ShowNext::AfterAdvance);
}

// --- Helpers.

MISION& DetectarClic::CurrentMission() const {
    // Both lookups are range checked: an index past the end, or a negative one that becomes huge
    // in the cast, throws std::out_of_range. After the last step of a phase there is no current
    // mission, so callers need a valid step.
    return *missions.at(static_cast<std::size_t>(currentPhase))->at(static_cast<std::size_t>(currentStep));
}

// Callers set the selection first, since both references are passed as they stand. The result is
// read back from the mission's completada.
bool DetectarClic::Check() {
    CurrentMission().CheckMission(selectedObject1, selectedObject2);
    return CurrentMission().completada;
}

// Returns as soon as the turn has started. The handle goes into the turns group, through which a
// later press or a phase change can halt it.
void DetectarClic::Turn(const ObjectRef& item, const Vec3& euler) {
    StartInto(turns, RotateItem(item, engine::Euler(euler)));
}

// The parameter named turns hides the member group of that name; Turn still files its routines in
// the member. The bar comes last because it reads the advanced step: finishing step 3 of phase 0
// shows 4/9.
void DetectarClic::CompleteStep(const std::string& next, ShowNext when,
                                std::initializer_list<PartTurn> turns) {
    if (when == ShowNext::First) Show(next);
    for (const PartTurn& turn : turns)
        Turn(turn.item, turn.euler);
    Advance();
    if (when == ShowNext::AfterAdvance) Show(next);
    actualizarBarra();
}

std::string DetectarClic::HeldToolPrompt(const SceneObject& tool) {
    const auto words = tool.GetComponent<DisplayName>();
    // A tool without a DisplayName component appears under its object name.
    return "Herramienta: " + (words ? words->text : tool.Name());
}

// Gives the current mission's tool if this object carries it, otherwise an empty reference. That
// covers a phase or step out of range, a mission that names no tool, and an object not found by
// that name.
DetectarClic::ObjectRef DetectarClic::CarriedStepTool() const {
    if (currentPhase < 0 || currentPhase >= static_cast<int>(missions.size())) return {};
    const MissionList& list = *missions[static_cast<std::size_t>(currentPhase)];
    if (currentStep < 0 || currentStep >= static_cast<int>(list.size())) return {};
    const std::string tool = list[static_cast<std::size_t>(currentStep)]->ToolName();
    if (tool.empty()) return {};
    const ObjectRef carried = GetScene().Find(tool);
    // Only a direct child counts as carried; a tool nested deeper, or one not tagged Item, is
    // refused.
    if (!carried || carried->Parent() != &Object() || !carried->CompareTag("Item")) return {};
    return carried;
}

void DetectarClic::ShowHeldTool() {
    if (!playerUI) return;
    // The tag is tested because selectedObject1 may hold something other than a tool:
    // PortafusiblesMision leaves the pressed fuse base in it. A chosen tool takes precedence over
    // a carried one, and with neither the prompt is cleared.
    const bool chosen = selectedObject1 && selectedObject1->CompareTag("Item");
    const ObjectRef held = chosen ? selectedObject1 : CarriedStepTool();
    playerUI->UpdateText(held ? HeldToolPrompt(*held) : std::string());
}

void DetectarClic::StartInto(std::vector<engine::RoutineHandle>& group, engine::Routine routine) {
    // Handles of finished routines are dropped before each start, so a group does not keep growing
    // over a long session.
    std::erase_if(group, [this](engine::RoutineHandle h) { return !RoutineRunning(h); });
    group.push_back(StartRoutine(std::move(routine)));
}

void DetectarClic::StopGroup(std::vector<engine::RoutineHandle>& group) {
    for (const engine::RoutineHandle h : group)
        StopRoutine(h);
    group.clear();
}

// The phaseChange handle belongs to neither group, so a press during the wait between phases does
// not cancel the change.
void DetectarClic::StopPartAnimations() {
    StopGroup(turns);
    StopGroup(keyGate);
}

void DetectarClic::EmptySelObject() {
    selectedObject1 = {};
    selectedObject2 = {};
}

void DetectarClic::ReleaseObject() {}

// --- Door toggles and bar.

template <class Marker>
void DetectarClic::ToggleMarkedDoor(const ObjectRef& puerta, std::string_view tag, float yawWhenTrue,
                                    float yawWhenFalse) {
    // The tag decides first because the marker is then fetched without a test: an object with this
    // tag must carry the matching component.
    if (!puerta->CompareTag(tag)) return;
    Marker& marker = puerta->GetComponent<Marker>().Get();
    const bool estado = marker.estado;
    // The old state picks the target and is then inverted. A Door with estado true heads for yaw
    // -165 and the next press sends it to -5. The angles are absolute, so a press in mid-turn
    // reverses from wherever the door stands.
    marker.estado = !estado;
    Turn(puerta, {0.0f, estado ? yawWhenTrue : yawWhenFalse, 0.0f});
}

void DetectarClic::ToggleDoor(ObjectRef puerta) { ToggleMarkedDoor<Door>(puerta, "Door", -165.0f, -5.0f); }

void DetectarClic::ToggleWallDoor(ObjectRef puerta) {
    ToggleMarkedDoor<WallDoor>(puerta, "WallDoor", -90.0f, 0.0f);
}

void DetectarClic::actualizarBarra() {
    const std::array<std::pair<engine::Ref<engine::Slider>, const MissionList*>, 3> bars{
        {{greenBar1rst, &missionsList}, {greenBar2nd, &missionsList2nd}, {greenBar3rd, &missionsList3rd}}};
    if (currentPhase < 0 || currentPhase >= static_cast<int>(bars.size())) return;
    const auto& [slider, list] = bars[static_cast<std::size_t>(currentPhase)];
    // The step index equals the number of finished steps, so it serves unchanged as bar value and
    // as the counter's left-hand number.
    slider->value = static_cast<float>(currentStep);
    missionCounter->text = std::to_string(currentStep) + "/" + std::to_string(list->size());
}

// --- General breaker.

void DetectarClic::ToggleGeneralMision(ObjectRef _myItem) {
    if (!_myItem->CompareTag("Automatic") || !automaticRenderer) return;
    // The state flips on every press of the breaker, whether or not the mission accepts it, and
    // the material set at the end follows the state rather than the outcome.
    automaticState = !automaticState;
    Check();
    if (CurrentMission().completada) {
        engine::Log& log = GetEngine().GetLog();
        const auto text = [](bool b) { return b ? "True" : "False"; };
        log.Info(text(CurrentMission().completada));
        currentStep = CurrentMission().NextMission();
        // currentStep was reassigned just above, so this line may report a different mission from
        // the first one.
        log.Info(text(CurrentMission().completada));
        log.Info("Completada " + std::to_string(currentStep));
    }
    automaticRenderer->SetMaterial(automaticState ? materialON : materialOFF);
}

// --- Two-object steps.

void DetectarClic::TwoObjectStep(const ObjectRef& pointed, StepLines lines,
                                 const std::function<void()>& success) {
    // OnFrame has already tried the carried tool, so an empty reference means that nothing was
    // chosen and nothing suitable is carried.
    if (!selectedObject1) return;
    selectedObject2 = pointed;
    engine::Log& log = GetEngine().GetLog();
    // The object's text form.
    if (lines == StepLines::Name || lines == StepLines::NameAndCompletado) {
        log.Info(pointed->Name() + " (SceneObject)");
    }
    if (selectedObject1->CompareTag("Item") && selectedObject2->CompareTag("Machine")) {
        if (lines == StepLines::Completado || lines == StepLines::NameAndCompletado) log.Info("Completado");
        // A pair that the mission rejects keeps the tool selected, so the player can try another
        // target; the next such press overwrites selectedObject2.
        if (!Check()) return;
        // The callback reads both selections to know which parts to turn, so they are emptied only
        // after it.
        success();
        EmptySelObject();
    } else {
        // A wrong kind of target clears only itself; the chosen tool stays.
        selectedObject2 = {};
    }
}

void DetectarClic::KeySelectMision(ObjectRef _myItem, const std::string& nextMisionDescription) {
    // Capturing by reference works because TwoObjectStep calls the lambda before it returns and
    // does not store it.
    TwoObjectStep(_myItem, StepLines::NameAndCompletado, [&] {
        CompleteStep(nextMisionDescription, ShowNext::AfterAdvance,
                     {{selectedObject1, {90.0f, 90.0f, 90.0f}}, {selectedObject2, {0.0f, 0.0f, 270.0f}}});
    });
}

// Shared by the steps that turn an indicator and a lever about z: openSwitchMision and
// openGroundMision pass 40 and 90, closeSwitchMision passes 0 and -30. The turns are absolute, so
// repeating one does not add up.
void DetectarClic::LeverStep(const ObjectRef& pointed, const std::string& next, float indicatorAngle,
                             float leverAngle) {
    TwoObjectStep(pointed, StepLines::Completado, [&] {
        // Looked up before CompleteStep, because after the advance CurrentMission would be the
        // following mission, with its own indicator.
        const ObjectRef indicator = GetScene().Find(CurrentMission().GetComprobador());
        CompleteStep(
            next, ShowNext::First,
            {{indicator, {0.0f, 0.0f, indicatorAngle}}, {selectedObject1, {0.0f, 0.0f, leverAngle}}});
    });
}

void DetectarClic::openSwitchMision(ObjectRef _myItem, const std::string& nextMisionDescription) {
    LeverStep(_myItem, nextMisionDescription, 40.0f, 90.0f);
}

void DetectarClic::closeGroundMision(ObjectRef _myItem, const std::string& nextStepDescription) {
    // Kept apart from LeverStep by its order: the lever turns before the indicator and the text is
    // shown after the advance.
    TwoObjectStep(_myItem, StepLines::Completado, [&] {
        const ObjectRef indicator = GetScene().Find(CurrentMission().GetComprobador());
        CompleteStep(nextStepDescription, ShowNext::AfterAdvance,
                     {{selectedObject1, {0.0f, 0.0f, -45.0f}}, {indicator, {0.0f, 0.0f, 125.0f}}});
    });
}

void DetectarClic::closeSwitchMision(ObjectRef _myItem, const std::string& nextMisionDescription) {
    LeverStep(_myItem, nextMisionDescription, 0.0f, -30.0f);
}

void DetectarClic::openGroundMision(ObjectRef _myItem, const std::string& nextMisionDescription) {
    LeverStep(_myItem, nextMisionDescription, 40.0f, 90.0f);
}

void DetectarClic::OpenElectricDoor(ObjectRef puerta, const std::string& nextStepDescription) {
    TwoObjectStep(puerta, StepLines::Name, [&] {
        // The routine receives its own copy of the key reference, so emptying the selection
        // afterwards does not affect it. It runs in keyGate because the phase change stops only
        // the turns group and would otherwise cut the gate short.
        StartInto(keyGate, OpenDoor(selectedObject1, engine::Euler(-90.0f, 90.0f, 0.0f)));
        CompleteStep(nextStepDescription, ShowNext::AfterAdvance);
    });
}

// --- Breaker, voltage check, fuse holders.

void DetectarClic::OneObjectStep(const ObjectRef& pointed, std::string_view tag, StepLines lines,
                                 const std::function<void()>& success) {
    // The pressed object replaces a selected tool, and the selection is emptied at the end on
    // success and failure alike.
    selectedObject1 = pointed;
    if (pointed->CompareTag(tag)) {
        if (lines == StepLines::Check1) GetEngine().GetLog().Info("Check1");
        if (Check()) success();
    }
    EmptySelObject();
}

void DetectarClic::DisyuntorMision(ObjectRef _myItem, const std::string& nextStepDescription) {
    OneObjectStep(_myItem, "Disyuntor", StepLines::None, [&] {
        CompleteStep(nextStepDescription, ShowNext::AfterAdvance, {{selectedObject1, {-35.0f, 0.0f, 0.0f}}});
    });
}

void DetectarClic::checkVoltageMission(ObjectRef _myItem, const std::string& nextStepDescription) {
    OneObjectStep(_myItem, "Machine", StepLines::Check1, [&] {
        CompleteStep(nextStepDescription, ShowNext::AfterAdvance);
        // From here on OnFrame selects Llave1 on a press and TwoObjectStep accepts it as the tool,
        // which the next row, OpenElectricDoor, depends on.
        GetScene().Find("Llave1")->SetTag("Item");
    });
}

void DetectarClic::PortafusiblesMision(ObjectRef _myItem, const std::string& nextStepDescription) {
    static constexpr std::array<std::string_view, 4> kGroups{"BasePF1", "BasePF2", "BasePF3", "BasePF4"};
    selectedObject1 = _myItem;
    for (std::string_view group : kGroups) {
        // One press switches the whole group of the pressed base. The power flag set below makes
        // another press on that group skip it, so a base is not counted twice.
        if (!_myItem->CompareTag(group) || _myItem->GetComponent<LowTension>()->power) continue;
        for (SceneObject* base : GetScene().FindAllWithTag(group)) {
            Turn(*base, {-30.0f, 0.0f, 0.0f});
            base->GetComponent<LowTension>()->power = true;
            ++conexiones;
        }
    }
    // The test is for equality, so the four groups together must hold exactly 12 bases. Until then
    // Check is not called and the mission stays untouched.
    if (conexiones == 12 && Check()) CompleteStep(nextStepDescription, ShowNext::AfterAdvance);
}

// --- Routines.

engine::Routine DetectarClic::RotateItem(ObjectRef item, engine::Quat rotation) {
    // Leaves the duration at its default of 10 seconds, the length of the turns started through
    // Turn.
    return EasedRotation(std::move(item), rotation, RotationWrite::World);
}

// The item turns to kTurnedKey, while the rotation argument is the target of the gate. The legs
// and the pause add up to about 2 + 1 + 10 = 13 seconds, unless a press that hits something stops
// the routine.
engine::Routine DetectarClic::OpenDoor(ObjectRef item, engine::Quat rotation) {
    float elapsedTime = 0.0f;
    const float rotationDuration = kKeyLegSeconds;
    // The key leg ends with the key set exactly to its turned pose, which it keeps.
    while (EasedRotationStep(item, kTurnedKey, RotationWrite::World, elapsedTime, rotationDuration)) {
        co_await engine::NextFrame{};
    }
    co_await engine::WaitSeconds{kKeyToGateSeconds};
    float doorElapsedTime = 0.0f;
    const float doorRotationDuration = kGateLegSeconds;
    // Looked up only once the key leg and the pause are over.
    const ObjectRef gate = GetScene().Find("Verja1");
    while (EasedRotationStep(gate, rotation, RotationWrite::World, doorElapsedTime, doorRotationDuration)) {
        co_await engine::NextFrame{};
    }
}

engine::Routine DetectarClic::EsperarFaseDos() {
    engine::Scene& scene = GetScene();
    const ObjectRef comprobador1 = scene.Find("Comprobador1");
    const ObjectRef comprobador2 = scene.Find("Comprobador2");
    const ObjectRef comprobador4 = scene.Find("Comprobador4");
    comprobador1->SetRotation(engine::Identity());
    comprobador2->SetRotation(engine::Identity());
    comprobador4->SetRotation(engine::Identity());
    // State and material are set together so that the breaker looks as it is recorded. Phase 1
    // begins by switching it off again, which needs it on here.
    automaticState = true;
    automaticRenderer->SetMaterial(materialON);
    co_await engine::WaitSeconds{5.0};
    // Phase and step change together, with no wait between them, so no press can meet the new
    // phase with the old step.
    currentPhase += 1;
    currentStep = 0;
    phaseName->text = "Acceso al transformador";
    missionText->text = "Apaga el automatico general";
    // The last step's turns take 10 seconds and only 5 have passed, so some may still be running;
    // they are halted where they are.
    StopGroup(turns);
    // The tool looked for depends on phase and step, so the prompt is worked out again once both
    // have changed.
    ShowHeldTool();
}

engine::Routine DetectarClic::EsperarFaseTres() {
    engine::Scene& scene = GetScene();
    // Puts the indicators in the poses the earlier steps turn them to: 40 as after
    // openSwitchMision, 125 as after closeGroundMision. Phase 2 thus starts from a fixed state
    // even if a turn was stopped halfway.
    scene.Find("Comprobador1")->SetRotation(engine::Euler(0.0f, 0.0f, 40.0f));
    scene.Find("Comprobador2")->SetRotation(engine::Euler(0.0f, 0.0f, 125.0f));
    scene.Find("Comprobador4")->SetRotation(engine::Euler(0.0f, 0.0f, 125.0f));
    co_await engine::WaitSeconds{3.0};
    currentPhase += 1;
    currentStep = 0;
    missionText->text = "Cierre del seccionador de la celda de proteccion en cabina 1";
    phaseName->text = "Puesta en Servicio";
    // The keyGate group is left alone: after 3 seconds the key leg and the pause are just ending,
    // and the gate still has its 10 seconds to go.
    StopGroup(turns);
    ShowHeldTool();
}

}  // namespace maniobra
