#pragma once
#include <utility>
#include <vector>

#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class Renderer;

// Lights a button or slider in the scene while a hand's ray points at it, as the screen's pointer lights
// a button under it: the looks of its object and of the object's children are drawn with lighter copies
// of their materials, and get their own back when no ray points at it any more. A RayPress adds it to the
// element it first points at and refreshes it whenever what it points at changes; every frame it also
// refreshes itself, so that a ray whose hand was hidden stops counting.
class RayHighlight : public Component {
public:
    // How much lighter, in each colour channel; the same amount is given off, so that it shows in the dark.
    static constexpr float kLighter = 0.12f;

    // Lit while an enabled ray press on an active object points at this object.
    void Refresh();
    bool Lit() const { return lit; }

    void OnFrame() override { Refresh(); }
    void OnDestroy() override;

private:
    void SetLit(bool value);

    bool lit = false;
    std::vector<std::pair<Ref<Renderer>, MaterialRef>> own;  // the looks' materials while lit
};

}  // namespace engine
