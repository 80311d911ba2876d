#pragma once
#include "engine/scene/Scene.h"
#include "engine/ui/TextLabel.h"
#include "src/maneuver_vr/GameManager.h"

namespace testing_support {

// A step sequencer with its mission text line, in its end state: it switches no target on by itself, so a
// test of an operable element offers the targets itself and sees each report as one more step.
inline maniobra::GameManager& AddIdleSequencer(engine::Scene& s) {
    auto& text = s.CreateObject("Texto").AddComponent<engine::TextLabel>();
    auto& manager = s.CreateObject("GameManager").AddComponent<maniobra::GameManager>();
    manager.missionText = text;
    manager.misionActual = maniobra::GameManager::kLastStep;
    return manager;
}

}  // namespace testing_support
