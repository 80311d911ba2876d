/*
 * Drives two tracked hands through poses and grip values and checks which box a hand takes, how a
 * held box moves, and what a release sets off. GrabScene builds the world, and the fixture's
 * helpers feed the input and look up components by numbers starting at 1. Input takes effect in a
 * world step, so the tests put a hand in place, step, raise the grip and step again: a grab needs
 * the touch first and the rising grip after it.
 */
#include "engine/xr/GrabInteractor.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/physics/BoxVolume.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereVolume.h"
#include "engine/scene/Scene.h"
#include "engine/xr/Grabbable.h"
#include "engine/xr/TrackedHand.h"
#include "support/Compare.h"

namespace engine {
namespace {

using testing_support::NearPoint;
using testing_support::TestWorld;

// Stands for a component whose operations a scene binds to a release.
class ReleaseProbe : public Component {
public:
    std::vector<std::string>* calls = nullptr;
    std::string name;
    void Note() { calls->push_back(name); }
    void Fail() {
        // Recorded before the throw, so the list shows that the operation was reached although it
        // failed.
        calls->push_back(name + " failed");
        throw std::runtime_error("release failed");
    }
};

// Two tracked hands over a floor; two grabbable boxes side by side at rest on it.
struct GrabScene {
    std::array<SceneObject*, 2> hands{};
    std::array<SceneObject*, 2> boxes{};
    std::vector<std::string> calls;

    void Build(Scene& s) {
        SceneObject& floor = s.CreateObject("Floor");
        floor.AddComponent<BoxVolume>(Vec3(10.0f, 0.2f, 10.0f)).center = {0.0f, -0.1f, 0.0f};
        for (std::size_t i = 0; i < 2; ++i) {
            const std::string n = std::to_string(i + 1);
            SceneObject& hand = s.CreateObject("Hand" + n);
            // The hands wait at x = -5 and x = 5, a metre up, out of reach of the boxes until a
            // test poses them.
            hand.SetPosition({-5.0f + 10.0f * static_cast<float>(i), 1.0f, 0.0f});
            hand.AddComponent<TrackedHand>().device.name = "Hand" + n;
            hand.AddComponent<SphereVolume>(0.1f).isTrigger = true;
            hand.AddComponent<GrabInteractor>().grabAction.name = "Grip" + n;
            hands[i] = &hand;

            SceneObject& box = s.CreateObject("Box" + n);
            // Boxes 0.1 wide at x = 0 and x = 0.12 leave a gap of 0.02, so one hand's sphere of
            // radius 0.1 can touch both. A centre height of 0.05 rests them on the floor, whose
            // top is at y = 0.
            box.SetPosition({0.12f * static_cast<float>(i), 0.05f, 0.0f});
            box.AddComponent<BoxVolume>(Vec3(0.1f));
            box.AddComponent<RigidBody>();
            box.AddComponent<Grabbable>();
            boxes[i] = &box;
        }
    }
};

struct GrabInteractorTest : ::testing::Test {
    // Must come before world, whose scene callback fills it in. It is then also destroyed after
    // world, so the probes' pointers to calls stay valid for as long as the world lives.
    GrabScene scene;
    TestWorld world{[this](Scene& s) { scene.Build(s); }};
    Input& input = world.engine.GetInput();

    void Pose(int hand, const Vec3& position, const Quat& rotation = Identity()) {
        input.SetDevicePose("Hand" + std::to_string(hand), {position, rotation});
    }
    void Grip(int hand, float value) { input.SetActionValue("Grip" + std::to_string(hand), value); }
    Ref<Grabbable> Held(int hand) const {
        return scene.hands[static_cast<std::size_t>(hand - 1)]->GetComponent<GrabInteractor>()->Held();
    }
    Grabbable& Box(int n) const {
        return scene.boxes[static_cast<std::size_t>(n - 1)]->GetComponent<Grabbable>().Get();
    }
    RigidBody& Body(int n) const {
        return scene.boxes[static_cast<std::size_t>(n - 1)]->GetComponent<RigidBody>().Get();
    }

    // Starts both grips from a known open value, then lets the boxes settle.
    void SetUp() override {
        Grip(1, 0.0f);
        Grip(2, 0.0f);
        world.Step(10);
    }
};

TEST_F(GrabInteractorTest, AHandPicksUpTheNearestTouchedObjectWhenItsGripRises) {
    // Gripping before touching grabs nothing, nor does touching with the grip held.
    Grip(1, 1.0f);
    world.Step();
    // At x = 0.1 the hand is 0.1 from the centre of box 1 and 0.02 from that of box 2, overlapping
    // both. The grip closed before the touch, so there is no rise to grab on.
    Pose(1, {0.1f, 0.05f, 0.0f});
    world.Step(2);
    EXPECT_FALSE(Held(1));

    Grip(1, 0.4f);  // below the threshold: let go
    world.Step();
    // Going from 0.4 to 0.5 is the rise that grabs, so 0.5 itself already counts as closed.
    Grip(1, 0.5f);
    world.Step();
    // Both boxes are touched; box 2 is the nearer.
    EXPECT_EQ(Held(1), &Box(2));
    EXPECT_TRUE(Box(2).IsHeld());
    EXPECT_EQ(Box(2).Holder(), scene.hands[0]->GetComponent<GrabInteractor>());
    EXPECT_FALSE(Box(1).IsHeld());
}

TEST_F(GrabInteractorTest, AHeldObjectKeepsItsPoseToTheHandAndFloatsWithoutGravity) {
    // The sphere reaches down to y = 0.05 and so into box 1, whose top is at 0.1. Box 2 is touched
    // too, but its centre is farther away, about 0.16 against 0.1.
    Pose(1, {0.0f, 0.15f, 0.0f});
    world.Step();
    Grip(1, 1.0f);
    world.Step();
    ASSERT_EQ(Held(1), &Box(1));
    const Vec3 offset = scene.boxes[0]->Position() - scene.hands[0]->Position();
    EXPECT_FALSE(Body(1).useGravity);

    // Up and turned a quarter about y: the offset turns with the hand.
    const Quat turn = Euler(0.0f, 90.0f, 0.0f);
    Pose(1, {1.0f, 2.0f, 0.0f}, turn);
    world.Step(30);
    EXPECT_TRUE(NearPoint(scene.boxes[0]->Position(), Vec3(1.0f, 2.0f, 0.0f) + turn * offset));
    EXPECT_LT(AngleBetween(scene.boxes[0]->Rotation(), turn), 0.01f);

    // Another hand cannot take it.
    Pose(2, scene.boxes[0]->Position());
    world.Step();
    Grip(2, 1.0f);
    world.Step();
    EXPECT_FALSE(Held(2));

    Grip(1, 0.0f);
    world.Step();
    EXPECT_FALSE(Held(1));
    EXPECT_TRUE(Body(1).useGravity);
    // Under ordinary gravity 0.3 s of free fall is about 0.44 m, which takes the box from about
    // 1.9 to well below 1.8.
    world.StepSeconds(0.3f);
    EXPECT_LT(scene.boxes[0]->Position().y, 1.8f);
}

TEST_F(GrabInteractorTest, AKinematicObjectStaysWhereCodePutItWhileHeld) {
    Pose(1, {0.0f, 0.15f, 0.0f});
    world.Step();
    Grip(1, 1.0f);
    world.Step();
    // Once kinematic, the box no longer follows the hand: the hand goes to x = -1 while the
    // position set by code must stay exactly equal. The hold itself goes on.
    Body(1).SetKinematic(true);
    scene.boxes[0]->SetPosition({3.0f, 1.5f, 3.0f});
    Pose(1, {-1.0f, 1.0f, 0.0f});
    world.Step(10);
    EXPECT_EQ(scene.boxes[0]->Position(), Vec3(3.0f, 1.5f, 3.0f));
    EXPECT_EQ(Held(1), &Box(1));

    // Released, it stays kinematic unless a release binding says otherwise.
    Grip(1, 0.0f);
    world.Step(10);
    EXPECT_EQ(scene.boxes[0]->Position(), Vec3(3.0f, 1.5f, 3.0f));
}

TEST_F(GrabInteractorTest, ReleaseRunsTheBoundOperationsInOrderEachThroughTheGuard) {
    const auto probe = [&](const char* name) -> ReleaseProbe& {
        auto& p = world.Scene().CreateObject(name).AddComponent<ReleaseProbe>();
        p.calls = &scene.calls;
        p.name = name;
        return p;
    };
    ReleaseProbe& first = probe("first");
    ReleaseProbe& failing = probe("failing");
    ReleaseProbe& gone = probe("gone");
    ReleaseProbe& last = probe("last");
    Box(1).BindRelease(first, &ReleaseProbe::Note);
    Box(1).BindRelease(failing, &ReleaseProbe::Fail);
    Box(1).BindRelease(gone, &ReleaseProbe::Note);
    Box(1).BindRelease(last, &ReleaseProbe::Note);
    // Destroyed after binding, so the box is left with a binding whose target is gone.
    world.Scene().Destroy(gone.Object());

    Pose(1, {0.0f, 0.15f, 0.0f});
    world.Step();
    Grip(1, 1.0f);
    world.Step(5);
    EXPECT_TRUE(scene.calls.empty());
    Grip(1, 0.0f);
    world.Step();
    EXPECT_EQ(scene.calls, (std::vector<std::string>{"first", "failing failed", "last"}));
    // One error is for the throw, logged under the probe that threw, and one for the dead
    // reference, logged under the box. Neither may keep "last" from running.
    ASSERT_EQ(world.Log().ErrorCount(), 2u);
    EXPECT_TRUE(world.Log().Contains("failing/ReleaseProbe: release failed", LogLevel::Error));
    EXPECT_TRUE(world.Log().Contains("Box1/Grabbable: destroyed reference to Component", LogLevel::Error));
}

}  // namespace
}  // namespace engine
