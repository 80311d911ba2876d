#include "scenes/BuildList.h"

#include "scenes/DesktopScene.h"
#include "scenes/OfflineScene.h"

namespace maniobra {

engine::SceneList BuildList() {
    engine::SceneList list;
    list.Add("OfflineScene", BuildOfflineScene);
    list.Add("DesktopScene", BuildDesktopScene);
    return list;
}

const char* DefaultScene() { return "DesktopScene"; }

}  // namespace maniobra
