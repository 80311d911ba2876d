/*
 * Builds the offline and the desktop scene in a TestWorld and checks what they have in common. One
 * test walks a list of object names and requires the same position and rotation in both scenes;
 * the other looks, in each scene, at how every cabin's dial and needle stand. Objects are found by
 * name, so the names put together here must match those the scene builders give.
 */
#include "scenes/kit/Centre.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/render/Renderer.h"
#include "scenes/DesktopScene.h"
#include "scenes/OfflineScene.h"

namespace maniobra::kit {
namespace {

using engine::SceneObject;
using engine::Vec3;
using testing_support::TestWorld;

// The parts that both maneuver scenes show, by name.
std::vector<std::string> SharedParts() {
    std::vector<std::string> names{
        "CeldaTransformador", "CerraduraCeldaTransformador", "Verja1",
        "CuadroBajaTension",  "AutomaticoGeneral",           "CerraduraBajaTension"};
    // The number is a suffix counted from 1: Cabina1, Cabina2 and on to kCabinCount, then
    // Disyuntor1.
    for (const char* part : {"Cabina", "Disyuntor", "EsferaComprobador", "Comprobador", "Cerradura",
                             "Seccionador", "Tierra", "PlacaCabina"}) {
        for (int n = 1; n <= layout::kCabinCount; ++n)
            names.push_back(part + std::to_string(n));
    }
    // Four groups of three, BasePF1_1 to BasePF4_3, twelve names.
    for (int g = 1; g <= 4; ++g) {
        for (int i = 1; i <= 3; ++i)
            names.push_back("BasePF" + std::to_string(g) + "_" + std::to_string(i));
    }
    return names;
}

TEST(CentreTest, BothManeuverScenesShowEverySharedPartAtTheSamePlace) {
    TestWorld offline{BuildOfflineScene};
    TestWorld desktop{BuildDesktopScene};
    for (const std::string& name : SharedParts()) {
        SCOPED_TRACE(name);
        auto a = offline.Scene().Find(name);
        auto b = desktop.Scene().Find(name);
        // A missing part ends the whole test, since both results are dereferenced below; the trace
        // names the part.
        ASSERT_TRUE(a);
        ASSERT_TRUE(b);
        EXPECT_LT(glm::length(a->Position() - b->Position()), 1e-5f);
        EXPECT_LT(engine::AngleBetween(a->Rotation(), b->Rotation()), 0.01f);
    }
}

// A dial is a cylinder, its face across its local y: standing up, that axis points at the room (+z, where
// the trainee stands), and the needle turns in front of the face.
TEST(CentreTest, TheIndicatorDialsStandFacingTheRoomWithTheNeedleInFront) {
    for (const auto build : {BuildOfflineScene, BuildDesktopScene}) {
        TestWorld world{build};
        for (int n = 1; n <= layout::kCabinCount; ++n) {
            SCOPED_TRACE("cabin " + std::to_string(n));
            const SceneObject& dial = world.Scene().Find("EsferaComprobador" + std::to_string(n)).Get();
            const SceneObject& needle = world.Scene().Find("Comprobador" + std::to_string(n)).Get();
            const auto& face = dial.GetComponent<engine::Renderer>().Get();
            ASSERT_EQ(face.shape, engine::MeshShape::Cylinder);
            // The absolute value accepts either end of the cylinder towards the room; 0.999 allows
            // a tilt of about 2.5 degrees.
            EXPECT_GT(std::abs(glm::dot(dial.Up(), Vec3(0.0f, 0.0f, 1.0f))), 0.999f);
            const float faceFront = dial.Position().z + face.size.y * 0.5f;
            const auto& hand = needle.GetComponent<engine::Renderer>().Get();
            // The back of the needle, half its depth behind its centre, must clear the face.
            EXPECT_GT(needle.Position().z - hand.size.z * 0.5f, faceFront);
            // The needle's pivot is the dial's centre.
            EXPECT_LT(glm::length(Vec3(needle.Position() - dial.Position()) * Vec3(1.0f, 1.0f, 0.0f)), 1e-5f);
        }
    }
}

}  // namespace
}  // namespace maniobra::kit
