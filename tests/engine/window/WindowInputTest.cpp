/*
 * Feeds window events into a running engine loop and checks what components then read from its
 * Input. The fixture builds a drawn world with one InputProbe in it; a test pushes SDL events,
 * runs a frame, and compares the probe's copy of the input with the expected values. Pushed events
 * wait in the SDL queue until the next frame, so a check made before that frame would see the old
 * state. The last test follows mouse motion one step further, through CameraMovement to the
 * resulting turn in degrees.
 */
#include "engine/window/WindowInput.h"

#include <gtest/gtest.h>

#include "WindowFixture.h"
#include "engine/render/Camera.h"
#include "src/maneuver_desktop/CameraMovement.h"

namespace engine {
namespace {

using testing_support::DrawnWorld;
using testing_support::kWindowHeight;
using testing_support::kWindowWidth;
using testing_support::PushButton;
using testing_support::PushKey;
using testing_support::PushMotion;
using testing_support::TestWorld;

// Records what the engine's input held during each frame, as a component would read it.
class InputProbe : public Component {
public:
    // Copies the values while the frame runs, since presses, releases and mouse axes last one
    // frame and the tests compare them after Frame() has returned.
    void OnFrame() override {
        const Input& in = GetEngine().GetInput();
        eDown = in.KeyDown(Key::E);
        escapeDown = in.KeyDown(Key::Escape);
        horizontal = in.Axis("Horizontal");
        vertical = in.Axis("Vertical");
        mouseX = in.Axis("Mouse X");
        mouseY = in.Axis("Mouse Y");
        pointer = in.MousePosition();
        leftDown = in.MouseButtonDown(MouseButton::Left);
        leftHeld = in.MouseButtonHeld(MouseButton::Left);
        leftUp = in.MouseButtonUp(MouseButton::Left);
        rightHeld = in.MouseButtonHeld(MouseButton::Right);
        screen = in.ScreenSize();
    }
    bool eDown = false;
    bool escapeDown = false;
    bool leftDown = false, leftHeld = false, leftUp = false, rightHeld = false;
    float horizontal = 0, vertical = 0, mouseX = 0, mouseY = 0;
    Vec2 pointer{0.0f}, screen{0.0f};
};

class WindowInputTest : public ::testing::Test {
protected:
    WindowInputTest()
        : drawn([this](Scene& s) { probe = &s.CreateObject("Sonda").AddComponent<InputProbe>(); }) {
        // One frame before the test body, so that the probe already holds the screen size and the
        // resting pointer when a test reads them first.
        drawn.Frame();
    }
    // Must stay declared before drawn: members are initialised in declaration order, and the scene
    // callback handed to drawn sets this pointer. The other way round, the nullptr initialiser
    // would run last and undo a callback made while drawn is built.
    InputProbe* probe = nullptr;
    DrawnWorld drawn;
};

TEST_F(WindowInputTest, KeyPressesLastOneFrameAndRepeatsAreNotPresses) {
    PushKey(SDL_SCANCODE_E, true);
    drawn.Frame();
    EXPECT_TRUE(probe->eDown);
    drawn.Frame();
    EXPECT_FALSE(probe->eDown);  // still held, no new press
    // SDL sends further key-down events with repeat set while a key is kept pressed; such an event
    // must not count as a second press.
    SDL_Event repeat{};
    repeat.type = SDL_KEYDOWN;
    repeat.key.repeat = 1;
    repeat.key.keysym.scancode = SDL_SCANCODE_E;
    SDL_PushEvent(&repeat);
    drawn.Frame();
    EXPECT_FALSE(probe->eDown);
    // The release of one key and the press of another arrive in the same frame, and both must take
    // effect.
    PushKey(SDL_SCANCODE_E, false);
    PushKey(SDL_SCANCODE_ESCAPE, true);
    drawn.Frame();
    EXPECT_TRUE(probe->escapeDown);
    EXPECT_FALSE(drawn.Engine().GetInput().KeyHeld(Key::E));
}

TEST_F(WindowInputTest, MovementKeysMakeTheRawAxes) {
    struct Case {
        std::vector<SDL_Scancode> held;
        float horizontal;
        float vertical;
    };
    const std::vector<Case> cases = {
        {{}, 0, 0},
        {{SDL_SCANCODE_W}, 0, 1},
        {{SDL_SCANCODE_S}, 0, -1},
        {{SDL_SCANCODE_A}, -1, 0},
        {{SDL_SCANCODE_D}, 1, 0},
        {{SDL_SCANCODE_UP, SDL_SCANCODE_RIGHT}, 1, 1},
        {{SDL_SCANCODE_DOWN, SDL_SCANCODE_LEFT}, -1, -1},
        {{SDL_SCANCODE_A, SDL_SCANCODE_D}, 0, 0},   // opposite keys cancel
        {{SDL_SCANCODE_W, SDL_SCANCODE_UP}, 0, 1},  // two keys of one direction are not faster
    };
    // The cases share one world, so the keys go up again and a further frame runs before the next
    // case; otherwise W left over from one case would cancel S in the next.
    for (const Case& c : cases) {
        for (SDL_Scancode key : c.held)
            PushKey(key, true);
        drawn.Frame();
        EXPECT_FLOAT_EQ(probe->horizontal, c.horizontal) << c.held.size();
        EXPECT_FLOAT_EQ(probe->vertical, c.vertical) << c.held.size();
        for (SDL_Scancode key : c.held)
            PushKey(key, false);
        drawn.Frame();
    }
}

TEST_F(WindowInputTest, MouseMotionMakesTheMouseAxesForOneFrame) {
    // Right and up are positive; the window reports y downwards.
    PushMotion(30, 0);
    // Two motions in one frame add up: 30 + 10 = 40 across, and 0 - 20 = -20 down, which reads as
    // 20 up.
    PushMotion(10, -20);
    drawn.Frame();
    // The axis times the frame time is the motion's share.
    EXPECT_FLOAT_EQ(probe->mouseX * TestWorld::kStep, 40 * WindowInput::kMouseAxisPerPixel);
    EXPECT_FLOAT_EQ(probe->mouseY * TestWorld::kStep, 20 * WindowInput::kMouseAxisPerPixel);
    // A frame without motion must bring both axes back to zero, or a view driven by them would
    // keep turning.
    drawn.Frame();
    EXPECT_FLOAT_EQ(probe->mouseX, 0.0f);
    EXPECT_FLOAT_EQ(probe->mouseY, 0.0f);
}

TEST_F(WindowInputTest, PointerFollowsTheMotionFromTheCentreAndStopsAtTheEdges) {
    EXPECT_EQ(probe->screen, Vec2(kWindowWidth, kWindowHeight));
    // Counted from the bottom-left, at the centre of the pixel under it.
    EXPECT_EQ(probe->pointer, Vec2(kWindowWidth / 2 + 0.5f, kWindowHeight / 2 - 0.5f));
    // In the 640 by 360 window the centre is pixel (320, 180). Moving by (-300, 100) leads to
    // pixel (20, 280), read as x = 20.5 and y = 360 - 280 - 0.5 = 79.5.
    PushMotion(-300, 100);
    drawn.Frame();
    EXPECT_EQ(probe->pointer, Vec2(kWindowWidth / 2 - 300 + 0.5f, kWindowHeight / 2 - 100 - 0.5f));
    // Far past the left edge: the pointer stops there, the motion still counts in full.
    PushMotion(-5000, 0);
    drawn.Frame();
    EXPECT_FLOAT_EQ(probe->pointer.x, 0.5f);
    EXPECT_FLOAT_EQ(probe->mouseX * TestWorld::kStep, -5000 * WindowInput::kMouseAxisPerPixel);
    // The overshoot to the left is dropped: moving 5000 back from pixel 0 runs into the right
    // edge, whereas a remembered -4980 would have ended at pixel 20.
    PushMotion(5000, 5000);
    drawn.Frame();
    EXPECT_EQ(probe->pointer, Vec2(kWindowWidth - 0.5f, 0.5f));
}

TEST_F(WindowInputTest, AResizedWindowKeepsThePointerOverTheSamePartOfTheView) {
    PushMotion(-160, -90);  // a quarter of the way in from the top-left corner
    drawn.Frame();
    SDL_Window* window = testing_support::SharedWindow().Handle();
    // Doubling the size keeps the fraction, not the pixel: (160, 90) of 640 by 360 becomes (320,
    // 180) of 1280 by 720.
    SDL_SetWindowSize(window, 2 * kWindowWidth, 2 * kWindowHeight);
    drawn.Frame();
    EXPECT_EQ(drawn.loop.Input().PointerFromTopLeft(), Vec2(kWindowWidth / 2, kWindowHeight / 2));
    EXPECT_EQ(probe->screen, Vec2(2 * kWindowWidth, 2 * kWindowHeight));
    // Shrinking must scale the pointer down again. It also restores the size that other tests on
    // the shared window count on.
    SDL_SetWindowSize(window, kWindowWidth, kWindowHeight);
    drawn.Frame();
    EXPECT_EQ(drawn.loop.Input().PointerFromTopLeft(), Vec2(kWindowWidth / 4, kWindowHeight / 4));
}

TEST_F(WindowInputTest, LockedPointerStaysAtTheCentre) {
    PushMotion(-100, -50);
    drawn.Frame();
    drawn.Engine().GetInput().SetCursorLocked(true);
    // The lock is requested through the engine's input and shows in the loop and in the pointer
    // after this frame.
    drawn.Frame();
    EXPECT_TRUE(drawn.loop.Input().Locked());
    const Vec2 centre(kWindowWidth / 2 + 0.5f, kWindowHeight / 2 - 0.5f);
    EXPECT_EQ(probe->pointer, centre);
    PushMotion(40, 40);
    drawn.Frame();
    EXPECT_EQ(probe->pointer, centre);
    EXPECT_NE(probe->mouseX, 0.0f);  // looking around goes on under the lock
    // Unlocked, the pointer moves on from the centre.
    drawn.Engine().GetInput().SetCursorLocked(false);
    // A frame between unlocking and moving lets the loop take up the unlock first, so that the
    // motion after it counts from the centre.
    drawn.Frame();
    PushMotion(10, 0);
    drawn.Frame();
    EXPECT_FALSE(drawn.loop.Input().Locked());
    EXPECT_EQ(probe->pointer, centre + Vec2(10.0f, 0.0f));
}

TEST_F(WindowInputTest, MouseButtonsArePressedHeldAndReleased) {
    PushButton(SDL_BUTTON_LEFT, true);
    drawn.Frame();
    EXPECT_TRUE(probe->leftDown && probe->leftHeld && !probe->leftUp);
    drawn.Frame();
    EXPECT_TRUE(!probe->leftDown && probe->leftHeld && !probe->leftUp);
    PushButton(SDL_BUTTON_LEFT, false);
    PushButton(SDL_BUTTON_RIGHT, true);
    drawn.Frame();
    EXPECT_TRUE(!probe->leftDown && !probe->leftHeld && probe->leftUp);
    EXPECT_TRUE(probe->rightHeld);
    PushButton(SDL_BUTTON_RIGHT, false);
    // A click within one frame: down and up in that frame.
    PushButton(SDL_BUTTON_LEFT, true);
    PushButton(SDL_BUTTON_LEFT, false);
    // Down and up are remembered for the frame while held is the state at its end, so a quick
    // click reads as down and up without being held.
    drawn.Frame();
    EXPECT_TRUE(probe->leftDown && !probe->leftHeld && probe->leftUp);
    EXPECT_FALSE(probe->rightHeld);
}

TEST_F(WindowInputTest, LosingFocusReleasesHeldKeysAndButtons) {
    PushKey(SDL_SCANCODE_W, true);
    PushButton(SDL_BUTTON_LEFT, true);
    drawn.Frame();
    EXPECT_FLOAT_EQ(probe->vertical, 1.0f);
    EXPECT_TRUE(probe->leftHeld);
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // No key-up or button-up event follows; the focus event alone has to clear the state. The
    // button must also report a release, so that a component waiting for MouseButtonUp is told.
    SDL_PushEvent(&focus);
    drawn.Frame();
    EXPECT_FLOAT_EQ(probe->vertical, 0.0f);
    EXPECT_FALSE(probe->leftHeld);
    EXPECT_TRUE(probe->leftUp);
}

TEST(WindowMouseLookTest, TurnPerPixelIsTheSameAtAnyRefreshRateAndWindowSize) {
    maniobra::CameraMovement* look = nullptr;
    SceneObject* body = nullptr;
    DrawnWorld drawn([&](Scene& s) {
        body = &s.CreateObject("Cuerpo");
        SceneObject& eye = s.CreateObject("Ojo", body);
        eye.AddComponent<Camera>();
        look = &eye.AddComponent<maniobra::CameraMovement>();
        // Horizontal motion turns the body and vertical motion changes camRotation, so the test
        // reads yaw from the one and pitch from the other.
        look->camTransform = *body;
        look->sensitivity = 100.0f;  // the desktop scene's
    });
    SDL_Window* window = testing_support::SharedWindow().Handle();
    struct Case {
        int width, height;
        float step;
    };
    const Case cases[] = {{1280, 720, 1.0f / 60.0f},
                          {1280, 720, 1.0f / 144.0f},
                          {1920, 1080, 1.0f / 60.0f},
                          {1920, 1080, 1.0f / 144.0f},
                          {1024, 576, 1.0f / 30.0f}};
    for (const Case& c : cases) {
        SDL_SetWindowSize(window, c.width, c.height);
        // Lets the new size arrive before the starting yaw and pitch are read.
        drawn.Frame(c.step);
        // Yaw is the angle of the forward vector in the xz plane. The body carries on from case to
        // case, 15 degrees at a time, so five cases reach 75 degrees and stay clear of the jump of
        // atan2 at 180.
        const float yaw = glm::degrees(std::atan2(body->Forward().x, body->Forward().z));
        const float pitch = look->camRotation;
        // 150 pixels right make 15 degrees of yaw, and 50 pixels up make -5 of camRotation, so
        // looking up is negative. The frame time has to cancel out: 1/30 s and 1/144 s must give
        // the same turn.
        PushMotion(150, -50);  // right and up
        drawn.Frame(c.step);
        const float turned = glm::degrees(std::atan2(body->Forward().x, body->Forward().z)) - yaw;
        // 0.1 degree per pixel: a full turn is 3600 pixels.
        EXPECT_NEAR(turned, 15.0f, 0.01f) << c.width << ' ' << c.step;
        EXPECT_NEAR(look->camRotation - pitch, -5.0f, 0.01f) << c.width << ' ' << c.step;
        EXPECT_EQ(drawn.Engine().GetInput().ScreenSize(), Vec2(c.width, c.height));
    }
    SDL_SetWindowSize(window, kWindowWidth, kWindowHeight);
    drawn.Frame();
}

}  // namespace
}  // namespace engine
