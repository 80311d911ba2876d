#include "scenes/BuildList.h"

#include "scenes/OfflineScene.h"

namespace maniobra {

engine::SceneList BuildList() {
    engine::SceneList list;
    list.Add("OfflineScene", BuildOfflineScene);
    return list;
}

const char* DefaultScene() { return "OfflineScene"; }

}  // namespace maniobra
