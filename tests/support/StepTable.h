/*
 * Ties each gated field of the sequencer to a name and a tag, and lists what every step should
 * show, enable and have operated. The names are the link between the tables: a step's operate name
 * leads through TargetNamed to a tag, and ToolFor turns that tag into the tool to take.
 * LiveTargets reads a real sequencer back into the same names, so its result can be compared
 * directly with a step's live set. The tables are built on first use and shared read-only.
 */
#pragma once
// The head-mounted maneuver's step table as the tests see it, shared by the sequencer's tests and the
// scene's: every target the sequencer gates, and for each step its text, its live targets and what is
// operated to complete it.
#include <array>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/physics/ContactVolume.h"
#include "engine/core/MissingReference.h"
#include "src/maneuver_vr/GameManager.h"

namespace testing_support {

using Names = std::set<std::string>;

struct StepTarget {
    // The sequencer's field, by name.
    const char* name;
    // A pointer to member, so one shared table serves any GameManager: manager.*field picks that
    // manager's own reference.
    engine::Ref<engine::SceneObject> maniobra::GameManager::*field;
    // The tag its completing operation tests.
    const char* tag;
};

// Every step target, in the order of the sequencer's disable list.
inline const std::array<StepTarget, 40>& StepTargets() {
    using G = maniobra::GameManager;
    // The names must be unique, since lookups take the first match and LiveTargets collects them
    // in a set. The array size is fixed: a missing row would still compile and leave an entry with
    // null pointers at the end.
    static const std::array<StepTarget, 40> targets{{
        {"pfg", &G::pfg, "BasePF1"},
        {"pfg2", &G::pfg2, "BasePF1"},
        {"pfg3", &G::pfg3, "BasePF1"},
        {"pfg4", &G::pfg4, "BasePF2"},
        {"pfg5", &G::pfg5, "BasePF2"},
        {"pfg6", &G::pfg6, "BasePF2"},
        {"pfg7", &G::pfg7, "BasePF3"},
        {"pfg8", &G::pfg8, "BasePF3"},
        {"pfg9", &G::pfg9, "BasePF3"},
        {"pfg10", &G::pfg10, "BasePF4"},
        {"pfg11", &G::pfg11, "BasePF4"},
        {"pfg12", &G::pfg12, "BasePF4"},
        {"dis", &G::dis, "Disyuntor1"},
        {"dis2", &G::dis2, "Disyuntor2"},
        {"dis3", &G::dis3, "Disyuntor3"},
        {"dis4", &G::dis4, "Disyuntor4"},
        {"cel1SecOpen", &G::cel1SecOpen, "OpenSec"},
        {"cel2SecOpen", &G::cel2SecOpen, "OpenSec2"},
        {"cel3SecOpen", &G::cel3SecOpen, "OpenSec3"},
        {"cel4SecOpen", &G::cel4SecOpen, "OpenSec4"},
        {"cel1SecClose", &G::cel1SecClose, "CloseSec"},
        {"cel2SecClose", &G::cel2SecClose, "CloseSec2"},
        {"cel3SecClose", &G::cel3SecClose, "CloseSec3"},
        {"cel4SecClose", &G::cel4SecClose, "CloseSec4"},
        {"cel1GroundOpen", &G::cel1GroundOpen, "OpenGround"},
        {"cel2GroundOpen", &G::cel2GroundOpen, "OpenGround2"},
        {"cel3GroundOpen", &G::cel3GroundOpen, "OpenGround3"},
        {"cel4GroundOpen", &G::cel4GroundOpen, "OpenGround4"},
        {"cel1GroundClose", &G::cel1GroundClose, "CloseGround"},
        {"cel2GroundClose", &G::cel2GroundClose, "CloseGround2"},
        {"cel3GroundClose", &G::cel3GroundClose, "CloseGround3"},
        {"cel4GroundClose", &G::cel4GroundClose, "CloseGround4"},
        {"cerradura1", &G::cerradura1, "Untagged"},
        {"cerradura2", &G::cerradura2, "Key2.2"},
        {"cerradura3", &G::cerradura3, "Untagged"},
        {"cerradura4", &G::cerradura4, "Key2.4"},
        {"cerradura5", &G::cerradura5, "Key2.5"},
        {"cerradura6", &G::cerradura6, "Key1.1"},
        {"voltage", &G::voltage, "Voltaje"},
        {"aut", &G::aut, "Automatic"},
    }};
    return targets;
}

// Compares the characters, not the pointers. The reference returned points into the static table,
// so it stays valid after the call.
inline const StepTarget& TargetNamed(std::string_view name) {
    for (const StepTarget& target : StepTargets()) {
        if (name == target.name) return target;
    }
    // An unknown name throws, so a misspelt one stops the test here. The view is copied to a
    // string because the message is built by string concatenation.
    throw engine::MissingReference("no step target " + std::string(name));
}

// The tool that works a target, by the target's tag; none for what the hand touches.
inline const char* ToolFor(std::string_view tag) {
    // The prefixes cover both the Sec and the Ground tags, with or without a number: "OpenSec" and
    // "CloseGround4" both give "Palanca".
    if (tag.starts_with("Open") || tag.starts_with("Close")) return "Palanca";
    if (tag == "Key1.1") return "Llave1";
    // Matches "Key2.2", "Key2.4" and "Key2.5", the three locks that share one key.
    if (tag.starts_with("Key2.")) return "Llave2";
    // Reached by tags such as "BasePF1", "Disyuntor2", "Voltaje" and "Automatic", and also by
    // "Untagged". Callers must check for null before using the result as a string.
    return nullptr;
}

// The live names must be spelled as in StepTargets(), or they can never equal what LiveTargets
// returns.
struct StepExpectation {
    const char* text;
    Names live;
    // What a trainee operates to complete the step.
    const char* operate;
};

inline const Names kFuses{"pfg",  "pfg2", "pfg3", "pfg4",  "pfg5",  "pfg6",
                          "pfg7", "pfg8", "pfg9", "pfg10", "pfg11", "pfg12"};

// Works on a copy, so kFuses keeps its 12 names and the result has 13.
inline Names FusesAndBreaker() {
    Names names = kFuses;
    names.insert("aut");
    return names;
}

// Steps 0 to 25; `operate` is null in the end state.
inline const std::vector<StepExpectation>& Steps() {
    // The position in the list is the step number, so a row added or moved renumbers those after
    // it. Steps 9 to 12 repeat the text and targets of steps 0 to 3, so the text alone does not
    // tell which step is current. For step 1, "cerradura4" has the tag "Key2.4", which gives
    // "Llave2". Step 24 is the one with several live targets: 13 are on, and the breaker "aut" is
    // the one operated.
    static const std::vector<StepExpectation> steps{
        {"Mision: Apaga el automático general", {"aut"}, "aut"},
        {"Mision: Insertar llave 2 en seccionador de cabina 4.", {"cerradura4"}, "cerradura4"},
        {"Mision: Abre el seccionador de media tensión en la celda de protección del transformador de la "
         "Cabina 4.",
         {"cel4SecOpen"},
         "cel4SecOpen"},
        {"Mision: Puesta a tierra la celda de protección de transformador de cabina 4.",
         {"cel4GroundClose"},
         "cel4GroundClose"},
        {"Mision: Abre el disyuntor en cabina 2", {"dis2"}, "dis2"},
        {"Mision: Inserta llave 2 en Cabina 2.", {"cerradura2"}, "cerradura2"},
        {"Mision: Abre el seccionador en cabina 2", {"cel2SecOpen"}, "cel2SecOpen"},
        {"Mision: Puesta a tierra en cabina 2", {"cel2GroundClose"}, "cel2GroundClose"},
        {"Mision: Abre el seccionador en cabina 1", {"cel1SecOpen"}, "cel1SecOpen"},
        {"Mision: Apaga el automático general", {"aut"}, "aut"},
        {"Mision: Insertar llave 2 en seccionador de cabina 4.", {"cerradura4"}, "cerradura4"},
        {"Mision: Abre el seccionador de media tensión en la celda de protección del transformador de la "
         "Cabina 4.",
         {"cel4SecOpen"},
         "cel4SecOpen"},
        {"Mision: Puesta a tierra la celda de protección de transformador de cabina 4.",
         {"cel4GroundClose"},
         "cel4GroundClose"},
        {"Mision: Comprueba la ausencia de tensión en la cabina 4", {"voltage"}, "voltage"},
        {"Mision: Abre la cerradura de la celda del transformador mediante la llave 1",
         {"cerradura6"},
         "cerradura6"},
        {"Mision: Cierra el seccionador de media tensión en Cabina 1", {"cel1SecClose"}, "cel1SecClose"},
        {"Mision: Quita la conexión de tierra en Cabina 2", {"cel2GroundOpen"}, "cel2GroundOpen"},
        {"Mision: Cierra el seccionador de media tensión en Cabina 2", {"cel2SecClose"}, "cel2SecClose"},
        {"Mision: Inserta llave 2 en Cabina 2", {"cerradura2"}, "cerradura2"},
        {"Mision: Cierra el disyuntor en cabina 2", {"dis2"}, "dis2"},
        {"Mision: Quita la conexión de tierra en Cabina 4", {"cel4GroundOpen"}, "cel4GroundOpen"},
        {"Mision: Cierra el seccionador de media tensión en Cabina 4", {"cel4SecClose"}, "cel4SecClose"},
        {"Mision: Inserta llave 2 en interruptor general de baja tensión", {"cerradura5"}, "cerradura5"},
        {"Mision: Enciende el automático general", {"aut"}, "aut"},
        {"Mision: Enciende paulatinamente todas las salidas del cuadro de tensión", FusesAndBreaker(), "aut"},
        {"SIMULACION COMPLETADA", {}, nullptr},
    };
    return steps;
}

// Names of the targets whose first contact volume is on.
inline Names LiveTargets(const maniobra::GameManager& manager) {
    Names live;
    for (const StepTarget& target : StepTargets()) {
        // The parentheses are needed because -> binds tighter than .*. The field and its volume
        // are used without a check, so all 40 targets must be assigned and carry a contact volume,
        // even those the current step leaves off.
        if ((manager.*target.field)->GetComponent<engine::ContactVolume>()->Enabled())
            live.insert(target.name);
    }
    // Empty when every volume is off, which is what step 25 expects.
    return live;
}

}  // namespace testing_support
