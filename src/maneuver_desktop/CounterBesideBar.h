#pragma once
#include <array>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"

namespace maniobra {

class DetectarClic;

// Keeps the mission counter beside the progress bar of the controller's current phase: every frame the
// counter's anchor becomes (anchorX, that bar's anchor y). A phase outside 0 to 2 leaves it where it is.
class CounterBesideBar : public engine::Component {
public:
    engine::Ref<DetectarClic> controller;
    engine::Ref<engine::TextLabel> counter;
    // The bars of phases 0, 1 and 2.
    std::array<engine::Ref<engine::Slider>, 3> bars;
    // Screen fraction from the left, past the bars' right end.
    float anchorX = 0.0f;

    void OnFrame() override;
};

}  // namespace maniobra
