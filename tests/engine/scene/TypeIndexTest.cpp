/*
 * Checks that a scene's per-type component lists stay right while components are added and
 * destroyed. Lists are read through ComponentsOf and ComponentsOfAny and compared by address and
 * order; removals show only after a frame has been stepped. The second test covers the lookups for
 * a single component, which also weigh enabled state and pending destruction.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TestWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"

namespace engine {
namespace {

using testing_support::TestWorld;

// Widens the pointers to Component, so that lists of different types can be compared with one kind
// of vector.
template <class T>
std::vector<Component*> Members(const ComponentsOfType<T>& range) {
    std::vector<Component*> out;
    for (T* c : range)
        out.push_back(c);
    return out;
}

// Adds in a mixed order and destroys some: each index keeps exactly its type's live components, in
// creation order, whether it was first asked for before or after they were added.
TEST(TypeIndexTest, FollowsAddsAndDestroysInCreationOrder) {
    TestWorld world;
    Scene& s = world.Scene();
    SceneObject& a = s.CreateObject("A");
    SceneObject& b = s.CreateObject("B");
    Camera& cam1 = a.AddComponent<Camera>();
    Light& light = a.AddComponent<Light>();
    EXPECT_EQ(Members(s.ComponentsOf<Camera>()), std::vector<Component*>{&cam1});  // built now
    Image& image = b.AddComponent<Image>();
    Camera& cam2 = b.AddComponent<Camera>();
    Slider& slider = a.AddComponent<Slider>();
    TextLabel& label = b.AddComponent<TextLabel>();
    EXPECT_EQ(Members(s.ComponentsOf<Camera>()), (std::vector<Component*>{&cam1, &cam2}));
    EXPECT_EQ(Members(s.ComponentsOf<Light>()), std::vector<Component*>{&light});
    // A base type indexes every derived one.
    EXPECT_EQ(Members(s.ComponentsOf<UiElement>()), (std::vector<Component*>{&image, &slider}));
    // Several types are merged by creation, not by the order of the template arguments: the label
    // was added last and so comes last.
    EXPECT_EQ(Members(s.ComponentsOfAny<TextLabel, UiElement>()),
              (std::vector<Component*>{&image, &slider, &label}));

    s.Destroy(cam1);
    EXPECT_EQ(s.ComponentsOf<Camera>().size(), 2u);  // gone at the end of the frame
    world.Step();
    EXPECT_EQ(Members(s.ComponentsOf<Camera>()), std::vector<Component*>{&cam2});
    // Takes the image, the second camera and the label with it, leaving the slider on a.
    s.Destroy(b);
    world.Step();
    EXPECT_TRUE(s.ComponentsOf<Camera>().empty());
    EXPECT_EQ(Members(s.ComponentsOf<UiElement>()), std::vector<Component*>{&slider});
    EXPECT_EQ(Members(s.ComponentsOfAny<TextLabel, UiElement>()), std::vector<Component*>{&slider});
    Camera& cam3 = a.AddComponent<Camera>();
    // A list that has run empty still picks up later additions.
    EXPECT_EQ(Members(s.ComponentsOf<Camera>()), std::vector<Component*>{&cam3});
}

TEST(TypeIndexTest, TheMainCameraAndFindComponentUseTheIndex) {
    TestWorld world;
    Scene& s = world.Scene();
    Camera& off = s.CreateObject("Off").AddComponent<Camera>();
    off.SetEnabled(false);
    Camera& side = s.CreateObject("Side").AddComponent<Camera>();
    side.isMain = false;
    Camera& main = s.CreateObject("Main").AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(s), &main);
    // The first camera is disabled and therefore skipped; FindComponent does not look at isMain.
    EXPECT_EQ(s.FindComponent<Camera>(), &side);
    s.Destroy(main.Object());
    // The destroyed camera is refused before the frame ends, and the enabled side camera does not
    // stand in for it.
    EXPECT_FALSE(Camera::Main(s));
}

}  // namespace
}  // namespace engine
