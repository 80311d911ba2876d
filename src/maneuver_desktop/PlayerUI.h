#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/TextLabel.h"

namespace maniobra {

// Holder of the trainee's prompt label. The desktop controller uses it to show the tool in hand.
class PlayerUI : public engine::Component {
public:
    engine::Ref<engine::TextLabel> promptText;

    void UpdateText(const std::string& promptMessage);
};

}  // namespace maniobra
