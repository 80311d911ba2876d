// What the desktop scene shows a trainee to find the way: the guide arrows, the tools in view on their
// bench, the bars with their phases' names.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/ui/TextLabel.h"
#include "src/maneuver_vr/ArrowController.h"
#include "support/DesktopSceneTest.h"

namespace maniobra {
namespace {

using engine::SceneObject;
using engine::Vec3;

class DesktopSceneGuidanceTest : public testing_support::DesktopSceneTest {
protected:
    // Whether the point is drawn inside the screen, in front of the camera.
    bool InView(const Vec3& point) {
        // The depth test is needed because a point behind the camera can project inside the
        // screen's bounds as well. Only the point itself is tested: something standing in front of
        // it does not make this false.
        const engine::Vec2 screen = engine.GetInput().ScreenSize();
        const Vec3 p = trainee.Eye().WorldToScreenPoint(point, screen);
        return p.z > 0.0f && p.x >= 0.0f && p.y >= 0.0f && p.x <= screen.x && p.y <= screen.y;
    }
    // Distance between two colours in RGB, alpha left out: equal colours give 0, and (1, 0, 0)
    // against (0, 1, 0) gives about 1.41.
    static float Apart(const engine::Color& a, const engine::Color& b) {
        return glm::length(Vec3(a.r - b.r, a.g - b.g, a.b - b.b));
    }
    // The object must carry a Renderer, as its component is dereferenced unchecked.
    static const engine::MaterialRef& Look(const SceneObject& object) {
        return object.GetComponent<engine::Renderer>()->GetMaterial();
    }
};

constexpr std::array<const char*, 3> kTools{"Llave1", "Llave2", "Palanca"};

TEST_F(DesktopSceneGuidanceTest, AtStartOnlyTheBreakersStepArrowShowsAndEveryToolHasItsArrow) {
    const ArrowController& arrows = Scene().FindComponent<ArrowController>().Get();
    EXPECT_EQ(arrows.player, controller);
    ASSERT_EQ(arrows.arrows.size(), 1u);
    const SceneObject& breakerArrow = Find("FAutomatico");
    EXPECT_TRUE(breakerArrow.ActiveInHierarchy());
    // The arrow has to be more than 0.1 higher than the breaker yet within 0.4 of it in all, so an
    // offset of (0, 0.2, 0.1), about 0.22 long, passes and (0, 0.05, 0) does not.
    const Vec3 over = breakerArrow.Position() - Find("AutomaticoGeneral").Position();
    EXPECT_GT(over.y, 0.1f);
    EXPECT_LT(glm::length(over), 0.4f);
    for (const char* tool : kTools) {
        SCOPED_TRACE(tool);
        const SceneObject& arrow = Find(std::string("F") + tool);
        EXPECT_TRUE(arrow.ActiveInHierarchy());
        // The offset is added along the world's up axis, so it does not turn with the tool.
        EXPECT_LT(glm::length(arrow.Position() - (Find(tool).Position() + Vec3(0.0f, 0.1f, 0.0f))), 1e-4f);
    }
    // A tool arrow rides over its tool while the trainee carries it.
    ASSERT_TRUE(trainee.Operate("Llave2"));
    // The walk comes after the tool is taken, so an arrow that stayed over the bench would fail
    // the comparison below.
    ASSERT_TRUE(trainee.WalkTo(3.0f, 1.6f));
    EXPECT_LT(glm::length(Find("FLlave2").Position() - (Find("Llave2").Position() + Vec3(0.0f, 0.1f, 0.0f))),
              1e-4f);
    EXPECT_EQ(engine.GetLog().ErrorCount(), 0u);
}

TEST_F(DesktopSceneGuidanceTest, TheToolsAreInViewFromTheStartEachInItsOwnColourApartFromTheBench) {
    const engine::MaterialRef& bench = Look(Find("BancoHerramientas"));
    const SceneObject& top = Find("BancoHerramientas");
    EXPECT_TRUE(
        InView(top.Position() + Vec3(0.0f, top.GetComponent<engine::Renderer>()->size.y * 0.5f, 0.0f)));
    for (const char* tool : kTools) {
        SCOPED_TRACE(tool);
        EXPECT_TRUE(InView(Find(tool).Position()));
        EXPECT_GT(Apart(Look(Find(tool))->color, bench->color), 0.4f);
        for (const char* other : kTools) {
            // This compares pointers, which is enough here because both loops read the same
            // entries of kTools.
            if (other == tool) continue;
            EXPECT_GT(Apart(Look(Find(tool))->color, Look(Find(other))->color), 0.4f) << other;
        }
    }
}

TEST_F(DesktopSceneGuidanceTest, EachBarCarriesItsPhasesNameAsTheControllerNamesThePhase) {
    EXPECT_EQ(Text("NombreBarra1"), Text("NombreFase"));
    // Phase k belongs to bar k + 1: phase 1 is read from "NombreBarra2" and phase 2 from
    // "NombreBarra3". The first bar is compared above with the label showing the current phase, so
    // its text is not repeated here.
    for (const auto& [phase, name] : {std::pair{1, "Acceso al transformador"}, {2, "Puesta en Servicio"}})
        EXPECT_EQ(Text("NombreBarra" + std::to_string(phase + 1)), name);
}

}  // namespace
}  // namespace maniobra
