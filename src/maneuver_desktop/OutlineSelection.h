#pragma once
#include <array>
#include <string_view>

#include "engine/physics/RayHit.h"
#include "engine/render/Outline.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace maniobra {

// Hover highlight: every frame the operable object under the mouse pointer (not over the interface) gets
// an outline for that frame; an object's outline is added, magenta and 7 wide, the first time.
class OutlineSelection : public engine::Component {
public:
    // The tags whose objects are highlighted, in the order tested.
    static constexpr std::array<std::string_view, 8> kOperableTags{
        "Item", "Machine", "Automatic", "Disyuntor", "BasePF1", "BasePF2", "BasePF3", "BasePF4"};

    engine::Ref<engine::Outline> currentOutline;
    engine::Ref<engine::SceneObject> currentSelection;
    engine::RayHit raycastHit;

    void OnFrame() override;
};

}  // namespace maniobra
