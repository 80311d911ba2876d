#pragma once
#include "engine/render/Material.h"

namespace maniobra::kit {

// The looks of every scene, one material per thing: the same part looks the same wherever it stands.
// MakePalette makes a fresh set for each scene build (a scene keeps its own materials).
struct Palette {
    // The room.
    engine::MaterialRef floor, wall, ceiling, fixture, door;
    // The switchgear.
    engine::MaterialRef cabinet, dial, needle, handle, socket, lock, fuse, panel, cell, gate, transformer,
        lamp;
    engine::MaterialRef plate, digit;
    // The low-voltage general breaker: its look in the scene, then switched on and off (red for closed,
    // green for open, as on the switchgear's own mimic), and its pilot lamp.
    engine::MaterialRef breakerScene, breakerOn, breakerOff, pilot;
    // The tools, each its own colour and none the bench's, and the look of a highlighted one.
    engine::MaterialRef bench, lever, key1, key2, highlight;
    // Guidance and the trainee, and a hand's ray on a panel (see-through, glowing).
    engine::MaterialRef arrow, hand, ray;
    // A slider in the scene: its track, its filled part and its handle.
    engine::MaterialRef sliderTrack, sliderFill, sliderHandle;
    // The train ride: the station, the line and the train, the stop, the passengers.
    engine::MaterialRef street, field, paving, platformEdge, concourse, canopy, column, seat, kiosk, facade;
    engine::MaterialRef ballast, rail, sleeper, carriage, carriageRoof, carriageWindow, wheel, carriageDoor;
    // The carriage inside: its walls' lining, its ceiling (a lit panel) and its floor.
    engine::MaterialRef carriageInside, carriageCeiling, carriageFloor;
    engine::MaterialRef stop, post, passenger, passengerHead, marker;
};

Palette MakePalette();

}  // namespace maniobra::kit
