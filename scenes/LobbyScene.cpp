/*
 * Builds the head-mounted start scene: a lobby with a selection panel, and a window with recurring
 * lightning. One looping animation clip drives both the light's intensity and the thunder, so
 * flash and sound keep their timing. The panel's buttons are made from a small table that pairs
 * each one with an operation of a single GUI component.
 */
#include "scenes/LobbyScene.h"

#include <memory>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Engine.h"
#include "engine/render/AnimationPlayer.h"
#include "engine/render/Light.h"
#include "engine/scene/Scene.h"
#include "scenes/SoundClips.h"
#include "scenes/kit/HeadMountedRig.h"
#include "scenes/kit/Palette.h"
#include "scenes/kit/Room.h"
#include "scenes/kit/SceneBuilder.h"
#include "scenes/menus/MenuPanels.h"
#include "scenes/menus/Portals.h"
#include "src/menus/AnimacionRelampago.h"
#include "src/menus/GUI.h"

namespace maniobra {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec3;
using kit::SceneBuilder;

// The window in the back wall, and the lightning outside it.
constexpr Vec3 kWindowCentre{6.0f, 1.8f, -1.43f};
constexpr Vec3 kWindowSize{2.2f, 1.2f, 0.02f};
constexpr Vec3 kLightningPosition{6.0f, 2.2f, -1.0f};

// A flash every 9 s: two strokes of the light, then the thunder 0.6 s later.
std::shared_ptr<const engine::AnimationClip> LightningClip() {
    // Filled in while still mutable, then returned as a pointer to const, so holders of the clip
    // can play it but not edit it.
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "Relampago";
    clip->length = 9.0f;
    clip->loop = true;
    // Keys are time and value. The light is dark until 5.0 s, peaks at 7 by 5.04 s, dips to 0.6,
    // peaks again at 5 and is dark by 5.45 s. The first and last values are both 0, so the loop
    // restarts without a jump.
    clip->curves = {{"intensity",
                     {{0.0f, 0.0f},
                      {5.0f, 0.0f},
                      {5.04f, 7.0f},
                      {5.12f, 0.6f},
                      {5.2f, 5.0f},
                      {5.45f, 0.0f},
                      {9.0f, 0.0f}}}};
    // Counted from the start of the first stroke at 5.0 s, so the thunder comes 0.15 s after the
    // light has gone dark.
    clip->events = {{5.6f, "PlaySound"}};
    return clip;
}

void AddLightning(const SceneBuilder& b, engine::AudioMixer& mixer) {
    SceneObject& window = b.Part("Ventana", nullptr, kWindowCentre);
    b.Look(
        window, engine::MeshShape::Box, kWindowSize,
        engine::MakeMaterial("cielo", Color{0.05f, 0.07f, 0.16f, 1.0f}, Color{0.03f, 0.05f, 0.12f, 1.0f}));
    SceneObject& sky = b.Part("Relampago", nullptr, kLightningPosition);
    sky.AddComponent<engine::Light>(engine::LightKind::Point, Color{0.8f, 0.85f, 1.0f, 1.0f}, 0.0f, 9.0f);
    auto& thunder = sky.AddComponent<engine::SoundSource>();
    thunder.clip = scenes::MakeThunderClip();
    // Only the address is kept, so this has to be the engine's own mixer, taken by reference all
    // the way from the scene builder; a local copy would leave it dangling.
    thunder.output = &mixer;
    thunder.SetVolume(0.1f);
    auto& sound = sky.AddComponent<AnimacionRelampago>();
    sound.audioSource = thunder;
    auto& animation = sky.AddComponent<engine::AnimationPlayer>();
    animation.clip = LightningClip();
    // The light is looked up and dereferenced at once, so it must be added to this object first.
    // The names bound here must match those in the clip, "intensity" for the curve and "PlaySound"
    // for the event.
    animation.BindProperty("intensity", *sky.GetComponent<engine::Light>(), &engine::Light::intensity);
    animation.BindEvent("PlaySound", sound, &AnimacionRelampago::PlaySound);
}

}  // namespace

void BuildLobbyScene(engine::Scene& scene) {
    engine::AudioMixer& mixer = engine::AudioMixer::Of(scene.GetEngine());
    const kit::Palette palette = kit::MakePalette();
    const SceneBuilder b{scene};
    const menus::Lobby lobby = menus::AddLobby(b, palette, "PanelSeleccion", {0.8f, 0.9f}, "Elige un modo");
    AddLightning(b, mixer);

    auto& gui = lobby.panel->AddComponent<GUI>();
    // Holding a pointer to a member function lets one loop bind every button; a new choice needs
    // only a row in the table and room on the panel.
    struct Entry {
        const char* name;
        const char* label;
        void (GUI::*operation)();
    };
    const Entry entries[] = {{"BotonUnJugador", "Un jugador", &GUI::UnJugador},
                             {"BotonDosJugadores", "Dos jugadores", &GUI::DosJugadores},
                             {"BotonSala", "Sala", &GUI::Lobby},
                             {"BotonSalir", "Salir", &GUI::Salir}};
    // The four buttons land at 0.17, 0, -0.17 and -0.34. A fifth would fall at -0.51, beyond half
    // of the panel's 0.9 height.
    float y = 0.17f;
    for (const Entry& e : entries) {
        menus::AddWorldButton(b, palette, *lobby.panel, e.name, e.label, {0.0f, y, 0.0f}, *lobby.click)
            .onClick.Bind(gui, e.operation);
        y -= 0.17f;
    }
}

}  // namespace maniobra
