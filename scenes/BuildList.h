#pragma once
#include "engine/scene/SceneList.h"

namespace maniobra {

// The program's scenes by name, in build order.
engine::SceneList BuildList();

// The scene that the program opens when none is named.
const char* DefaultScene();

}  // namespace maniobra
