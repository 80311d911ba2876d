/*
 * Looks up the slider and image once at start, then compares value with maximum every frame.
 */
#include "src/maneuver_desktop/ColorBar.h"

#include "engine/ui/HtmlColor.h"

namespace maniobra {

void ColorBar::OnStart() {
    parentNode = Object().Parent();
    slider = parentNode->GetComponent<engine::Slider>();
    image = Object().GetComponent<engine::Image>();
    inicial = HexToColor(current);
    final = HexToColor(completado);
}

// With a maximum of 9, value 8 gives inicial and 9 gives final; 0 of 0 counts as full.
void ColorBar::OnFrame() { image->color = slider->maxValue <= slider->value ? final : inicial; }

engine::Color ColorBar::HexToColor(const std::string& hex) {
    engine::Color color = engine::Color::Black();
    engine::TryParseHtmlString(hex, color);
    return color;
}

}  // namespace maniobra
