#pragma once
#include "engine/scene/SceneList.h"

namespace maniobra {

// The program's scenes by name, in build order.
engine::SceneList BuildList();

}  // namespace maniobra
