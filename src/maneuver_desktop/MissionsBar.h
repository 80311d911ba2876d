#pragma once
#include "engine/scene/Component.h"

namespace maniobra {

// An empty component; the scene puts it on the panel of the three progress bars.
class MissionsBar : public engine::Component {};

}  // namespace maniobra
