/*
 * Checks that the first frame collects the active objects tagged "Flecha", hides them except
 * "FAutomatico" and clears the completion flag. Names are compared as sets, so the order of
 * collection does not matter.
 */
#include "src/maneuver_vr/ArrowController.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "TestWorld.h"
#include "engine/scene/Scene.h"

namespace maniobra {
namespace {

using testing_support::TestWorld;

TEST(ArrowControllerTest, AtStartEveryActiveArrowIsHiddenButTheGeneralBreakersOne) {
    ArrowController* controller = nullptr;
    TestWorld world([&](engine::Scene& s) {
        for (const char* name : {"FLlave1", "FAutomatico", "Flecha3", "FInactiva"}) {
            s.CreateObject(name).SetTag("Flecha");
        }
        s.Find("FInactiva")->SetActive(false);
        s.CreateObject("FSinEtiqueta");
        controller = &s.CreateObject("Flechas").AddComponent<ArrowController>();
        // Raised beforehand, so the last check can pass only if the controller lowered it.
        controller->completada = true;
    });
    world.Step();

    std::set<std::string> found;
    for (const auto& arrow : controller->arrows)
        found.insert(arrow->Name());
    EXPECT_EQ(found, (std::set<std::string>{"FLlave1", "FAutomatico", "Flecha3"}));
    std::set<std::string> shown;
    for (const char* name : {"FLlave1", "FAutomatico", "Flecha3", "FInactiva", "FSinEtiqueta"}) {
        // Find passes over inactive objects, so a hit means that the object is still shown.
        if (world.Scene().Find(name)) shown.insert(name);
    }
    // The inactive arrow was never touched; the untagged object is no arrow.
    EXPECT_EQ(shown, (std::set<std::string>{"FAutomatico", "FSinEtiqueta"}));
    EXPECT_FALSE(controller->completada);
}

}  // namespace
}  // namespace maniobra
