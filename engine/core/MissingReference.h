#pragma once
#include <stdexcept>
#include <string>

namespace engine {

// Raised when an empty or destroyed reference is used. A configuration error of the scene: the engine's
// guard logs it and the frame goes on.
class MissingReference : public std::runtime_error {
public:
    explicit MissingReference(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace engine
