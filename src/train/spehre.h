#pragma once
#include "engine/scene/Component.h"

namespace maniobra {

// A marker component of the train scenes; it does nothing.
class spehre : public engine::Component {};

}  // namespace maniobra
