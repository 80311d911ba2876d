/*
 * Runs the exercise as numbered steps: misionActual indexes both the mission records and the
 * gates. The start switches the targets off, loads the records and shows the current step's arrow.
 * Each frame then switches the current step's contact volumes on again, adjusts a few objects at
 * certain steps and writes the step's text. AvanzarMision moves the number on but leaves the
 * volumes as they are; DesactivarObjetos is the separate call that switches them off.
 */
#include "src/maneuver_vr/GameManager.h"

#include <array>
#include <string_view>

#include "engine/physics/ContactVolume.h"
#include "engine/physics/MeshVolume.h"
#include "engine/physics/SphereVolume.h"
#include "engine/scene/Scene.h"

namespace maniobra {

namespace {

using Target = engine::Ref<engine::SceneObject> GameManager::*;

// Which of a target's contact volumes a step switches on.
enum class Pick { Sphere, First };

// One target to switch on in a step. The target is a pointer to member, so the tables can be
// shared constants and are resolved against the manager at use.
struct Gate {
    Target target;
    Pick pick;
};

constexpr std::string_view kArrowTag = "Flecha";

// Steps 0 to 12 refresh the guide arrow; from step 13 on the last one shown stays.
constexpr int kLastArrowStep = 12;

// Every target that an advance switches off, in this order. The general breaker is one of them: left live,
// touching it would complete whatever step is current.
// clang-format off
using G = GameManager;
// Each target named in StepGates is also listed here, and a new gate target needs an entry too, or
// it would stay live once switched on. The size must equal the number of entries: a larger one
// would leave null member pointers for DesactivarObjetos to follow.
constexpr std::array<Target, 40> kDisableList{
    &G::pfg, &G::pfg2, &G::pfg3, &G::pfg4, &G::pfg5, &G::pfg6,
    &G::pfg7, &G::pfg8, &G::pfg9, &G::pfg10, &G::pfg11, &G::pfg12,
    &G::dis, &G::dis2, &G::dis3, &G::dis4,
    &G::cel1SecOpen, &G::cel2SecOpen, &G::cel3SecOpen, &G::cel4SecOpen,
    &G::cel1SecClose, &G::cel2SecClose, &G::cel3SecClose, &G::cel4SecClose,
    &G::cel1GroundOpen, &G::cel2GroundOpen, &G::cel3GroundOpen, &G::cel4GroundOpen,
    &G::cel1GroundClose, &G::cel2GroundClose, &G::cel3GroundClose, &G::cel4GroundClose,
    &G::cerradura1, &G::cerradura2, &G::cerradura3, &G::cerradura4, &G::cerradura5,
    &G::cerradura6, &G::voltage, &G::aut
};
// clang-format on

// The targets that the step refresh switches on in steps 0 to 24, in order.
const std::array<std::vector<Gate>, GameManager::kLastStep>& StepGates() {
    // Built on the first call and shared afterwards. The position in the array is the step number,
    // so inserting a step also shifts MissionTable, kLastArrowStep and the step numbers written
    // out in BeforeTargets and AfterTargets.
    static const std::array<std::vector<Gate>, G::kLastStep> gates{{
        {{&G::aut, Pick::Sphere}},             // 0
        {{&G::cerradura4, Pick::Sphere}},      // 1
        {{&G::cel4SecOpen, Pick::Sphere}},     // 2
        {{&G::cel4GroundClose, Pick::First}},  // 3
        {{&G::dis2, Pick::First}},             // 4
        {{&G::cerradura2, Pick::First}},       // 5
        {{&G::cel2SecOpen, Pick::First}},      // 6
        {{&G::cel2GroundClose, Pick::First}},  // 7
        {{&G::cel1SecOpen, Pick::First}},      // 8
        {{&G::aut, Pick::First}},              // 9
        {{&G::cerradura4, Pick::First}},       // 10
        {{&G::cel4SecOpen, Pick::First}},      // 11
        {{&G::cel4GroundClose, Pick::First}},  // 12
        {{&G::voltage, Pick::First}},          // 13
        {{&G::cerradura6, Pick::First}},       // 14
        {{&G::cel1SecClose, Pick::First}},     // 15
        {{&G::cel2GroundOpen, Pick::First}},   // 16
        {{&G::cel2SecClose, Pick::First}},     // 17
        {{&G::cerradura2, Pick::First}},       // 18
        {{&G::dis2, Pick::First}},             // 19
        {{&G::cel4GroundOpen, Pick::First}},   // 20
        {{&G::cel4SecClose, Pick::First}},     // 21
        {{&G::cerradura5, Pick::First}},       // 22
        {{&G::aut, Pick::First}},              // 23
        // The fuse levers, and the general breaker whose touch ends the exercise.
        {{&G::pfg, Pick::First},  // 24
         {&G::pfg2, Pick::First},
         {&G::pfg3, Pick::First},
         {&G::pfg4, Pick::First},
         {&G::pfg5, Pick::First},
         {&G::pfg6, Pick::First},
         {&G::pfg7, Pick::First},
         {&G::pfg8, Pick::First},
         {&G::pfg9, Pick::First},
         {&G::pfg10, Pick::First},
         {&G::pfg11, Pick::First},
         {&G::pfg12, Pick::First},
         {&G::aut, Pick::First}},
    }};
    return gates;
}

// One record per step, in step order. This class shows entry 0 as the mission text and takes entry
// 4 as the name of the arrow. Step 6, for example, shows the text for opening cabin 2's
// disconnector and the arrow "Flecha7", while StepGates makes cel2SecOpen live.
std::vector<GameManager::MissionRecord> MissionTable() {
    return {
        {"Mision: Apaga el automático general", "Interruptor", "", "", "Flecha1"},
        {"Mision: Insertar llave 2 en seccionador de cabina 4.", "Llave2", "Cerradura4", "", "Flecha2"},
        {"Mision: Abre el seccionador de media tensión en la celda de protección del transformador de la "
         "Cabina 4.",
         "Palanca", "Seccionador4", "Comprobador4", "Flecha3"},
        {"Mision: Puesta a tierra la celda de protección de transformador de cabina 4.", "Palanca", "Tierra4",
         "Comprobador4", "Flecha4"},
        {"Mision: Abre el disyuntor en cabina 2", "Disyuntor2", "", "", "Flecha5"},
        {"Mision: Inserta llave 2 en Cabina 2.", "Llave2", "Cerradura2", "", "Flecha6"},
        {"Mision: Abre el seccionador en cabina 2", "Palanca", "Seccionador2", "Comprobador2", "Flecha7"},
        {"Mision: Puesta a tierra en cabina 2", "Palanca", "Tierra2", "Comprobador2", "Flecha8"},
        {"Mision: Abre el seccionador en cabina 1", "Palanca", "Seccionador1", "Comprobador1", "Flecha9"},
        {"Mision: Apaga el automático general", "Interruptor", "", "", "Flecha10"},
        {"Mision: Insertar llave 2 en seccionador de cabina 4.", "Llave2", "Cerradura4", "", "Flecha11"},
        {"Mision: Abre el seccionador de media tensión en la celda de protección del transformador de la "
         "Cabina 4.",
         "Palanca", "Seccionador4", "Comprobador4", "Flecha12"},
        {"Mision: Puesta a tierra la celda de protección de transformador de cabina 4.", "Palanca", "Tierra4",
         "Comprobador4", "Flecha13"},
        {"Mision: Comprueba la ausencia de tensión en la cabina 4", "Voltage", "", "", "Flecha14"},
        {"Mision: Abre la cerradura de la celda del transformador mediante la llave 1", "Llave1",
         "CeldaTransformador", "", "Flecha15"},
        {"Mision: Cierra el seccionador de media tensión en Cabina 1", "Palanca", "Seccionador1",
         "Comprobador1", "Flecha4", "Flecha16"},
        {"Mision: Quita la conexión de tierra en Cabina 2", "Palanca", "Tierra2", "Comprobador2", "Flecha17"},
        {"Mision: Cierra el seccionador de media tensión en Cabina 2", "Palanca", "Seccionador2",
         "Comprobador2", "Flecha18"},
        {"Mision: Inserta llave 2 en Cabina 2", "Llave2", "Cerradura2", "", "Flecha19"},
        {"Mision: Cierra el disyuntor en cabina 2", "Disyuntor2", "", "", "Flecha20"},
        {"Mision: Quita la conexión de tierra en Cabina 4", "Palanca", "Tierra4", "Comprobador4", "Flecha21"},
        {"Mision: Cierra el seccionador de media tensión en Cabina 4", "Palanca", "Seccionador4",
         "Comprobador4", "Flecha22"},
        {"Mision: Inserta llave 2 en interruptor general de baja tensión", "Llave2", "CerraduraBajaTension",
         "", "Flecha23"},
        {"Mision: Enciende el automático general", "", "", "", "Flecha24"},
        {"Mision: Enciende paulatinamente todas las salidas del cuadro de tensión", "", "", "", "Flecha25"},
        {"SIMULACION COMPLETADA", "", "", "", ""},
    };
}

// Raises MissingReference when the target is unset or lacks the volume its step needs.
void SwitchOn(const engine::Ref<engine::SceneObject>& target, Pick pick) {
    // The sphere is asked for by its own type, so it is found even where another contact volume
    // comes first on the object.
    if (pick == Pick::Sphere) {
        target->GetComponent<engine::SphereVolume>()->SetEnabled(true);
    } else {
        target->GetComponent<engine::ContactVolume>()->SetEnabled(true);
    }
}

}  // namespace

void GameManager::OnStart() {
    // Nothing may be live before the first frame picks the current step's targets.
    DesactivarObjetos();
    std::vector<MissionRecord> table = MissionTable();
    // Appended, not assigned: missionList must be empty on entry for a record's index to equal its
    // step.
    missionList.insert(missionList.end(), table.begin(), table.end());
    missionText->text = missionList.at(static_cast<std::size_t>(misionActual)).at(0);

    arrows.clear();
    for (engine::SceneObject* arrow : GetScene().FindAllWithTag(kArrowTag)) {
        arrows.emplace_back(arrow);
    }
    // Hidden only after the list is complete, because ResetArrows reaches the arrows through it.
    ResetArrows();
    const std::string& shown = missionList.at(static_cast<std::size_t>(misionActual)).at(4);
    for (const auto& arrow : arrows) {
        if (arrow->Name() == shown) arrow->SetActive(true);
    }
}

void GameManager::OnFrame() {
    // AvanzarMision sets no upper limit on the step, so advances past the last one end here.
    if (misionActual > kLastStep) return;
    const int step = misionActual;
    // at() throws for a step outside the list, and a negative one becomes a huge index, so neither
    // reaches the unchecked StepGates index below.
    const MissionRecord& record = missionList.at(static_cast<std::size_t>(step));
    // The closing step has no gates, so only its text is written; volumes and arrows stay as they
    // were.
    if (step == kLastStep) {
        missionText->text = record.at(0);
        return;
    }
    BeforeTargets(step);
    // Repeated every frame, so a current target switched off by DesactivarObjetos comes back on
    // the next frame unless the step has moved on. A target that raises here also ends the frame
    // before the text and arrow are refreshed.
    for (const Gate& gate : StepGates()[static_cast<std::size_t>(step)]) {
        SwitchOn(this->*gate.target, gate.pick);
    }
    AfterTargets(step);
    missionText->text = record.at(0);
    if (step <= kLastArrowStep) ActivarFlecha();
}

// Runs on every frame of the step, before its targets go live. Poses written here must be
// absolute, since a relative turn would add up frame after frame.
void GameManager::BeforeTargets(int step) {
    switch (step) {
        case 10:
            // Takes back the material that AfterTargets gives the breaker at step 9.
            aut->GetComponent<engine::Renderer>()->SetMaterial(off);
            break;
        // 180 radians is 28 full turns and about 4.07 more, which leaves the lock near 233 degrees
        // about z.
        case 18:
            // Taken as radians: 180 about z is not a half turn here.
            cerradura2->SetRotation(engine::EulerRadians(9.334668e-06f, 8.160627e-13f, 180.0f));
            break;
        case 19:
            dis2->SetPosition(dis2pos);
            // Radians again: -153 is 24 full turns back and about 2.20 more, near -126 degrees
            // about x.
            dis2->SetRotation(engine::EulerRadians(-153.0f, 0.0f, 0.0f));
            break;
        default:
            break;
    }
}

// Runs once the step's volumes are on, so at step 9 the breaker changes its look only if its
// volume was found.
void GameManager::AfterTargets(int step) {
    if (step == 9) {
        aut->GetComponent<engine::Renderer>()->SetMaterial(on);
        automaticRender->SetEnabled(true);
    }
}

void GameManager::AvanzarMision() {
    ++misionActual;
    // With just the 26 table records loaded, the advance to 25 shows the closing text and one to
    // 26 leaves it standing.
    if (misionActual < static_cast<int>(missionList.size())) {
        missionText->text = missionList[static_cast<std::size_t>(misionActual)][0];
    }
}

void GameManager::DesactivarObjetos() {
    for (Target target : kDisableList) {
        engine::SceneObject* object = (this->*target).TryGet();
        // An unset or missing target is skipped here, whereas SwitchOn raises for it, so this can
        // run with targets left out.
        if (!object) continue;
        // The mesh volume is looked up separately because it need not be the object's first
        // contact volume.
        if (auto first = object->GetComponent<engine::ContactVolume>()) first->SetEnabled(false);
        if (auto mesh = object->GetComponent<engine::MeshVolume>()) mesh->SetEnabled(false);
    }
}

void GameManager::ActivarFlecha() {
    const std::string& shown = missionList.at(static_cast<std::size_t>(misionActual)).at(4);
    for (const auto& arrow : arrows) {
        // One pass both hides the old arrow and shows the new one. If no arrow bears the name, all
        // end up hidden.
        arrow->SetActive(arrow->Name() == shown);
    }
}

void GameManager::ResetArrows() {
    for (const auto& arrow : arrows) {
        arrow->SetActive(false);
    }
}

}  // namespace maniobra
