#include "scenes/TrainStation.h"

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

namespace maniobra::train {

namespace {

using engine::Color;
using engine::MakeMaterial;
using engine::MaterialRef;
using engine::MeshShape;
using engine::Scene;
using engine::SceneObject;
using engine::Vec3;

// The station, along the track (the x axis): the platform (z 1.5 to 10) and the concourse behind it
// (z 10 to 24), both 0.3 over the street (z 24 to 40), reached from it by a kerb low enough to step on.
constexpr float kPlatformTop = 0.3f;

struct Looks {
    MaterialRef street = MakeMaterial("Calle", {0.35f, 0.35f, 0.36f, 1});
    MaterialRef paving = MakeMaterial("Anden", {0.7f, 0.66f, 0.58f, 1});
    MaterialRef edge = MakeMaterial("BordeAnden", {0.95f, 0.8f, 0.1f, 1});
    MaterialRef concourse = MakeMaterial("Vestibulo", {0.6f, 0.6f, 0.62f, 1});
    MaterialRef ballast = MakeMaterial("Balasto", {0.42f, 0.38f, 0.34f, 1});
    MaterialRef rail = MakeMaterial("Carril", {0.55f, 0.55f, 0.58f, 1});
    MaterialRef sleeper = MakeMaterial("Traviesa", {0.35f, 0.25f, 0.18f, 1});
    MaterialRef body = MakeMaterial("Vagon", {0.8f, 0.12f, 0.1f, 1});
    MaterialRef roof = MakeMaterial("TechoVagon", {0.85f, 0.85f, 0.85f, 1});
    MaterialRef glass = MakeMaterial("Ventanilla", {0.25f, 0.4f, 0.55f, 1}, {0.05f, 0.08f, 0.1f, 1});
    MaterialRef wheel = MakeMaterial("Rueda", {0.15f, 0.15f, 0.15f, 1});
    MaterialRef door = MakeMaterial("PuertaVagon", {0.9f, 0.75f, 0.2f, 1});
    MaterialRef canopy = MakeMaterial("Marquesina", {0.3f, 0.45f, 0.4f, 1});
    MaterialRef column = MakeMaterial("Columna", {0.5f, 0.5f, 0.5f, 1});
    MaterialRef bench = MakeMaterial("BancoAnden", {0.45f, 0.3f, 0.15f, 1});
    MaterialRef kiosk = MakeMaterial("Taquilla", {0.2f, 0.35f, 0.6f, 1});
    MaterialRef wall = MakeMaterial("MuroEstacion", {0.85f, 0.8f, 0.7f, 1});
    MaterialRef stop = MakeMaterial("SenalParada", {0.1f, 0.5f, 0.2f, 1}, {0.0f, 0.2f, 0.05f, 1});
    MaterialRef passenger = MakeMaterial("Pasajero", {0.3f, 0.3f, 0.7f, 1});
    MaterialRef marker = MakeMaterial("Marcador", {0.9f, 0.9f, 0.9f, 1});
    MaterialRef post = MakeMaterial("Hito", {0.9f, 0.9f, 0.9f, 1});
};

SceneObject& Part(Scene& scene, std::string name, SceneObject* parent, const Vec3& at,
                  const std::string& tag = "") {
    SceneObject& part = scene.CreateObject(std::move(name), parent);
    part.SetLocalPosition(at);
    if (!tag.empty()) part.SetTag(tag);
    return part;
}

void Look(SceneObject& part, MeshShape shape, const Vec3& size, MaterialRef material,
          const Vec3& offset = Vec3(0.0f)) {
    part.AddComponent<engine::Renderer>(shape, size, std::move(material)).offset = offset;
}

// A walkable slab, its top at `top`: drawn, solid and on the navigation mesh.
SceneObject& Slab(Scene& scene, std::string name, const Vec3& min, const Vec3& max, MaterialRef look) {
    const Vec3 size = max - min;
    SceneObject& slab = Part(scene, std::move(name), nullptr, (min + max) * 0.5f);
    Look(slab, MeshShape::Box, size, std::move(look));
    slab.AddComponent<engine::BoxVolume>(size);
    slab.AddComponent<engine::NavSurface>(true, size);
    return slab;
}

// Something that stands on a floor: drawn, solid and kept off the navigation mesh.
SceneObject& Obstacle(Scene& scene, std::string name, const Vec3& footCentre, const Vec3& size,
                      MaterialRef look, MeshShape shape = MeshShape::Box) {
    SceneObject& thing = Part(scene, std::move(name), nullptr, footCentre + Vec3(0.0f, size.y * 0.5f, 0.0f));
    Look(thing, shape, size, std::move(look));
    thing.AddComponent<engine::BoxVolume>(size);
    thing.AddComponent<engine::NavSurface>(false, size);
    return thing;
}

// The track's loop, ~1 km: out of the station, a fast descent into a cutting, a slow climb out of it, and
// the approach back, slowing down before the final waypoint short of the station. The first waypoint is
// the station; the final one is the last child, so the next ride starts from the first again.
struct Waypoint {
    const char* name;
    Vec3 at;
    const char* tag;
};
constexpr Waypoint kRoute[] = {
    {"Estacion", {0.0f, 0.0f, 0.0f}, ""},
    {"SalidaEstacion", {80.0f, 0.0f, 0.0f}, ""},
    {"InicioBajada", {140.0f, 0.0f, -30.0f}, "waypointBajada"},
    {"FondoTrinchera", {170.0f, -12.0f, -100.0f}, "waypointSubida"},
    {"FinSubida", {120.0f, 0.0f, -170.0f}, ""},
    {"Curva", {-20.0f, 0.0f, -180.0f}, ""},
    {"Aproximacion", {-110.0f, 0.0f, -120.0f}, "waypointPrePreFinal"},
    {"EntradaEstacion", {-120.0f, 0.0f, -40.0f}, "waypointPreFinal"},
    {"Final", {-60.0f, 0.0f, 0.0f}, "waypointFinal"},
};

void BuildTrack(Scene& scene, const Looks& looks) {
    const std::size_t n = std::size(kRoute);
    for (std::size_t i = 0; i < n; ++i) {
        const Vec3 from = kRoute[i].at, to = kRoute[(i + 1) % n].at;
        const Vec3 along = to - from;
        const float length = glm::length(along);
        SceneObject& bed = Part(scene, "Via" + std::to_string(i + 1), nullptr, (from + to) * 0.5f);
        bed.LookAt(to);
        Look(bed, MeshShape::Box, {3.2f, 0.2f, length + 3.0f}, looks.ballast, {0.0f, -0.1f, 0.0f});
        for (float side : {-0.72f, 0.72f})
            Look(bed, MeshShape::Box, {0.1f, 0.15f, length + 3.0f}, looks.rail, {side, 0.07f, 0.0f});
        for (float z = -length * 0.5f; z < length * 0.5f; z += 2.5f)
            Look(bed, MeshShape::Box, {2.4f, 0.08f, 0.3f}, looks.sleeper, {0.0f, 0.01f, z});
    }
}

// The train: one carriage on the track, facing along +z. Its floor is at the platform's height.
void BuildTrain(Scene& scene, const Looks& looks, Station& station) {
    SceneObject& train = Part(scene, "Tren", nullptr, kRoute[0].at);
    Look(train, MeshShape::Box, {3.0f, 2.6f, 14.0f}, looks.body, {0.0f, 1.9f, 0.0f});
    Look(train, MeshShape::Box, {3.1f, 0.3f, 14.2f}, looks.roof, {0.0f, 3.3f, 0.0f});
    for (float z : {-5.0f, -2.5f, 2.5f, 5.0f}) {
        for (float x : {-1.52f, 1.52f})
            Look(train, MeshShape::Box, {0.04f, 0.9f, 1.8f}, looks.glass, {x, 2.3f, z});
    }
    // The doors on both sides, level with the stop.
    for (float x : {-1.52f, 1.52f})
        Look(train, MeshShape::Box, {0.05f, 2.2f, 1.4f}, looks.door, {x, 1.7f, 0.0f});
    for (float z : {-5.5f, -3.5f, 3.5f, 5.5f}) {
        for (float x : {-0.75f, 0.75f})
            Look(train, MeshShape::Cylinder, {0.15f, 0.9f, 0.9f}, looks.wheel, {x, 0.45f, z});
    }
    station.train = &train;
    // What stops the trainee walking into the carriage while it stands; taken away while riding.
    SceneObject& collider = Part(scene, "ColliderTren", &train, {0.0f, 1.9f, 0.0f});
    collider.AddComponent<engine::BoxVolume>(Vec3(3.0f, 2.6f, 14.0f));
    station.trainCollider = &collider;
    station.seat = &Part(scene, "Asiento", &train, kSeat);
}

}  // namespace

Station BuildStation(Scene& scene) {
    const Looks looks;
    Station station;

    SceneObject& sun = Part(scene, "Sol", nullptr, {0.0f, 50.0f, 0.0f});
    sun.SetRotation(engine::Euler(50.0f, 150.0f, 0.0f));
    sun.AddComponent<engine::Light>(engine::LightKind::Directional, Color::White(), 0.8f);

    // The ground: the street in front of the station and the land around the line.
    Slab(scene, "Calle", {-40.0f, -0.2f, 24.0f}, {40.0f, 0.0f, 40.0f}, looks.street);
    // The land: a plateau level with the street, and east of it a valley that the line dips into.
    const MaterialRef field = MakeMaterial("Campo", {0.35f, 0.5f, 0.25f, 1});
    SceneObject& plateau = Part(scene, "Meseta", nullptr, {-70.0f, -0.4f, -80.0f});
    Look(plateau, MeshShape::Box, {360.0f, 0.2f, 300.0f}, field);
    SceneObject& valley = Part(scene, "Valle", nullptr, {185.0f, -12.4f, -80.0f});
    Look(valley, MeshShape::Box, {150.0f, 0.2f, 300.0f}, field);
    Slab(scene, "Anden", {-30.0f, -0.2f, 1.8f}, {30.0f, kPlatformTop, 10.0f}, looks.paving);
    SceneObject& edge = Part(scene, "BordeAnden", nullptr, {0.0f, kPlatformTop + 0.005f, 2.1f});
    Look(edge, MeshShape::Box, {60.0f, 0.01f, 0.4f}, looks.edge);
    Slab(scene, "Vestibulo", {-30.0f, -0.2f, 10.0f}, {30.0f, kPlatformTop, 24.0f}, looks.concourse);

    // The platform's canopy on its columns, benches, the ticket office and the station's front wall with
    // three doorways to the street.
    SceneObject& canopy = Part(scene, "Marquesina", nullptr, {0.0f, 4.2f, 6.0f});
    Look(canopy, MeshShape::Box, {50.0f, 0.2f, 7.0f}, looks.canopy);
    for (int i = 0; i < 6; ++i) {
        const float x = -20.0f + 8.0f * static_cast<float>(i);
        Obstacle(scene, "Columna" + std::to_string(i + 1), {x, kPlatformTop, 8.0f}, {0.4f, 3.9f, 0.4f},
                 looks.column, MeshShape::Cylinder);
    }
    for (float x : {-16.0f, -8.0f, 8.0f, 16.0f})
        Obstacle(scene, "Banco" + std::to_string(static_cast<int>(x)), {x, kPlatformTop, 5.0f},
                 {2.0f, 0.5f, 0.6f}, looks.bench);
    Obstacle(scene, "Taquilla", {-12.0f, kPlatformTop, 16.0f}, {6.0f, 3.0f, 3.0f}, looks.kiosk);
    Obstacle(scene, "Kiosco", {12.0f, kPlatformTop, 18.0f}, {3.0f, 2.5f, 3.0f}, looks.kiosk);
    const float wallZ = 23.5f;
    const std::pair<float, float> wallSpans[] = {
        {-30.0f, -17.0f}, {-13.0f, -2.0f}, {2.0f, 13.0f}, {17.0f, 30.0f}};
    for (std::size_t i = 0; i < std::size(wallSpans); ++i) {
        const auto [from, to] = wallSpans[i];
        Obstacle(scene, "Fachada" + std::to_string(i + 1), {(from + to) * 0.5f, kPlatformTop, wallZ},
                 {to - from, 4.0f, 0.5f}, looks.wall);
    }

    // The stop: a sign and, in front of the carriage's door, the trigger the trainee walks into.
    SceneObject& stop = Part(scene, "Parada", nullptr, {0.0f, kPlatformTop + 1.2f, 3.0f}, "Parada");
    stop.AddComponent<engine::BoxVolume>(Vec3(3.0f, 2.4f, 1.6f)).isTrigger = true;
    Look(stop, MeshShape::Box, {3.0f, 0.01f, 1.6f}, looks.stop, {0.0f, -1.19f, 0.0f});
    station.stop = &stop;
    SceneObject& sign = Part(scene, "SenalParada", nullptr, {2.0f, kPlatformTop, 3.6f});
    Look(sign, MeshShape::Cylinder, {0.1f, 2.4f, 0.1f}, looks.post, {0.0f, 1.2f, 0.0f});
    Look(sign, MeshShape::Box, {0.8f, 0.5f, 0.05f}, looks.stop, {0.0f, 2.4f, 0.0f});
    station.platformPoint = &Part(scene, "PuntoAnden", nullptr, kPlatformPoint);
    // A marker post on the platform.
    SceneObject& marker = Part(scene, "Esfera", nullptr, {-2.5f, kPlatformTop, 9.0f});
    Look(marker, MeshShape::Sphere, Vec3(0.5f), looks.marker, {0.0f, 0.25f, 0.0f});
    marker.AddComponent<spehre>();

    BuildTrack(scene, looks);
    SceneObject& route = Part(scene, "Ruta", nullptr, Vec3(0.0f));
    for (const Waypoint& w : kRoute)
        Part(scene, w.name, &route, w.at, w.tag);
    station.route = &route;
    BuildTrain(scene, looks, station);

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
        SceneObject& group = Part(scene, "Objetivos" + std::to_string(g + 1), nullptr, goals[g][0], tag);
        SceneObject* previous = nullptr;
        for (std::size_t i = 0; i < goals[g].size(); ++i) {
            // In group 4 the last point hangs under the one before it.
            SceneObject* parent = (g == 3 && i + 1 == goals[g].size()) ? previous : &group;
            SceneObject& point =
                scene.CreateObject("Objetivo" + std::to_string(g + 1) + "_" + std::to_string(i + 1), parent);
            point.SetPosition(goals[g][i]);
            previous = &point;
        }
        station.goalGroups[g] = &group;
    }
    return station;
}

std::vector<SceneObject*> AddPassengerFigures(Scene& scene, int count) {
    const Looks looks;
    std::vector<SceneObject*> figures;
    for (int i = 0; i < count; ++i) {
        // On a grid over the concourse and the street, clear of the obstacles.
        // Beyond 84 figures the grid repeats, shifted along x.
        const float x = -26.0f + 4.0f * static_cast<float>(i % 14) + 1.3f * static_cast<float>((i / 84) % 3);
        const int row = (i / 14) % 6;
        const Vec3 at = row < 3 ? Vec3(x, kPlatformTop, 11.0f + 2.0f * static_cast<float>(row))
                                : Vec3(x, 0.0f, 26.0f + 3.0f * static_cast<float>(row - 3));
        SceneObject& figure = Part(scene, "Pasajero" + std::to_string(i + 1), nullptr, at);
        Look(figure, MeshShape::Capsule, {0.6f, 1.7f, 0.6f}, looks.passenger, {0.0f, 0.85f, 0.0f});
        Look(figure, MeshShape::Sphere, Vec3(0.3f), looks.roof, {0.0f, 1.55f, 0.25f});
        auto& agent = figure.AddComponent<engine::NavAgent>();
        agent.speed = 1.4f;
        agent.acceleration = 4.0f;
        agent.radius = 0.35f;
        agent.stoppingDistance = 0.2f;
        figures.push_back(&figure);
    }
    return figures;
}

}  // namespace maniobra::train
