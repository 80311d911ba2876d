#pragma once
#include <optional>
#include <string_view>

#include "engine/core/SceneList.h"

namespace maniobra {

// The system's two variants are two builds, each with its own list of scenes; the program runs one.
// Index 0 of each is its start scene, to which the main menu's reset returns.
enum class Build {
    Desktop,  // "DesktopScene" first, then the desktop train scene
    Headset,  // "LobbyScene" first, then "OfflineScene", "LobbyScenePostOnline" and the head-mounted train
              // scene
};

engine::SceneList BuildList(Build build);

// The build whose list holds `scene` (the desktop build's first), or none.
std::optional<Build> BuildOf(std::string_view scene);

const char* BuildName(Build build);

}  // namespace maniobra
