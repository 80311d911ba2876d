#pragma once
#include "engine/physics/ContactVolume.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace maniobra {

// Marker of a tool: logs "TOCANDO " and the other object's name when a volume enters its trigger.
class ItemController : public engine::Component {
public:
    ItemController() = default;
    ItemController(engine::MaterialRef defaultMaterial, engine::MaterialRef highlightMaterial)
        : defaultMaterial(std::move(defaultMaterial)), highlightMaterial(std::move(highlightMaterial)) {}

    void OnOverlapBegin(engine::ContactVolume& other) override;

private:
    // Set in the scene; nothing reads them.
    engine::MaterialRef defaultMaterial;
    engine::MaterialRef highlightMaterial;
    // Never set.
    engine::Ref<engine::Renderer> itemRenderer;
};

}  // namespace maniobra
