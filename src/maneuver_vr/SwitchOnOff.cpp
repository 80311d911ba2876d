/*
 * Turns a touch into an operation in two stages: the touched object's tag is looked up in a table
 * that gives its kind, and Operate then runs that kind's reaction. The tag travels along, because
 * moving elements are found again in the scene by tag. Turns run as routines after the contact has
 * been handled, while the step report is made at once and does not wait for them.
 */
#include "src/maneuver_vr/SwitchOnOff.h"

#include <array>
#include <string_view>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/math/Color.h"
#include "engine/render/Light.h"
#include "engine/scene/Scene.h"
#include "src/common/EasedRotation.h"

namespace maniobra {

// One value for each kind of reaction, not for each object: the four cabin breakers share one
// value, and the tag tells them apart.
enum class SwitchOnOff::Element {
    GeneralBreaker,
    Breaker,
    FuseGroup,
    DisconnectorDoor,
    EarthingDoor,
    Voltage
};

struct SwitchOnOff::TaggedElement {
    std::string_view tag;
    Element element;
};

// The targets are end poses, not increments, so touching an opened door again turns it to the same
// -90 and does not close it.
SwitchOnOff::SwitchOnOff()
    : eulerPfg(engine::Euler(-30.0f, 0.0f, 0.0f)),
      eulerDis(engine::Euler(-35.0f, 0.0f, 0.0f)),
      eulerDoorSec(engine::Euler(0.0f, -90.0f, 0.0f)),
      eulerDoorGround(engine::Euler(0.0f, -90.0f, 0.0f)) {}

void SwitchOnOff::OnOverlapBegin(engine::ContactVolume& other) {
    using E = Element;
    // In test order. Cabin 1's earthing door is tagged "DoorGrond1", without the u of the others.
    static constexpr std::array<TaggedElement, 18> kElements{{
        {"Automatic", E::GeneralBreaker},
        {"Disyuntor1", E::Breaker},
        {"Disyuntor2", E::Breaker},
        {"Disyuntor3", E::Breaker},
        {"Disyuntor4", E::Breaker},
        {"BasePF1", E::FuseGroup},
        {"BasePF2", E::FuseGroup},
        {"BasePF3", E::FuseGroup},
        {"BasePF4", E::FuseGroup},
        {"DoorSec1", E::DisconnectorDoor},
        {"DoorSec2", E::DisconnectorDoor},
        {"DoorSec3", E::DisconnectorDoor},
        {"DoorSec4", E::DisconnectorDoor},
        {"DoorGrond1", E::EarthingDoor},
        {"DoorGround2", E::EarthingDoor},
        {"DoorGround3", E::EarthingDoor},
        {"DoorGround4", E::EarthingDoor},
        {"Voltaje", E::Voltage},
    }};
    GetEngine().GetLog().Info("mizu kudasai");
    const std::string& tag = other.Object().Tag();
    // The loop does not stop at a match, so the tags must stay distinct; a repeated one would
    // operate the element twice.
    for (const TaggedElement& entry : kElements) {
        if (tag == entry.tag) Operate(entry.element, tag);
    }
}

void SwitchOnOff::Operate(Element element, const std::string& tag) {
    // A missing reference stops the operation where it is needed, with what was done so far kept.
    switch (element) {
        case Element::GeneralBreaker:
            automaticRenderer->SetEnabled(true);
            // Only the material change is limited to the first touch. Later touches still enable
            // the renderer and report a step.
            if (automaticState) {
                automaticState = false;
                automaticRenderer->SetMaterial(materialOFF);
            }
            ReportStepDone();
            break;
        case Element::Breaker:
            TurnTagged(tag, eulerDis);
            ReportStepDone();
            break;
        case Element::FuseGroup:
            // A group's levers share one tag, so each active one gets its own turn. The text is
            // set inside the loop, so it stays as it was when no object is found.
            for (engine::SceneObject* fuse : GetScene().FindAllWithTag(tag)) {
                StartRoutine(RotateItem(fuse, eulerPfg));
                missionText->text = "Simulación terminada";
            }
            break;
        case Element::DisconnectorDoor:
            TurnTagged(tag, eulerDoorSec);
            break;
        case Element::EarthingDoor:
            TurnTagged(tag, eulerDoorGround);
            break;
        case Element::Voltage:
            // The report comes after all three lamps: if luz2 is unset, luz is already red but the
            // step does not advance.
            for (const engine::Ref<engine::SceneObject>* lamp : {&luz, &luz2, &luz3}) {
                (*lamp)->GetComponent<engine::Light>()->color = engine::Color::Red();
            }
            ReportStepDone();
            break;
    }
}

// Turns the active object that carries the tag: the touched one, for the scene's elements.
void SwitchOnOff::TurnTagged(const std::string& tag, const engine::Quat& target) {
    engine::SceneObject& object = GetScene().FindWithTag(tag).Get();
    StartRoutine(RotateItem(object, target));
}

// Advance first, then switch off: the touched target goes dead in the same contact event, so
// another touch before the next refresh cannot count for the new step.
void SwitchOnOff::ReportStepDone() {
    gameManager->AvanzarMision();
    gameManager->DesactivarObjetos();
}

// Writes world rotation, whereas the keys and the lever write local rotation.
engine::Routine SwitchOnOff::RotateItem(engine::Ref<engine::SceneObject> item, engine::Quat rotation) {
    return EasedRotation(std::move(item), rotation, RotationWrite::World);
}

}  // namespace maniobra
