#include "scenes/kit/Station.h"

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavSurface.h"
#include "engine/physics/BoxVolume.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "src/train/spehre.h"

namespace maniobra::kit {

namespace {

using engine::Color;
using engine::MaterialRef;
using engine::MeshShape;
using engine::Scene;
using engine::SceneObject;
using engine::Vec3;

// The station, along the track (the x axis): the platform (z 1.5 to 10) and the concourse behind it
// (z 10 to 24), both 0.3 over the street (z 24 to 40), reached from it by a kerb low enough to step on.
constexpr float kPlatformTop = 0.3f;

// A walkable slab, its top at `top`: drawn, solid and on the navigation mesh.
SceneObject& Slab(const SceneBuilder& b, std::string name, const Vec3& min, const Vec3& max,
                  MaterialRef look) {
    const Vec3 size = max - min;
    SceneObject& slab = b.Part(std::move(name), nullptr, (min + max) * 0.5f);
    b.Look(slab, MeshShape::Box, size, std::move(look));
    b.Solid(slab, size);
    slab.AddComponent<engine::NavSurface>(true, size);
    return slab;
}

// Something that stands on a floor: drawn, solid and kept off the navigation mesh.
SceneObject& Obstacle(const SceneBuilder& b, std::string name, const Vec3& footCentre, const Vec3& size,
                      MaterialRef look, MeshShape shape = MeshShape::Box) {
    SceneObject& thing = b.Part(std::move(name), nullptr, footCentre + Vec3(0.0f, size.y * 0.5f, 0.0f));
    b.Look(thing, shape, size, std::move(look));
    b.Solid(thing, size);
    thing.AddComponent<engine::NavSurface>(false, size);
    return thing;
}

// The track's loop, ~1 km: out of the station, a fast descent into a cutting, a slow climb out of it, and
// the approach back, slowing down before the final waypoint short of the station. The first waypoint is
// the station; the final one is the last child, so the next ride starts from the first again.
struct Waypoint {
    std::string name;
    Vec3 at;
    std::string tag;
};
struct Corner {
    const char* name;
    Vec3 at;
    const char* tag;
    // > 0: the corner is rounded over this many scene units on either side (see Route).
    float round;
};
constexpr Corner kCorners[] = {
    {"Estacion", {0.0f, 0.0f, 0.0f}, "", 0.0f},
    {"SalidaEstacion", {80.0f, 0.0f, 0.0f}, "", 0.0f},
    {"InicioBajada", {140.0f, 0.0f, -30.0f}, "waypointBajada", 20.0f},
    {"FondoTrinchera", {170.0f, -12.0f, -100.0f}, "waypointSubida", 40.0f},
    {"FinSubida", {120.0f, 0.0f, -170.0f}, "", 0.0f},
    {"Curva", {-20.0f, 0.0f, -180.0f}, "", 0.0f},
    {"Aproximacion", {-110.0f, 0.0f, -120.0f}, "waypointPrePreFinal", 0.0f},
    {"EntradaEstacion", {-120.0f, 0.0f, -40.0f}, "waypointPreFinal", 0.0f},
    {"Final", {-60.0f, 0.0f, 0.0f}, "waypointFinal", 0.0f},
};

// The waypoints. The carriage, 14 long, rides straight between them and turns toward the next one a
// little at a time; at the top and the bottom of the descent a sharp change of slope would put the track
// through its floor (its ends reach over the next leg, below or above it). Those corners are rounded:
// points on a curve from `round` before the corner to `round` after it, in the corner's name (the middle
// one) and numbered around it; those before the middle keep the speed of the leg that came in, those from
// the middle on carry the corner's tag.
std::vector<Waypoint> Route() {
    constexpr int kSteps = 8;
    std::vector<Waypoint> route;
    const std::size_t n = std::size(kCorners);
    for (std::size_t i = 0; i < n; ++i) {
        const Corner& c = kCorners[i];
        if (c.round <= 0.0f) {
            route.push_back({c.name, c.at, c.tag});
            continue;
        }
        const Vec3 from = c.at + glm::normalize(kCorners[i - 1].at - c.at) * c.round;
        const Vec3 to = c.at + glm::normalize(kCorners[i + 1].at - c.at) * c.round;
        const std::string before = route.empty() ? "" : route.back().tag;
        for (int k = 0; k <= kSteps; ++k) {
            const float t = static_cast<float>(k) / kSteps;
            const Vec3 at = (1 - t) * (1 - t) * from + 2 * (1 - t) * t * c.at + t * t * to;
            const int offset = k - kSteps / 2;
            const std::string name =
                offset == 0 ? c.name : std::string(c.name) + (offset < 0 ? "Antes" : "Despues") +
                                           std::to_string(offset < 0 ? -offset : offset);
            route.push_back({name, at, offset < 0 ? before : c.tag});
        }
    }
    return route;
}

void AddTrack(const SceneBuilder& b, const Palette& palette, const std::vector<Waypoint>& route) {
    const std::size_t n = route.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vec3 from = route[i].at, to = route[(i + 1) % n].at;
        const Vec3 along = to - from;
        const float length = glm::length(along);
        SceneObject& bed = b.Part("Via" + std::to_string(i + 1), nullptr, (from + to) * 0.5f);
        bed.LookAt(to);
        b.Look(bed, MeshShape::Box, {3.2f, 0.2f, length + 3.0f}, palette.ballast,
                           {0.0f, -0.1f, 0.0f});
        for (float side : {-0.72f, 0.72f})
            b.Look(bed, MeshShape::Box, {0.1f, 0.15f, length + 3.0f}, palette.rail,
                               {side, 0.07f, 0.0f});
        for (float z = -length * 0.5f; z < length * 0.5f; z += 2.5f)
            b.Look(bed, MeshShape::Box, {2.4f, 0.08f, 0.3f}, palette.sleeper, {0.0f, 0.01f, z});
    }
}

// The train: one carriage on the track, facing along +z, 3 wide and 14 long. Its floor is at the
// platform's height, its wheels under the floor on the rails. The body is a shell with window openings:
// floor, roof, end walls, and each side wall as bands below and above the windows with piers between
// them, lined inside; the panes are see-through, so the ride is seen from inside.
void AddTrain(const SceneBuilder& b, const Palette& palette, Station& station) {
    constexpr float kFloorTop = 0.6f;
    constexpr float kSillY = 1.85f;  // the windows from here
    constexpr float kHeadY = 2.75f;  // to here
    constexpr float kCeilingY = 3.15f;
    constexpr float kHalfLength = 7.0f;
    constexpr float kWallX = 1.46f;  // the side walls' middle, 0.08 thick
    constexpr float kLiningX = 1.41f;
    constexpr float kWindowLength = 1.8f;
    constexpr float kWindows[] = {-5.0f, -2.5f, 2.5f, 5.0f};
    SceneObject& train = b.Part("Tren", nullptr, kCorners[0].at);
    const auto piece = [&](const Vec3& size, const Vec3& at, const MaterialRef& look) {
        b.Look(train, MeshShape::Box, size, look, at);
    };
    piece({3.0f, 0.15f, 2.0f * kHalfLength}, {0.0f, kFloorTop - 0.075f, 0.0f}, palette.carriageFloor);
    piece({3.1f, 0.3f, 14.2f}, {0.0f, kCeilingY + 0.15f, 0.0f}, palette.carriageRoof);
    piece({2.8f, 0.02f, 13.8f}, {0.0f, kCeilingY - 0.01f, 0.0f}, palette.carriageCeiling);
    const float wallHeight = kCeilingY - kFloorTop;
    const float wallMid = (kCeilingY + kFloorTop) * 0.5f;
    for (float z : {-1.0f, 1.0f}) {
        piece({3.0f, wallHeight, 0.1f}, {0.0f, wallMid, z * (kHalfLength - 0.05f)}, palette.carriage);
        piece({2.8f, wallHeight, 0.02f}, {0.0f, wallMid, z * (kHalfLength - 0.11f)}, palette.carriageInside);
    }
    // The piers between the window openings, along z.
    std::vector<std::pair<float, float>> piers;
    float from = -kHalfLength;
    for (float w : kWindows) {
        piers.emplace_back(from, w - kWindowLength * 0.5f);
        from = w + kWindowLength * 0.5f;
    }
    piers.emplace_back(from, kHalfLength);
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * kWallX, lining = side * kLiningX;
        const float below = kSillY - kFloorTop, above = kCeilingY - kHeadY, opening = kHeadY - kSillY;
        piece({0.08f, below, 2.0f * kHalfLength}, {x, kFloorTop + below * 0.5f, 0.0f}, palette.carriage);
        piece({0.08f, above, 2.0f * kHalfLength}, {x, kHeadY + above * 0.5f, 0.0f}, palette.carriage);
        piece({0.02f, below, 13.8f}, {lining, kFloorTop + below * 0.5f, 0.0f}, palette.carriageInside);
        piece({0.02f, above, 13.8f}, {lining, kHeadY + above * 0.5f, 0.0f}, palette.carriageInside);
        for (const auto& [z0, z1] : piers) {
            piece({0.08f, opening, z1 - z0}, {x, kSillY + opening * 0.5f, (z0 + z1) * 0.5f}, palette.carriage);
            piece({0.02f, opening, z1 - z0}, {lining, kSillY + opening * 0.5f, (z0 + z1) * 0.5f},
                  palette.carriageInside);
        }
        for (float z : kWindows)
            piece({0.02f, opening, kWindowLength}, {x, kSillY + opening * 0.5f, z}, palette.carriageWindow);
        // The door, level with the stop, over the wall.
        piece({0.05f, 2.2f, 1.4f}, {side * 1.52f, 1.7f, 0.0f}, palette.carriageDoor);
    }
    // The wheels on the rails, their axles across the track, their tops under the floor.
    constexpr float kWheelDiameter = 0.44f;
    constexpr float kRailTop = 0.145f;
    int wheel = 0;
    for (float z : {-5.5f, -3.5f, 3.5f, 5.5f}) {
        for (float x : {-0.72f, 0.72f}) {
            SceneObject& w = b.Part("Rueda" + std::to_string(++wheel), &train,
                                    {x, kRailTop + kWheelDiameter * 0.5f, z});
            w.SetLocalRotation(engine::Euler(0.0f, 0.0f, 90.0f));
            b.Look(w, MeshShape::Cylinder, {kWheelDiameter, 0.1f, kWheelDiameter}, palette.wheel);
        }
    }
    // The lamp under the ceiling.
    SceneObject& lamp = b.Part("LuzVagon", &train, {0.0f, kCeilingY - 0.3f, 0.0f});
    lamp.AddComponent<engine::Light>(engine::LightKind::Point, Color{1.0f, 0.96f, 0.88f, 1.0f}, 0.7f, 9.0f);
    station.train = &train;
    // What stops the trainee walking into the carriage while it stands; taken away while riding.
    SceneObject& collider = b.Part("ColliderTren", &train, {0.0f, 1.9f, 0.0f});
    b.Solid(collider, Vec3(3.0f, 2.6f, 14.0f));
    station.trainCollider = &collider;
    station.seat = &b.Part("Asiento", &train, kStationSeat);
}

}  // namespace

Station AddStation(const SceneBuilder& b, const Palette& palette) {
    Station station;

    SceneObject& sun = b.Part("Sol", nullptr, {0.0f, 50.0f, 0.0f});
    sun.SetRotation(engine::Euler(50.0f, 150.0f, 0.0f));
    sun.AddComponent<engine::Light>(engine::LightKind::Directional, Color::White(), 0.8f);

    // The ground: the street in front of the station and the land around the line.
    Slab(b, "Calle", {-40.0f, -0.2f, 24.0f}, {40.0f, 0.0f, 40.0f}, palette.street);
    // The land: a plateau level with the street, and east of it a valley that the line dips into.
    SceneObject& plateau = b.Part("Meseta", nullptr, {-70.0f, -0.4f, -80.0f});
    b.Look(plateau, MeshShape::Box, {360.0f, 0.2f, 300.0f}, palette.field);
    SceneObject& valley = b.Part("Valle", nullptr, {185.0f, -12.4f, -80.0f});
    b.Look(valley, MeshShape::Box, {150.0f, 0.2f, 300.0f}, palette.field);
    Slab(b, "Anden", {-30.0f, -0.2f, 1.8f}, {30.0f, kPlatformTop, 10.0f}, palette.paving);
    SceneObject& edge = b.Part("BordeAnden", nullptr, {0.0f, kPlatformTop + 0.005f, 2.1f});
    b.Look(edge, MeshShape::Box, {60.0f, 0.01f, 0.4f}, palette.platformEdge);
    Slab(b, "Vestibulo", {-30.0f, -0.2f, 10.0f}, {30.0f, kPlatformTop, 24.0f}, palette.concourse);

    // The platform's canopy on its columns, benches, the ticket office and the station's front wall with
    // three doorways to the street.
    SceneObject& canopy = b.Part("Marquesina", nullptr, {0.0f, 4.2f, 6.0f});
    b.Look(canopy, MeshShape::Box, {50.0f, 0.2f, 7.0f}, palette.canopy);
    for (int i = 0; i < 6; ++i) {
        const float x = -20.0f + 8.0f * static_cast<float>(i);
        Obstacle(b, "Columna" + std::to_string(i + 1), {x, kPlatformTop, 8.0f}, {0.4f, 3.9f, 0.4f},
                 palette.column, MeshShape::Cylinder);
    }
    for (float x : {-16.0f, -8.0f, 8.0f, 16.0f})
        Obstacle(b, "Banco" + std::to_string(static_cast<int>(x)), {x, kPlatformTop, 5.0f},
                 {2.0f, 0.5f, 0.6f}, palette.seat);
    Obstacle(b, "Taquilla", {-12.0f, kPlatformTop, 16.0f}, {6.0f, 3.0f, 3.0f}, palette.kiosk);
    Obstacle(b, "Kiosco", {12.0f, kPlatformTop, 18.0f}, {3.0f, 2.5f, 3.0f}, palette.kiosk);
    const float wallZ = 23.5f;
    const std::pair<float, float> wallSpans[] = {
        {-30.0f, -17.0f}, {-13.0f, -2.0f}, {2.0f, 13.0f}, {17.0f, 30.0f}};
    for (std::size_t i = 0; i < std::size(wallSpans); ++i) {
        const auto [from, to] = wallSpans[i];
        Obstacle(b, "Fachada" + std::to_string(i + 1), {(from + to) * 0.5f, kPlatformTop, wallZ},
                 {to - from, 4.0f, 0.5f}, palette.facade);
    }

    // The stop: a sign and, in front of the carriage's door, the trigger the trainee walks into.
    SceneObject& stop = b.Part("Parada", nullptr, {0.0f, kPlatformTop + 1.2f, 3.0f}, "Parada");
    b.BoxTrigger(stop, Vec3(3.0f, 2.4f, 1.6f));
    b.Look(stop, MeshShape::Box, {3.0f, 0.01f, 1.6f}, palette.stop, {0.0f, -1.19f, 0.0f});
    station.stop = &stop;
    SceneObject& sign = b.Part("SenalParada", nullptr, {2.0f, kPlatformTop, 3.6f});
    b.Look(sign, MeshShape::Cylinder, {0.1f, 2.4f, 0.1f}, palette.post, {0.0f, 1.2f, 0.0f});
    b.Look(sign, MeshShape::Box, {0.8f, 0.5f, 0.05f}, palette.stop, {0.0f, 2.4f, 0.0f});
    station.platformPoint = &b.Part("PuntoAnden", nullptr, kStationPlatformPoint);
    // A marker post on the platform.
    SceneObject& marker = b.Part("Esfera", nullptr, {-2.5f, kPlatformTop, 9.0f});
    b.Look(marker, MeshShape::Sphere, Vec3(0.5f), palette.marker, {0.0f, 0.25f, 0.0f});
    marker.AddComponent<spehre>();

    const std::vector<Waypoint> waypoints = Route();
    AddTrack(b, palette, waypoints);
    SceneObject& route = b.Part("Ruta", nullptr, Vec3(0.0f));
    for (const Waypoint& w : waypoints)
        b.Part(w.name, &route, w.at, w.tag);
    station.route = &route;
    AddTrain(b, palette, station);

    // The goal groups: 1 the platform, 2 the concourse, 3 the street, 4 platform and concourse (one point
    // under another), 5 the street and the station's doorways.
    const std::vector<std::vector<Vec3>> goals = {
        {{-24.0f, kPlatformTop, 4.0f},
         {-4.0f, kPlatformTop, 6.5f},
         {12.0f, kPlatformTop, 4.0f},
         {24.0f, kPlatformTop, 7.0f}},
        {{-22.0f, kPlatformTop, 14.0f},
         {-4.0f, kPlatformTop, 20.0f},
         {6.0f, kPlatformTop, 13.0f},
         {22.0f, kPlatformTop, 20.0f}},
        {{-30.0f, 0.0f, 30.0f}, {-8.0f, 0.0f, 36.0f}, {10.0f, 0.0f, 29.0f}, {30.0f, 0.0f, 35.0f}},
        {{-18.0f, kPlatformTop, 9.0f}, {0.0f, kPlatformTop, 12.0f}, {18.0f, kPlatformTop, 9.0f}},
        {{-15.0f, kPlatformTop, 22.0f},
         {0.0f, 0.0f, 27.0f},
         {15.0f, kPlatformTop, 22.0f},
         {0.0f, 0.0f, 38.0f}},
    };
    for (std::size_t g = 0; g < goals.size(); ++g) {
        const std::string tag = "goals" + std::to_string(g + 1);
        SceneObject& group = b.Part("Objetivos" + std::to_string(g + 1), nullptr, goals[g][0], tag);
        SceneObject* previous = nullptr;
        for (std::size_t i = 0; i < goals[g].size(); ++i) {
            // In group 4 the last point hangs under the one before it.
            SceneObject* parent = (g == 3 && i + 1 == goals[g].size()) ? previous : &group;
            SceneObject& point = b.GetScene().CreateObject(
                "Objetivo" + std::to_string(g + 1) + "_" + std::to_string(i + 1), parent);
            point.SetPosition(goals[g][i]);
            previous = &point;
        }
        station.goalGroups[g] = &group;
    }
    return station;
}

std::vector<SceneObject*> AddPassengerFigures(const SceneBuilder& b, const Palette& palette, int count) {
    std::vector<SceneObject*> figures;
    for (int i = 0; i < count; ++i) {
        // On a grid over the concourse and the street, clear of the obstacles.
        // Beyond 84 figures the grid repeats, shifted along x.
        const float x = -26.0f + 4.0f * static_cast<float>(i % 14) + 1.3f * static_cast<float>((i / 84) % 3);
        const int row = (i / 14) % 6;
        const Vec3 at = row < 3 ? Vec3(x, kPlatformTop, 11.0f + 2.0f * static_cast<float>(row))
                                : Vec3(x, 0.0f, 26.0f + 3.0f * static_cast<float>(row - 3));
        SceneObject& figure = b.Part("Pasajero" + std::to_string(i + 1), nullptr, at);
        b.Look(figure, MeshShape::Capsule, {0.6f, 1.7f, 0.6f}, palette.passenger,
                           {0.0f, 0.85f, 0.0f});
        b.Look(figure, MeshShape::Sphere, Vec3(0.3f), palette.passengerHead,
                           {0.0f, 1.55f, 0.25f});
        auto& agent = figure.AddComponent<engine::NavAgent>();
        agent.speed = 1.4f;
        agent.acceleration = 4.0f;
        agent.radius = 0.35f;
        agent.stoppingDistance = 0.2f;
        figures.push_back(&figure);
    }
    return figures;
}

}  // namespace maniobra::kit
