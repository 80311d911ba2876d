/*
 * Pairs scene names with the functions that build them, one ordered list per build, and finds the
 * build that a scene name belongs to. BuildOf searches the lists BuildList makes, so a scene added
 * there is found without another table.
 */
#include "scenes/BuildList.h"

#include "scenes/DesktopScene.h"
#include "scenes/EscenaTrenVR.h"
#include "scenes/EscenaTrenWindows.h"
#include "scenes/LobbyScene.h"
#include "scenes/LobbyScenePostOnline.h"
#include "scenes/OfflineScene.h"
#include "scenes/OnlineScene.h"

namespace maniobra {

engine::SceneList BuildList(Build build) {
    engine::SceneList list;
    switch (build) {
        case Build::Desktop:
            list.Add("DesktopScene", BuildDesktopScene);
            list.Add("EscenaTrenWindows", [](engine::Scene& s) { BuildEscenaTrenWindows(s); });
            break;
        case Build::Headset:
            list.Add("LobbyScene", BuildLobbyScene);
            list.Add("OfflineScene", BuildOfflineScene);
            list.Add("OnlineScene", BuildOnlineScene);
            list.Add("LobbyScenePostOnline", BuildLobbyScenePostOnline);
            list.Add("EscenaTrenVR", [](engine::Scene& s) { BuildEscenaTrenVR(s); });
            break;
    }
    return list;
}

std::optional<Build> BuildOf(std::string_view scene) {
    // A new Build value has to be added here too, or its scenes are not found.
    for (const Build build : {Build::Desktop, Build::Headset}) {
        if (BuildList(build).IndexOf(scene)) return build;
    }
    return std::nullopt;
}

// Every value other than Desktop is named "headset".
const char* BuildName(Build build) { return build == Build::Desktop ? "desktop" : "headset"; }

}  // namespace maniobra
