#include "engine/physics/PhysicsSystem.h"
#include "engine/window/SceneView.h"

#include <gtest/gtest.h>

#include <string>

#include "WindowFixture.h"
#include "engine/physics/BoxVolume.h"
#include "engine/physics/SphereVolume.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Outline.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

using testing_support::DrawnWorld;
using testing_support::kWindowHeight;
using testing_support::kWindowWidth;
using testing_support::Near;
using testing_support::TestWorld;

// Self-lit materials: the drawn colour is exactly the emission, whatever the lights.
MaterialRef Glow(const char* name, Color color) { return MakeMaterial(name, Color::Black(), color); }

Camera& AddCamera(Scene& s, const Vec3& position, const Quat& rotation) {
    SceneObject& eye = s.CreateObject("Camara");
    eye.SetPosition(position);
    eye.SetRotation(rotation);
    return eye.AddComponent<Camera>();
}

Color PixelUnderPointer(const Picture& picture, const Vec2& pointer) {
    return picture.At(static_cast<int>(pointer.x), picture.height - 1 - static_cast<int>(pointer.y));
}

TEST(SceneViewTest, PointerRayHitsWhatIsDrawnUnderThePointer) {
    // A turned, tilted camera and objects off every axis: a flipped axis or a mirrored projection puts
    // the drawing and the ray on different objects.
    Camera* camera = nullptr;
    DrawnWorld drawn([&](Scene& s) {
        camera = &AddCamera(s, {0.5f, 1.2f, -1.0f}, Euler(12.0f, 25.0f, 0.0f));
        SceneObject& box = s.CreateObject("Caja");
        box.SetPosition({3.0f, 0.6f, 4.0f});
        box.SetRotation(Euler(0.0f, 30.0f, 0.0f));
        box.AddComponent<Renderer>(MeshShape::Box, Vec3(1.0f, 0.8f, 0.6f), Glow("rojo", Color::Red()));
        box.AddComponent<BoxVolume>(Vec3(1.0f, 0.8f, 0.6f));
        SceneObject& ball = s.CreateObject("Bola");
        ball.SetPosition({-0.3f, 1.6f, 5.0f});
        ball.AddComponent<Renderer>(MeshShape::Sphere, Vec3(1.2f), Glow("verde", Color::Green()));
        ball.AddComponent<SphereVolume>(0.6f);
    });
    const Picture picture = drawn.Frame();
    ASSERT_EQ(picture.width, kWindowWidth);
    const Vec2 screen(kWindowWidth, kWindowHeight);
    int onBox = 0;
    int onBall = 0;
    int agree = 0;
    int samples = 0;
    for (int y = 4; y < kWindowHeight; y += 8) {
        for (int x = 4; x < kWindowWidth; x += 8) {
            const Vec2 pointer(x + 0.5f, y + 0.5f);
            const Ray ray = camera->ScreenPointToRay(pointer, screen);
            const auto hit = Physics(drawn.Engine()).Raycast(ray.origin, ray.direction);
            Color expected = PixelUnderPointer(picture, {0, 0});  // background
            if (hit && hit->object->Name() == "Caja") {
                expected = Color::Red();
                ++onBox;
            } else if (hit && hit->object->Name() == "Bola") {
                expected = Color::Green();
                ++onBall;
            }
            agree += Near(PixelUnderPointer(picture, pointer), expected) ? 1 : 0;
            ++samples;
        }
    }
    EXPECT_GT(onBox, 20);
    EXPECT_GT(onBall, 20);
    // Only samples on a silhouette's edge may disagree.
    EXPECT_GE(agree, samples - 12);
}

TEST(SceneViewTest, ObjectsRightOfAndAboveTheViewAppearThere) {
    DrawnWorld drawn([&](Scene& s) {
        AddCamera(s, Vec3(0.0f), Identity());
        SceneObject& right = s.CreateObject("Derecha");
        right.SetPosition({2.0f, 0.0f, 6.0f});
        right.AddComponent<Renderer>(MeshShape::Box, Vec3(0.5f), Glow("rojo", Color::Red()));
        SceneObject& up = s.CreateObject("Arriba");
        up.SetPosition({0.0f, 1.5f, 6.0f});
        up.AddComponent<Renderer>(MeshShape::Cylinder, Vec3(0.5f), Glow("verde", Color::Green()));
    });
    const Picture picture = drawn.Frame();
    const int cx = kWindowWidth / 2;
    const int cy = kWindowHeight / 2;
    // tan(30°) spans half the height: 2/6 right is at 0.333 / (0.577 * 16/9) of half the width.
    const int rightX = cx + static_cast<int>(cx * (2.0f / 6.0f) / (0.57735f * kWindowWidth / kWindowHeight));
    const int upY = cy - static_cast<int>(cy * (1.5f / 6.0f) / 0.57735f);
    EXPECT_TRUE(Near(picture.At(rightX, cy), Color::Red()));
    EXPECT_TRUE(Near(picture.At(cx, upY), Color::Green()));
    EXPECT_FALSE(Near(picture.At(cx - (rightX - cx), cy), Color::Red()));
    EXPECT_FALSE(Near(picture.At(cx, cy + (cy - upY)), Color::Green()));
}

// A white floor under the camera (centred at `floorAt`), and what reaches it from one light.
float FloorBrightness(const std::function<void(Scene&)>& addLight, const Vec3& floorAt = Vec3(0.0f)) {
    DrawnWorld drawn([&](Scene& s) {
        AddCamera(s, {0.0f, 2.0f, 0.0f}, Euler(90.0f, 0.0f, 0.0f));  // looking straight down
        SceneObject& floor = s.CreateObject("Suelo");
        floor.SetPosition(floorAt);
        floor.AddComponent<Renderer>(MeshShape::Plane, Vec3(20.0f, 1.0f, 20.0f),
                                     MakeMaterial("blanco", Color{0.5f, 0.5f, 0.5f, 1.0f}));
        addLight(s);
    });
    const Picture picture = drawn.Frame();
    return picture.At(kWindowWidth / 2, kWindowHeight / 2).r;
}

TEST(SceneViewTest, LightsBrightenWhatTheyFaceWithinTheirRange) {
    const float dark = FloorBrightness([](Scene&) {});
    const auto sun = [](const Vec3& direction) {
        return [direction](Scene& s) {
            SceneObject& o = s.CreateObject("Sol");
            o.SetRotation(LookRotation(direction, kForward));
            o.AddComponent<Light>(LightKind::Directional, Color::White(), 1.0f);
        };
    };
    const auto lamp = [](float range) {
        return [range](Scene& s) {
            SceneObject& o = s.CreateObject("Lampara");
            o.SetPosition({0.0f, 1.0f, 0.0f});
            o.AddComponent<Light>(LightKind::Point, Color::White(), 1.0f, range);
        };
    };
    EXPECT_GT(FloorBrightness(sun(-kUp)), dark + 0.2f);     // shining down onto the floor
    EXPECT_NEAR(FloorBrightness(sun(kUp)), dark, 0.02f);    // shining up: the floor is unlit
    EXPECT_GT(FloorBrightness(lamp(4.0f)), dark + 0.2f);    // a lamp 1 unit above
    EXPECT_NEAR(FloorBrightness(lamp(0.9f)), dark, 0.02f);  // out of its reach
    // The floor's far corner is under the lamp: the lamp reaches the floor, though not its centre.
    EXPECT_GT(FloorBrightness(lamp(4.0f), {9.0f, 0.0f, 9.0f}), dark + 0.2f);
}

TEST(SceneViewTest, EachOfManyLampsLightsItsOwnPatchOfOneFloor) {
    // More lamps over one floor than fit in a handful of slots, each reaching only the patch below it.
    constexpr int kLamps = 12;
    const auto lampX = [](int i) { return static_cast<float>(i) - 5.5f; };
    DrawnWorld drawn([&](Scene& s) {
        AddCamera(s, {0.0f, 6.0f, 0.0f}, Euler(90.0f, 0.0f, 0.0f));
        SceneObject& floor = s.CreateObject("Suelo");
        floor.AddComponent<Renderer>(MeshShape::Plane, Vec3(20.0f, 1.0f, 20.0f),
                                     MakeMaterial("blanco", Color{0.5f, 0.5f, 0.5f, 1.0f}));
        for (int i = 0; i < kLamps; ++i) {
            SceneObject& lamp = s.CreateObject("Lampara" + std::to_string(i));
            lamp.SetPosition({lampX(i), 0.3f, 0.0f});
            lamp.AddComponent<Light>(LightKind::Point, Color::White(), 2.0f, 0.5f);
        }
    });
    const Picture picture = drawn.Frame();
    // Looking straight down from 6 units: x to the right, as in ObjectsRightOfAndAboveTheViewAppearThere.
    const int cx = kWindowWidth / 2;
    const auto column = [&](float x) {
        return cx + static_cast<int>(cx * (x / 6.0f) / (0.57735f * kWindowWidth / kWindowHeight));
    };
    const float dark = picture.At(column(lampX(0) - 0.5f), kWindowHeight / 2).r;
    for (int i = 0; i < kLamps; ++i) {
        EXPECT_GT(picture.At(column(lampX(i)), kWindowHeight / 2).r, dark + 0.2f) << "lamp " << i;
        EXPECT_NEAR(picture.At(column(lampX(i) + 0.5f), kWindowHeight / 2).r, dark, 0.02f)
            << "past lamp " << i;
    }
}

TEST(SceneViewTest, InactiveAndDisabledRenderersAreNotDrawn) {
    Renderer* hidden = nullptr;
    SceneObject* box = nullptr;
    DrawnWorld drawn([&](Scene& s) {
        AddCamera(s, Vec3(0.0f), Identity());
        box = &s.CreateObject("Caja");
        box->SetPosition({0.0f, 0.0f, 4.0f});
        hidden = &box->AddComponent<Renderer>(MeshShape::Box, Vec3(1.0f), Glow("rojo", Color::Red()));
    });
    const auto centre = [&] { return drawn.Frame().At(kWindowWidth / 2, kWindowHeight / 2); };
    EXPECT_TRUE(Near(centre(), Color::Red()));
    hidden->SetEnabled(false);
    EXPECT_FALSE(Near(centre(), Color::Red()));
    hidden->SetEnabled(true);
    box->SetActive(false);
    EXPECT_FALSE(Near(centre(), Color::Red()));
}

// The faces of curved shapes turned away from the eye are left out: whatever the eye sees of one must still
// be drawn, mirrored by its scale, seen from within it, or cut open by the near plane. Seen from outside, a
// green box inside it stays hidden: drawing the faces turned away in place of those toward the eye shows it.
TEST(SceneViewTest, CurvedShapesShowWhereverTheEyeStands) {
    struct Case {
        const char* name;
        MeshShape shape;
        Vec3 position;
        Vec3 size;
        Vec3 scale;
        bool fromOutside;
    };
    const Case cases[] = {
        {"ahead", MeshShape::Sphere, {0.0f, 0.0f, 4.0f}, Vec3(1.0f), Vec3(1.0f), true},
        {"mirrored", MeshShape::Capsule, {0.0f, 0.0f, 4.0f}, {1.0f, 2.0f, 1.0f}, {-1.0f, 1.0f, 1.0f}, true},
        {"mirrored twice", MeshShape::Cylinder, {0.0f, 0.0f, 4.0f}, Vec3(1.0f), {-1.0f, -1.0f, 1.0f}, true},
        {"around the eye", MeshShape::Sphere, Vec3(0.0f), Vec3(4.0f), Vec3(1.0f), false},
        // Its nearest point 0.02 ahead, within the near plane (0.05): the eye sees into it.
        {"cut open", MeshShape::Sphere, {0.0f, 0.0f, 1.02f}, Vec3(2.0f), Vec3(1.0f), false},
        {"cut open cylinder", MeshShape::Cylinder, {0.0f, 0.0f, 0.52f}, Vec3(1.0f), Vec3(1.0f), false},
    };
    for (const Case& c : cases) {
        DrawnWorld drawn([&](Scene& s) {
            AddCamera(s, Vec3(0.0f), Identity());
            SceneObject& shape = s.CreateObject("Forma");
            shape.SetPosition(c.position);
            shape.SetLocalScale(c.scale);
            shape.AddComponent<Renderer>(c.shape, c.size, Glow("rojo", Color::Red()));
            if (c.fromOutside) {
                SceneObject& inside = s.CreateObject("Dentro");
                inside.SetPosition(c.position);
                inside.AddComponent<Renderer>(MeshShape::Box, Vec3(0.4f), Glow("verde", Color::Green()));
            }
        });
        const Picture picture = drawn.Frame();
        EXPECT_TRUE(Near(picture.At(kWindowWidth / 2, kWindowHeight / 2), Color::Red())) << c.name;
        EXPECT_TRUE(Near(picture.At(kWindowWidth / 2 + 4, kWindowHeight / 2 + 3), Color::Red())) << c.name;
    }
}

// Distance in pixels from the centre column to the first pixel of `color` going right along the middle
// row, starting at `from`; -1 if none.
int FirstRightOf(const Picture& p, int from, const Color& color) {
    for (int x = from; x < p.width; ++x) {
        if (Near(p.At(x, p.height / 2), color, 0.08f)) return x;
    }
    return -1;
}

TEST(SceneViewTest, OutlineIsARingOfItsWidthAroundTheSilhouette) {
    SceneObject* box = nullptr;
    DrawnWorld drawn([&](Scene& s) {
        AddCamera(s, Vec3(0.0f), Identity());
        box = &s.CreateObject("Caja");
        box->SetPosition({0.0f, 0.0f, 5.0f});
        box->AddComponent<Renderer>(MeshShape::Box, Vec3(1.0f), Glow("gris", Color{0.5f, 0.5f, 0.5f, 1.0f}));
        // A child's renderer belongs to the outlined object too.
        SceneObject& knob = s.CreateObject("Pomo", box);
        knob.SetLocalPosition({0.0f, 0.8f, 0.0f});
        knob.AddComponent<Renderer>(MeshShape::Sphere, Vec3(0.3f),
                                    Glow("gris", Color{0.5f, 0.5f, 0.5f, 1.0f}));
    });
    const Picture plain = drawn.Frame();
    // Added at run time, as a hover highlight does.
    auto& outline = box->AddComponent<Outline>();
    outline.color = Color::Magenta();
    outline.width = 7.0f;
    const Picture outlined = drawn.Frame();
    const int centre = kWindowWidth / 2;
    const int edge = FirstRightOf(plain, centre, plain.At(0, 0));  // first background pixel
    ASSERT_GT(edge, centre);
    EXPECT_EQ(FirstRightOf(plain, 0, Color::Magenta()), -1);
    // Magenta starts right at the silhouette and ends 7 pixels out; the object itself keeps its colour.
    EXPECT_NEAR(FirstRightOf(outlined, centre, Color::Magenta()), edge, 1);
    EXPECT_TRUE(Near(outlined.At(edge + 5, kWindowHeight / 2), Color::Magenta(), 0.08f));
    EXPECT_TRUE(Near(outlined.At(edge + 10, kWindowHeight / 2), plain.At(0, 0)));
    EXPECT_TRUE(Near(outlined.At(centre, kWindowHeight / 2), Color{0.5f, 0.5f, 0.5f, 1.0f}));
    // The child's sphere above the box is ringed as well.
    int ringAboveKnob = 0;
    for (int y = 0; y < kWindowHeight / 2; ++y)
        ringAboveKnob += Near(outlined.At(centre, y), Color::Magenta(), 0.08f);
    EXPECT_GE(ringAboveKnob, 6);
    // A wider outline reaches farther; a disabled one is not drawn.
    outline.width = 14.0f;
    EXPECT_TRUE(Near(drawn.Frame().At(edge + 12, kWindowHeight / 2), Color::Magenta(), 0.08f));
    outline.SetEnabled(false);
    EXPECT_EQ(FirstRightOf(drawn.Frame(), 0, Color::Magenta()), -1);
}

}  // namespace
}  // namespace engine
