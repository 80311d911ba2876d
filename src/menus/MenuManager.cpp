#include "src/menus/MenuManager.h"

#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"

namespace maniobra {

void MenuManager::OnCreate() {
    game_manager->SetActive(false);
    player->SetActive(false);
    user_iface->SetActive(false);
    main_menu->SetActive(true);
    scenery->SetActive(false);
    // Looked up after the hides, so a camera under a hidden object is not found.
    const auto camera = GetScene().Find("Menu Camera");
    menu_cam = camera ? camera->GetComponent<engine::Camera>() : engine::Ref<engine::Camera>();
    if (!menu_cam)
        GetEngine().GetLog().Error(Object().Name() + "/MenuManager: no camera named \"Menu Camera\"");
}

void MenuManager::Play() {
    player->SetActive(true);
    user_iface->SetActive(true);
    scenery->SetActive(true);
    // A missing menu camera was logged at creation; the exercise still starts.
    if (menu_cam) menu_cam->Object().SetActive(false);
    main_menu->SetActive(false);
    game_manager->SetActive(true);
}

void MenuManager::ResetGame() { GetEngine().LoadScene(0); }

void MenuManager::Close() { GetEngine().Quit(); }

}  // namespace maniobra
