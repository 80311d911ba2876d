#pragma once
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace maniobra {

// The main menu of a scene. Created in the menu state (only the main menu shown); Play enters the
// exercise state, and nothing leads back but loading the scene again.
class MenuManager : public engine::Component {
public:
    engine::Ref<engine::SceneObject> player;
    engine::Ref<engine::SceneObject> main_menu;
    engine::Ref<engine::SceneObject> user_iface;
    engine::Ref<engine::SceneObject> scenery;
    engine::Ref<engine::SceneObject> game_manager;
    // The camera of the object named "Menu Camera", found at creation.
    engine::Ref<engine::Camera> menu_cam;

    void OnCreate() override;

    void Play();
    // Loads build index 0 of the running build.
    void ResetGame();
    void Close();
};

}  // namespace maniobra
