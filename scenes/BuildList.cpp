#include "scenes/BuildList.h"

#include "scenes/DesktopScene.h"
#include "scenes/EscenaTrenVR.h"
#include "scenes/EscenaTrenWindows.h"
#include "scenes/OfflineScene.h"
#include "scenes/OnlineScene.h"

namespace maniobra {

engine::SceneList BuildList() {
    engine::SceneList list;
    list.Add("OfflineScene", BuildOfflineScene);
    list.Add("DesktopScene", BuildDesktopScene);
    list.Add("OnlineScene", BuildOnlineScene);
    list.Add("EscenaTrenVR", [](engine::Scene& s) { BuildEscenaTrenVR(s); });
    list.Add("EscenaTrenWindows", [](engine::Scene& s) { BuildEscenaTrenWindows(s); });
    return list;
}

const char* DefaultScene() { return "DesktopScene"; }

}  // namespace maniobra
