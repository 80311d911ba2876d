/*
 * Builds a room from fixed side and back wall lines and a front line that the caller chooses.
 * AddRoom first derives the width, depth and middles, then sizes the floor, walls and ceiling from
 * them, so parts that meet at a line move together. The lights and the door's size do not follow
 * the front line. The floor and the entrance are handed back; the other parts simply stay in the
 * scene.
 */
#include "scenes/kit/Room.h"

#include <array>
#include <string>

#include "engine/math/Color.h"
#include "engine/render/Light.h"

namespace maniobra::kit {

namespace {

using engine::Color;
using engine::MeshShape;
using engine::SceneObject;
using engine::Vec3;

constexpr float kBackWallZ = -1.5f;
constexpr float kLeftWallX = -1.5f;
constexpr float kRightWallX = 10.5f;
constexpr float kWallHeight = 3.0f;
constexpr float kWallThickness = 0.1f;
constexpr float kEntranceX = 7.0f;  // hinge side of the entrance door
constexpr float kEntranceWidth = 1.0f;
constexpr float kEntranceHeight = 2.1f;
// The lamps are at 2.8; their fittings, centred 0.17 higher and 0.05 thick, end at 2.995, just
// under the ceiling at 3.
constexpr std::array<Vec3, 3> kCeilingLights{Vec3{1.8f, 2.8f, 1.0f}, Vec3{4.5f, 2.8f, 1.0f},
                                             Vec3{7.4f, 2.8f, 1.0f}};

}  // namespace

Room AddRoom(const SceneBuilder& b, const Palette& palette, const RoomOptions& options) {
    Room room;
    const float front = options.frontWallZ;
    const float width = kRightWallX - kLeftWallX;
    const float depth = front - kBackWallZ;
    const float midX = (kLeftWallX + kRightWallX) * 0.5f;
    const float midZ = (kBackWallZ + front) * 0.5f;
    // Centred at -0.05 and 0.1 thick, so its top lies at y 0; the extra 0.5 of depth carries it
    // 0.25 past the front and back wall lines.
    room.floor = &b.Block("Suelo", nullptr, {midX, -0.05f, midZ}, {width, 0.1f, depth + 0.5f}, palette.floor);

    const float y = kWallHeight * 0.5f;
    const auto wall = [&](const char* name, const Vec3& centre, const Vec3& size) {
        b.Block(name, nullptr, centre, size, palette.wall, "Pared");
    };
    wall("ParedFondo", {midX, y, kBackWallZ}, {width, kWallHeight, kWallThickness});
    wall("ParedIzquierda", {kLeftWallX, y, midZ}, {kWallThickness, kWallHeight, depth});
    wall("ParedDerecha", {kRightWallX, y, midZ}, {kWallThickness, kWallHeight, depth});
    // The front wall, around the entrance.
    const float leftPart = kEntranceX - kLeftWallX;
    // 8.5 left of the opening, 1 for the door and 2.5 here add up to the width of 12; a moved
    // entrance must leave both parts positive.
    const float rightPart = kRightWallX - kEntranceX - kEntranceWidth;
    wall("ParedFrontalIzquierda", {kLeftWallX + leftPart * 0.5f, y, front},
         {leftPart, kWallHeight, kWallThickness});
    wall("ParedFrontalDerecha", {kRightWallX - rightPart * 0.5f, y, front},
         {rightPart, kWallHeight, kWallThickness});
    const float lintel = kWallHeight - kEntranceHeight;
    wall("Dintel", {kEntranceX + kEntranceWidth * 0.5f, kEntranceHeight + lintel * 0.5f, front},
         {kEntranceWidth, lintel, kWallThickness});

    SceneObject& entrance = b.Part("PuertaEntrada", nullptr, {kEntranceX, 0.0f, front});
    const Vec3 doorSize{kEntranceWidth, kEntranceHeight, 0.05f};
    // The look and the solid share this offset from the hinge, so turning the object swings both
    // about the door's edge and not its middle.
    const Vec3 middle{kEntranceWidth * 0.5f, kEntranceHeight * 0.5f, 0.0f};
    b.Look(entrance, MeshShape::Box, doorSize, palette.door, middle);
    b.Solid(entrance, doorSize, middle);
    room.entrance = &entrance;

    // A directional light shines by its rotation alone, so this position does not affect the
    // lighting.
    SceneObject& sun = b.Part("LuzDireccional", nullptr, {midX, kWallHeight, 2.0f});
    sun.SetRotation(engine::LookRotation({0.3f, -1.0f, -0.5f}));
    sun.AddComponent<engine::Light>(engine::LightKind::Directional, Color::White(), 0.6f);
    for (std::size_t i = 0; i < kCeilingLights.size(); ++i) {
        SceneObject& lamp = b.Part("LuzTecho" + std::to_string(i + 1), nullptr, kCeilingLights[i]);
        lamp.AddComponent<engine::Light>(engine::LightKind::Point, Color{1.0f, 0.97f, 0.9f, 1}, 1.0f, 6.0f);
        // The fitting it hangs from.
        b.Look(lamp, MeshShape::Box, {1.2f, 0.05f, 0.25f}, palette.fixture, {0.0f, 0.17f, 0.0f});
    }
    // The ceiling is a look only: nothing reaches up to it, and rays go through it.
    SceneObject& ceiling = b.Part("Techo", nullptr, {midX, kWallHeight + 0.05f, midZ});
    b.Look(ceiling, MeshShape::Box, {width, 0.1f, depth}, palette.ceiling);
    return room;
}

}  // namespace maniobra::kit
