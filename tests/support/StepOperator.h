#pragma once
// Stands in for the operable elements that come with later parts of the exercise (hand contacts, keys):
// on an overlap with an object carrying one of `tags`, it reports the step done as they do.
#include <functional>
#include <set>
#include <string>

#include "engine/physics/ContactVolume.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "src/maneuver_vr/GameManager.h"

namespace testing_support {

class StepOperator : public engine::Component {
public:
    engine::Ref<maniobra::GameManager> gameManager;
    std::set<std::string, std::less<>> tags;
    // Runs right after each report, inside the contact event (before the next step refresh).
    std::function<void()> afterReport;
    int reports = 0;

    void OnOverlapBegin(engine::ContactVolume& other) override {
        if (!tags.contains(other.Object().Tag())) return;
        gameManager->AvanzarMision();
        gameManager->DesactivarObjetos();
        ++reports;
        if (afterReport) afterReport();
    }
};

}  // namespace testing_support
