#pragma once
#include <string>

#include "engine/scene/Component.h"

namespace maniobra {

// The words a trainee reads for an object, where its name is not meant for reading (the prompt of the
// tool in hand shows them).
class DisplayName : public engine::Component {
public:
    DisplayName() = default;
    explicit DisplayName(std::string text) : text(std::move(text)) {}

    std::string text;
};

}  // namespace maniobra
