#pragma once
// Test fixture: the desktop maneuver scene of the build list, loaded in an engine, with a trainee who
// plays it through input.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/TextLabel.h"
#include "engine/xr/BuiltInSystems.h"
#include "scenes/BuildList.h"
#include "src/maneuver_desktop/DetectarClic.h"
#include "src/menus/MenuManager.h"
#include "support/DesktopTrainee.h"

namespace testing_support {

class DesktopSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::AddBuiltInSystems(engine);
        ASSERT_TRUE(engine.LoadSceneNow("DesktopScene"));
        // The scene starts on its main menu: these tests play the exercise behind it.
        engine.ActiveScene().FindComponent<maniobra::MenuManager>()->Play();
        trainee.Step();
        controller = &engine.ActiveScene().FindComponent<maniobra::DetectarClic>().Get();
    }

    engine::Scene& Scene() { return engine.ActiveScene(); }
    engine::SceneObject& Find(const std::string& name) { return Scene().Find(name).Get(); }
    std::string Text(const std::string& label) { return Find(label).GetComponent<engine::TextLabel>()->text; }
    const engine::MaterialRef& ButtonLook() {
        return Find("AutomaticoGeneral").GetComponent<engine::Renderer>()->GetMaterial();
    }

    engine::Engine engine{maniobra::BuildList(maniobra::Build::Desktop)};
    DesktopTrainee trainee{engine};
    maniobra::DetectarClic* controller = nullptr;
};

}  // namespace testing_support
