#pragma once
#include <array>

#include <vector>
#include "engine/math/Math.h"

#include "engine/scene/SceneObject.h"
#include "scenes/kit/Palette.h"
#include "scenes/kit/SceneBuilder.h"

namespace maniobra::kit {

// The station of the two train scenes: the station (street, concourse and platform, walkable on the
// navigation mesh, with their obstacles), the track's loop of waypoints, the train, the stop and the goal
// groups. Each scene adds its own rider, route and mover components and passengers. The platform point, where
// the ride end sets the rider down: on the platform, behind the stop.
inline constexpr engine::Vec3 kStationPlatformPoint{0.0f, 0.3f, 6.5f};
// Where the rider starts: facing the train, a few steps behind the stop.
inline constexpr engine::Vec3 kStationRiderStart{0.0f, 0.3f, 8.0f};
// The seat, in the train's frame: on the carriage floor, beside the door.
inline constexpr engine::Vec3 kStationSeat{0.0f, 0.6f, 0.2f};
// Height of the eyes over the rider's feet.
inline constexpr float kStationEyeHeight = 1.65f;
// How fast the carriage turns toward the waypoint it heads for (the mover's turn factor per second): quick
// enough that over the route's rounded corners its ends stay clear of the track.
inline constexpr float kTrainTurnRate = 4.0f;

struct Station {
    engine::SceneObject* route = nullptr;  // parent of the waypoints
    engine::SceneObject* train = nullptr;
    engine::SceneObject* trainCollider = nullptr;
    engine::SceneObject* seat = nullptr;  // child of the train, at kStationSeat
    engine::SceneObject* stop = nullptr;
    engine::SceneObject* platformPoint = nullptr;
    std::array<engine::SceneObject*, 5> goalGroups{};
};

// Builds the station. Passenger figures are placed by `AddPassengerFigures`.
Station AddStation(const SceneBuilder& b, const Palette& palette);

// `count` passenger figures with navigation agents, spread over the five goal groups in turn (figure i
// walks group i % 5 + 1), each at a point of the concourse or the street. Returns them in order.
std::vector<engine::SceneObject*> AddPassengerFigures(const SceneBuilder& b, const Palette& palette,
                                                      int count);

}  // namespace maniobra::kit
