#pragma once
#include <string>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

namespace maniobra {

// Colour of a phase progress bar, on the bar's fill image (whose parent carries the slider): `current`
// while the bar fills, `completado` once its value reaches its maximum; written every frame.
class ColorBar : public engine::Component {
public:
    engine::Ref<engine::SceneObject> parentNode;
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Image> image;
    std::string current = "#19C800";
    std::string completado = "#3C9300";
    // Parsed from `current` and `completado` when the scene starts.
    engine::Color inicial = engine::Color::Black();
    engine::Color final = engine::Color::Black();

    void OnStart() override;
    void OnFrame() override;

private:
    // Opaque black, overwritten by what the HTML colour parser makes of `hex`.
    static engine::Color HexToColor(const std::string& hex);
};

}  // namespace maniobra
