// The desktop view, walking, bars and hover highlight, and the markers.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/physics/BoxVolume.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Outline.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "src/maneuver_desktop/CameraMovement.h"
#include "src/maneuver_desktop/ColorBar.h"
#include "src/maneuver_desktop/FirstPersonController.h"
#include "src/maneuver_desktop/LightTensionController.h"
#include "src/maneuver_desktop/OutlineSelection.h"
#include "src/maneuver_desktop/PlayerUI.h"
#include "src/maneuver_desktop/interactables/Door.h"
#include "src/maneuver_desktop/interactables/ItemController.h"
#include "src/maneuver_desktop/interactables/Key.h"
#include "src/maneuver_desktop/interactables/LowTension.h"
#include "src/maneuver_desktop/interactables/MachineController.h"
#include "src/maneuver_desktop/interactables/WallDoor.h"
#include "support/Floor.h"

namespace maniobra {
namespace {

using engine::Color;
using engine::Euler;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using testing_support::TestWorld;

constexpr float kDt = TestWorld::kStep;

// A body on a floor with a camera, as the desktop scene has it; sensitivity 60, so one unit of an axis
// over one frame turns one degree.
struct ViewScene : ::testing::Test {
    // The pointers are declared before world because its constructor runs the builder that fills
    // them. Members are initialised in order of declaration, so a pointer placed after world would
    // be reset to null once the builder had set it.
    SceneObject* body = nullptr;
    SceneObject* eye = nullptr;
    CameraMovement* look = nullptr;
    FirstPersonController* walker = nullptr;
    TestWorld world{[this](engine::Scene& s) {
        testing_support::AddFloor(s, 60.0f);
        body = &s.CreateObject("Body");
        body->SetPosition({0, 0.02f, 0});
        body->AddComponent<engine::CharacterController>().hitByRays = false;
        walker = &body->AddComponent<FirstPersonController>();
        walker->movementSpeed = 2.0f;
        eye = &s.CreateObject("Eye", body);
        eye->SetLocalPosition({0, 1.65f, 0});
        eye->AddComponent<engine::Camera>();
        look = &eye->AddComponent<CameraMovement>();
        // The yaw turns the body, and the eye follows as its child; the pitch goes into the eye's
        // own local rotation. That is why the tests read the one from the body and the other from
        // the eye.
        look->camTransform = *body;
        look->sensitivity = 1.0f / kDt;
    }};
    engine::Input& Input() { return world.engine.GetInput(); }
};

TEST_F(ViewScene, ThePitchIsClampedAndTheYawIsNot) {
    struct Case {
        float mouseY;
        float pitch;
    };
    // The cases build on each other, and it is the stored pitch that is clamped. From -30, 500
    // more would give -530 and stops at -90; the next -100 then counts from -90 and gives 10, not
    // -430.
    for (const Case& c :
         {Case{30.0f, -30.0f}, Case{500.0f, -90.0f}, Case{-100.0f, 10.0f}, Case{-1000.0f, 90.0f}}) {
        Input().SetAxis("Mouse Y", c.mouseY);
        world.Step();
        EXPECT_FLOAT_EQ(look->camRotation, c.pitch) << c.mouseY;
        EXPECT_NEAR(engine::AngleBetween(eye->LocalRotation(), Euler(c.pitch, 0, 0)), 0.0f, 0.05f);
    }
    // An axis keeps its value from step to step until it is set again, so the pitch input is
    // cleared before the yaw is tested.
    Input().SetAxis("Mouse Y", 0.0f);
    Input().SetAxis("Mouse X", 150.0f);
    world.Step(3);  // 450 degrees to the right: one turn and a quarter
    EXPECT_NEAR(glm::length(body->Forward() - Vec3(1, 0, 0)), 0.0f, 1e-3f);
}

TEST_F(ViewScene, WalksAlongTheViewAndADiagonalIsAboutOnePointFourTimesFaster) {
    world.StepSeconds(0.5f);
    struct Case {
        float h;
        float v;
        float speed;
    };
    // Sixty frames are one second, so the distance walked equals the speed. The two axes are not
    // normalised together: 1 and 1 make a direction of length 1.41, and 2 units per second become
    // 2.83.
    for (const Case& c : {Case{0, 1, 2.0f}, Case{1, 0, 2.0f}, Case{1, 1, 2.0f * std::sqrt(2.0f)}}) {
        Input().SetAxis("Horizontal", c.h);
        Input().SetAxis("Vertical", c.v);
        const Vec3 start = body->Position();
        world.Step(60);
        const Vec3 d = body->Position() - start;
        // Only the floor plane counts, so a change in height while walking does not add to the
        // distance.
        EXPECT_NEAR(std::sqrt(d.x * d.x + d.z * d.z), c.speed, 0.01f) << c.h << " " << c.v;
        EXPECT_FLOAT_EQ(walker->horizontal, c.h);
    }
    // Turned to face +x, forward walks along +x.
    Input().SetAxis("Horizontal", 0.0f);
    Input().SetAxis("Vertical", 0.0f);
    // One frame at 90 turns the body 90 degrees. The axis goes back to zero before the walk, or
    // the body would keep turning and walk in a curve.
    Input().SetAxis("Mouse X", 90.0f);
    world.Step();
    Input().SetAxis("Mouse X", 0.0f);
    Input().SetAxis("Vertical", 1.0f);
    const Vec3 start = body->Position();
    world.Step(30);
    // Thirty frames are half a second, which at 2 units per second makes 1 unit.
    EXPECT_NEAR(body->Position().x - start.x, 1.0f, 0.02f);
}

TEST(FirstPersonControllerTest, WalksThroughTheToolsTaggedAtTheStartOnly) {
    SceneObject* body = nullptr;
    TestWorld world([&](engine::Scene& s) {
        testing_support::AddFloor(s, 60.0f);
        body = &s.CreateObject("Body");
        body->SetPosition({0, 0.02f, 0});
        body->AddComponent<engine::CharacterController>();
        body->AddComponent<FirstPersonController>().movementSpeed = 2.0f;
        for (const auto& [name, z, tagged] :
             {std::tuple{"Tool", 2.0f, true}, std::tuple{"Later", 5.0f, false}}) {
            SceneObject& tool = s.CreateObject(name);
            tool.SetPosition({0, 1, z});
            // The box is centred at height 1 and is 2 high and 2 wide, so it reaches from the
            // floor to above the body's path and cannot be passed underneath.
            tool.AddComponent<engine::BoxVolume>(Vec3(2, 2, 0.2f));
            tool.AddComponent<engine::RigidBody>().SetKinematic(true);
            if (tagged) tool.SetTag("Item");
        }
    });
    // The walker picks out the tagged tools during this step, so it has to come before the tag is
    // put on the second one.
    world.Step();
    world.Scene().Find("Later")->SetTag("Item");  // tagged after the start: still in the way
    world.engine.GetInput().SetAxis("Vertical", 1.0f);
    // Unhindered, four seconds at 2 units per second would lead to z = 8, well past both tools, so
    // the place where the body ends is decided by what blocks it.
    world.StepSeconds(4.0f);
    // The first tool's far face is at 2.1; beyond 3 the body has gone through it.
    EXPECT_GT(body->Position().z, 3.0f);
    // The second tool's near face is at 4.9, and the centre of the body comes to rest 0.32 before
    // it, at about 4.58.
    EXPECT_NEAR(body->Position().z, 5.0f - 0.1f - 0.3f - 0.02f, 0.02f);
}

// A slider with its fill image and the bar colour on it.
struct BarScene : ::testing::Test {
    engine::Slider* slider = nullptr;
    engine::Image* image = nullptr;
    ColorBar* bar = nullptr;
    TestWorld world{[this](engine::Scene& s) {
        SceneObject& barObject = s.CreateObject("Barra");
        slider = &barObject.AddComponent<engine::Slider>();
        slider->maxValue = 3;
        SceneObject& fill = s.CreateObject("Relleno", &barObject);
        image = &fill.AddComponent<engine::Image>();
        // The slider reference is not set here: the bar sits on the fill and has to find the
        // slider on the parent object by itself in the first step.
        bar = &fill.AddComponent<ColorBar>();
    }};
};

TEST_F(BarScene, FillsInOneColourAndTurnsToTheOtherInTheFrameItIsFull) {
    const Color filling{25 / 255.0f, 200 / 255.0f, 0, 1};
    const Color full{60 / 255.0f, 147 / 255.0f, 0, 1};
    world.Step();
    EXPECT_EQ(bar->slider.Raw(), slider);
    // Green tells the two colours apart, 200 against 147, as red does below, 25 against 60. The
    // tolerance covers the rounding of the division by 255.
    EXPECT_NEAR(image->color.g, filling.g, 1e-6f);
    EXPECT_NEAR(bar->final.r, full.r, 1e-6f);
    // Two of three is not yet full. From here the comparison can be exact, because the image is
    // checked against the bar's own stored colours.
    slider->value = 2;
    world.Step();
    EXPECT_EQ(image->color, bar->inicial);
    slider->value = 3;
    world.Step();
    EXPECT_EQ(image->color, bar->final);
    // An empty range counts as full: the value 0 has reached the maximum 0.
    slider->maxValue = 0;
    slider->value = 0;
    world.Step();
    EXPECT_EQ(image->color, bar->final);
}

TEST(ColorBarTest, AColourThatDoesNotParseIsOpaqueBlack) {
    ColorBar* bar = nullptr;
    TestWorld world([&](engine::Scene& s) {
        SceneObject& barObject = s.CreateObject("Barra");
        barObject.AddComponent<engine::Slider>();
        SceneObject& fill = s.CreateObject("Relleno", &barObject);
        fill.AddComponent<engine::Image>();
        bar = &fill.AddComponent<ColorBar>();
        // Set in the builder so that the text is in place before the first step, after which
        // inicial holds the parsed colour.
        bar->current = "verdoso";
    });
    world.Step();
    EXPECT_EQ(bar->inicial, Color::Black());
}

// Three operable objects and a door in a row before the camera, and an interface panel at the top left.
struct OutlineScene : ::testing::Test {
    SceneObject* eye = nullptr;
    OutlineSelection* selection = nullptr;
    TestWorld world{[this](engine::Scene& s) {
        eye = &s.CreateObject("Eye");
        eye->AddComponent<engine::Camera>();
        selection = &eye->AddComponent<OutlineSelection>();
        // Name and tag. The tag decides whether an object is operable, and the base shows that a
        // numbered tag such as BasePF3 counts too.
        const std::vector<std::pair<std::string, std::string>> objects{
            {"Lever", "Item"}, {"Button", "Automatic"}, {"Base", "BasePF3"}, {"Door", "Door"}};
        for (std::size_t i = 0; i < objects.size(); ++i) {
            SceneObject& o = s.CreateObject(objects[i].first);
            o.SetTag(objects[i].second);
            // The centres lie at x = -1.5, -0.5, 0.5 and 1.5. With boxes 0.5 wide there is a gap
            // of 0.5 between neighbours, so a pointer on one centre cannot hit the next.
            o.SetPosition({-1.5f + static_cast<float>(i), 0, 5});
            o.AddComponent<engine::BoxVolume>(Vec3(0.5f)).isTrigger = true;
        }
        auto& panel = s.CreateObject("Panel").AddComponent<engine::Image>();
        panel.anchor = {0.0f, 0.0f};
        panel.pivot = {0.0f, 0.0f};
        panel.size = {400, 300};
    }};
    // Projects the object's centre to the screen, puts the mouse there and runs one frame, so what
    // the tests read afterwards is the state at the end of that same frame.
    void PointAt(const std::string& name) {
        const Vec3 p = eye->GetComponent<engine::Camera>()->WorldToScreenPoint(
            world.Scene().Find(name)->Position(), world.engine.GetInput().ScreenSize());
        world.engine.GetInput().SetMousePosition({p.x, p.y});
        world.Step();
    }
    // Null means that the object has no outline component at all, which is different from having
    // one that is switched off.
    engine::Outline* OutlineOf(const std::string& name) {
        return world.Scene().Find(name)->GetComponent<engine::Outline>().TryGet();
    }
};

TEST_F(OutlineScene, TheOutlineFollowsThePointerFromObjectToObjectInTheSameFrame) {
    PointAt("Lever");
    ASSERT_TRUE(OutlineOf("Lever"));
    EXPECT_TRUE(OutlineOf("Lever")->Enabled());
    EXPECT_EQ(OutlineOf("Lever")->color, Color::Magenta());
    EXPECT_EQ(OutlineOf("Lever")->width, 7.0f);
    EXPECT_EQ(selection->currentSelection.Raw(), world.Scene().Find("Lever").Raw());
    PointAt("Button");
    // Both checks follow a single step: the old outline must go off in the frame in which the new
    // one comes on.
    EXPECT_FALSE(OutlineOf("Lever")->Enabled());
    EXPECT_TRUE(OutlineOf("Button")->Enabled());
    PointAt("Base");
    EXPECT_TRUE(OutlineOf("Base")->Enabled());
    // A door is not operable: no outline, and the last one is off.
    PointAt("Door");
    // Null, not merely disabled: hovering must not even add the component to an object that is not
    // operable.
    EXPECT_FALSE(OutlineOf("Door"));
    EXPECT_FALSE(OutlineOf("Base")->Enabled());
    EXPECT_FALSE(selection->currentOutline);
    // Back on the lever: the same outline, with its first look, on again.
    OutlineOf("Lever")->color = Color::Red();
    PointAt("Lever");
    // Still one component: coming back must switch on the existing outline, not add a second.
    EXPECT_EQ(world.Scene().Find("Lever")->GetComponents<engine::Outline>().size(), 1u);
    EXPECT_TRUE(OutlineOf("Lever")->Enabled());
}

TEST_F(OutlineScene, OverTheInterfaceNothingIsOutlined) {
    PointAt("Lever");
    ASSERT_TRUE(OutlineOf("Lever")->Enabled());
    // The panel is moved under the pointer, in front of the lever: the outline goes off.
    auto& panel = *world.Scene().Find("Panel")->GetComponent<engine::Image>();
    const Vec2 pointer = world.engine.GetInput().MousePosition();
    const Vec2 screen = world.engine.GetInput().ScreenSize();
    panel.pivot = {0.5f, 0.5f};
    // The anchor is a fraction of the screen measured from the top, while the pointer's y is
    // measured from the bottom, hence the 1 minus. A pointer at a quarter of the height gives an
    // anchor y of 0.75.
    panel.anchor = {pointer.x / screen.x, 1.0f - pointer.y / screen.y};
    world.Step();
    EXPECT_FALSE(OutlineOf("Lever")->Enabled());
    EXPECT_FALSE(selection->currentOutline);
    // The panel stays where it is but lets the pointer through, so the lever is outlined again
    // without any mouse movement.
    panel.blocksPointer = false;
    world.Step();
    EXPECT_TRUE(OutlineOf("Lever")->Enabled());
}

TEST(LightTensionControllerTest, ColoursTheChildLightsAndSkipsChildrenWithoutOne) {
    LightTensionController* indicator = nullptr;
    LightTensionController* bare = nullptr;
    std::vector<engine::Light*> lights;
    TestWorld world([&](engine::Scene& s) {
        SceneObject& panel = s.CreateObject("Panel");
        indicator = &panel.AddComponent<LightTensionController>();
        lights.push_back(&s.CreateObject("L1", &panel).AddComponent<engine::Light>());
        s.CreateObject("Label", &panel);
        lights.push_back(&s.CreateObject("L2", &panel).AddComponent<engine::Light>());
        bare = &s.CreateObject("Bare").AddComponent<LightTensionController>();
    });
    world.Step();
    // One entry for every child, the label included, though it has no light; the colouring has to
    // pass over that entry.
    EXPECT_EQ(indicator->luces.size(), 3u);
    // The voltage has not been set, so this also checks that it starts as present, shown in green.
    indicator->CheckVoltageLEDs();
    for (auto* light : lights)
        EXPECT_EQ(light->color, Color::Green());
    indicator->voltage = false;
    indicator->CheckVoltageLEDs();
    for (auto* light : lights)
        EXPECT_EQ(light->color, Color::Red());
    bare->CheckVoltageLEDs();  // no children: nothing to do
    EXPECT_TRUE(bare->luces.empty());
}

TEST(MarkerTest, StartValuesAndLogLines) {
    Door* door = nullptr;
    WallDoor* wallDoor = nullptr;
    LowTension* base = nullptr;
    MachineController* machine = nullptr;
    Key* key = nullptr;
    SceneObject* tool = nullptr;
    TestWorld world([&](engine::Scene& s) {
        // The door flags and the base's power are given the opposite of what the start must write,
        // so a start that wrote nothing would fail the checks below.
        door = &s.CreateObject("Puerta").AddComponent<Door>();
        door->estado = false;
        wallDoor = &s.CreateObject("PuertaPared").AddComponent<WallDoor>();
        wallDoor->estado = false;
        base = &s.CreateObject("Base").AddComponent<LowTension>();
        base->power = true;
        machine = &s.CreateObject("Maquina").AddComponent<MachineController>();
        machine->interactedWithPlayer = true;
        machine->hitByRaycast = true;
        key = &s.CreateObject("Llave2").AddComponent<Key>();
        tool = &s.CreateObject("Palanca");
        // Five units away from the socket, which stays at the origin, so the two boxes do not
        // touch until the tool is moved.
        tool->SetPosition({5, 0, 0});
        tool->AddComponent<engine::BoxVolume>(Vec3(0.2f)).isTrigger = true;
        tool->AddComponent<ItemController>();
        s.CreateObject("Zocalo").AddComponent<engine::BoxVolume>(Vec3(0.2f));
    });
    // Loaded: the machine is not interacted with, and keeps the hit flag the scene stored.
    EXPECT_FALSE(machine->interactedWithPlayer);
    world.Step();
    EXPECT_TRUE(door->estado);
    EXPECT_TRUE(wallDoor->estado);
    EXPECT_FALSE(base->power);
    EXPECT_TRUE(machine->hitByRaycast);
    // The hit flag is cleared only in a step with the interaction flag set: it outlived the step
    // above, where that flag was false, and must be gone after this one.
    machine->interactedWithPlayer = true;
    world.Step();
    EXPECT_FALSE(machine->hitByRaycast);

    // The line is logged within the call, with no step needed, and begins with the object's name.
    key->BaseInteract();
    EXPECT_TRUE(world.Log().Contains("Llave2 recogida"));
    // Now the tool's trigger overlaps the socket's box, and the next step reports the contact with
    // the name of the object touched.
    tool->SetPosition({0, 0, 0});
    world.Step();
    EXPECT_TRUE(world.Log().Contains("TOCANDO Zocalo"));
}

TEST(PlayerUITest, UpdateTextWritesThePrompt) {
    PlayerUI* ui = nullptr;
    engine::TextLabel* label = nullptr;
    TestWorld world([&](engine::Scene& s) {
        label = &s.CreateObject("Aviso").AddComponent<engine::TextLabel>();
        ui = &s.CreateObject("Interfaz").AddComponent<PlayerUI>();
        ui->promptText = *label;
    });
    // The label is written directly, so the text can be read without running a frame.
    ui->UpdateText("Pulsa E");
    EXPECT_EQ(label->text, "Pulsa E");
}

}  // namespace
}  // namespace maniobra
