/*
 * Each frame reads the trigger, finds the element under the ray, and passes that one aim through
 * pressing or dragging, highlighting and the drawn line. `taken` remembers the element from press
 * to release, while `pointing` is the one whose highlight this ray keeps lit.
 */
#include "engine/xr/RayPress.h"

#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/xr/RayHighlight.h"

namespace engine {

namespace {

UiElement* UsableInWorld(const SceneObject& object) {
    for (const auto& c : object.Components()) {
        if (auto* b = dynamic_cast<Button*>(c.get()); b && b->inWorld && b->Usable()) return b;
        if (auto* s = dynamic_cast<Slider*>(c.get()); s && s->inWorld && s->Usable()) return s;
    }
    return nullptr;
}

bool Usable(const UiElement& element) {
    if (const auto* b = dynamic_cast<const Button*>(&element)) return b->Usable();
    if (const auto* s = dynamic_cast<const Slider*>(&element)) return s->Usable();
    return false;
}

}  // namespace

RayPress::Aim RayPress::Pointed() const {
    const auto hit = ray->Hit();
    if (!hit || !hit->object) return {};
    // Climbs from the object hit to the nearest one with a usable element, passing over unusable
    // ones. Only the first hit counts, so a wall in front blocks a button behind it.
    for (const SceneObject* o = hit->object.TryGet(); o; o = o->Parent()) {
        if (UiElement* element = UsableInWorld(*o)) return {element, hit->point};
    }
    return {};
}

void RayPress::OnFrame() {
    const bool down = trigger.ReadValue(GetEngine().GetInput()) >= threshold;
    const bool wentDown = down && !pressed;
    const bool wentUp = !down && pressed;
    pressed = down;
    Aim aim = Pointed();
    // Set only on the press, even to null: a press begun off a button and dragged onto it does not
    // click.
    if (wentDown) taken = aim.element;
    if (auto* slider = dynamic_cast<Slider*>(taken.TryGet()); slider && down && aim.element == slider)
        slider->SetValue(slider->ValueAt(slider->Object().InverseTransformPoint(aim.point).x + 0.5f));
    if (wentUp) {
        if (auto* button = dynamic_cast<Button*>(taken.TryGet()); button && aim.element == button)
            button->Click();
        taken = {};
    }
    // A click may have hidden the element, or this hand with its rig.
    if (aim.element && (!Usable(*aim.element) || !ActiveAndEnabled())) aim = {};
    PointAt(aim.element);
    ShowLine(aim);
}

void RayPress::PointAt(UiElement* element) {
    UiElement* before = pointing.TryGet();
    if (element == before) return;
    // Must change before the refreshes below, because they read Pointing() of each press and would
    // still see the old element.
    pointing = element ? Ref<UiElement>(element) : Ref<UiElement>();
    if (before) {
        if (RayHighlight* lit = before->Object().GetComponent<RayHighlight>().TryGet()) lit->Refresh();
    }
    if (element) {
        Ref<RayHighlight> lit = element->Object().GetComponent<RayHighlight>();
        (lit ? *lit : element->Object().AddComponent<RayHighlight>()).Refresh();
    }
}

void RayPress::ShowLine(const Aim& aim) {
    SceneObject* look = line.TryGet();
    if (!look) return;
    const bool shown = aim.element != nullptr;
    if (look->ActiveSelf() != shown) look->SetActive(shown);
    if (!shown) return;
    const Vec3 from = ray->Object().Position();
    const Vec3 span = aim.point - from;
    const float length = glm::length(span);
    if (length < 1e-4f) return;
    // The unit box is centred halfway and its z scale set to the full length: from z = 0 to z = 2
    // it sits at z = 1 with scale 2.
    look->SetPosition(from + span * 0.5f);
    look->SetRotation(LookRotation(span / length, ray->Object().Up()));
    const Vec3 scale = look->LocalScale();
    if (scale.z != length) look->SetLocalScale({scale.x, scale.y, length});
}

void RayPress::OnDestroy() { PointAt(nullptr); }

}  // namespace engine
