#pragma once
#include <memory>
#include <string>

#include "engine/math/Color.h"

namespace engine {

// Surface look shared by renderers. Owned through shared pointers; a scene keeps its own set.
struct Material {
    std::string name;
    Color color = Color::White();
    // Light given off by the surface itself (indicator lamps), added to the lit colour.
    Color emission = Color::Black();
};

using MaterialRef = std::shared_ptr<const Material>;

inline MaterialRef MakeMaterial(std::string name, Color color, Color emission = Color::Black()) {
    return std::make_shared<const Material>(Material{std::move(name), color, emission});
}

}  // namespace engine
