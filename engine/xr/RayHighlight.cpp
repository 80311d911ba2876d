/*
 * Decides each time from all the scene's ray presses whether its object is pointed at, and swaps
 * materials only when the answer changes. While lit, `own` pairs each renderer with the material
 * to give back.
 */
#include "engine/xr/RayHighlight.h"

#include <algorithm>

#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiElement.h"
#include "engine/xr/RayPress.h"

namespace engine {

namespace {

// Builds a new material instead of changing the given one, which other renderers may share.
// Channels stop at 1: 0.5 becomes 0.62 and 0.95 becomes 1. Alpha is kept, and a null material
// counts as a default one.
MaterialRef Lighter(const MaterialRef& material) {
    const Material base = material ? *material : Material{};
    const float d = RayHighlight::kLighter;
    const auto up = [d](float v) { return std::min(v + d, 1.0f); };
    Material lit = base;
    lit.name = base.name + " (lit)";
    lit.color = {up(base.color.r), up(base.color.g), up(base.color.b), base.color.a};
    lit.emission = {up(base.emission.r), up(base.emission.g), up(base.emission.b), base.emission.a};
    return std::make_shared<const Material>(std::move(lit));
}

void Looks(SceneObject& object, std::vector<Renderer*>& out) {
    for (Renderer* r : object.GetComponents<Renderer>())
        out.push_back(r);
    for (SceneObject* child : object.Children())
        Looks(*child, out);
}

}  // namespace

void RayHighlight::Refresh() {
    bool pointed = false;
    // Asking every press, rather than counting arrivals and departures, keeps the object lit while
    // a second hand still points at it.
    for (const RayPress* press : GetScene().ComponentsOf<RayPress>()) {
        const UiElement* element = press->Pointing();
        if (element && &element->Object() == &Object() && press->ActiveAndEnabled() &&
            !press->DestroyPending()) {
            pointed = true;
            break;
        }
    }
    SetLit(pointed);
}

void RayHighlight::SetLit(bool value) {
    // Without this return a second lighting would store the lighter copies as the originals, and
    // the true materials would be lost.
    if (value == lit) return;
    lit = value;
    if (lit) {
        std::vector<Renderer*> looks;
        Looks(Object(), looks);
        for (Renderer* r : looks) {
            own.emplace_back(Ref<Renderer>(r), r->GetMaterial());
            r->SetMaterial(Lighter(r->GetMaterial()));
        }
        return;
    }
    for (auto& [look, material] : own) {
        if (Renderer* r = look.TryGet()) r->SetMaterial(std::move(material));
    }
    own.clear();
}

void RayHighlight::OnDestroy() { SetLit(false); }

}  // namespace engine
