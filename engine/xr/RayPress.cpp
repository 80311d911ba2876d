#include "engine/xr/RayPress.h"

#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"

namespace engine {

UiElement* RayPress::Pointed(Vec3* point) const {
    const auto hit = ray->Hit();
    if (!hit || !hit->object) return nullptr;
    if (point) *point = hit->point;
    for (const auto& c : hit->object->Components()) {
        if (auto* b = dynamic_cast<Button*>(c.get()); b && b->inWorld && b->Usable()) return b;
        if (auto* s = dynamic_cast<Slider*>(c.get()); s && s->inWorld && s->Usable()) return s;
    }
    return nullptr;
}

void RayPress::OnFrame() {
    const bool down = trigger.ReadValue(GetEngine().GetInput()) >= threshold;
    const bool wentDown = down && !pressed;
    const bool wentUp = !down && pressed;
    pressed = down;
    if (wentDown) taken = Pointed(nullptr);
    if (!taken) return;
    if (auto* slider = dynamic_cast<Slider*>(taken.Raw()); slider && down) {
        Vec3 point{0.0f};
        if (Pointed(&point) == slider) {
            const float along = slider->Object().InverseTransformPoint(point).x;
            slider->SetValue(slider->ValueAt(along + 0.5f));
        }
    }
    if (wentUp) {
        if (auto* button = dynamic_cast<Button*>(taken.Raw()); button && Pointed(nullptr) == button)
            button->Click();
        taken = {};
    }
}

}  // namespace engine
