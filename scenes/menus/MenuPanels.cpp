#include "scenes/menus/MenuPanels.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/InterfacePointer.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/xr/RayInteractor.h"
#include "engine/xr/RayPress.h"
#include "scenes/SoundClips.h"
#include "scenes/kit/Room.h"
#include "scenes/menus/Portals.h"

namespace maniobra::menus {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

constexpr Vec2 kButtonSize{320.0f, 56.0f};
constexpr Color kBackdrop{0.02f, 0.04f, 0.08f, 0.55f};
constexpr Color kPanel{0.05f, 0.08f, 0.13f, 0.92f};
constexpr Color kSliderBack{0.25f, 0.27f, 0.3f, 1.0f};
constexpr Color kSliderFill{0.95f, 0.65f, 0.15f, 1.0f};

engine::Image& AddImage(const kit::SceneBuilder& b, SceneObject& parent, std::string name, const Vec2& anchor,
                        const Vec2& size, const Color& color) {
    auto& image = b.Part(std::move(name), &parent, Vec3(0.0f)).AddComponent<engine::Image>(color);
    image.anchor = anchor;
    image.size = size;
    return image;
}

}  // namespace

SonidoClick& AddClickSound(const kit::SceneBuilder& b) {
    SceneObject& sounds = b.Part("Sonidos", nullptr, Vec3(0.0f));
    auto& source = sounds.AddComponent<engine::SoundSource>();
    source.clip = scenes::MakeClickClip();
    source.output = &engine::AudioMixer::Of(b.GetScene().GetEngine());
    auto& click = sounds.AddComponent<SonidoClick>();
    click.audio = source;
    return click;
}

void BindSetActive(engine::Event<>& event, engine::Component& owner, SceneObject& object, bool shown) {
    event.Bind(owner, [target = engine::Ref<SceneObject>(object), shown] { target->SetActive(shown); });
}

engine::Button& AddScreenButton(const kit::SceneBuilder& b, SceneObject& parent, std::string name,
                                std::string label, const Vec2& anchor, SonidoClick& click) {
    auto& button = b.Part(std::move(name), &parent, Vec3(0.0f)).AddComponent<engine::Button>();
    button.label = std::move(label);
    button.anchor = anchor;
    button.size = kButtonSize;
    button.onClick.Bind(click, &SonidoClick::playButton);
    return button;
}

namespace {

// The controls of a main menu and its options panel, on the screen or in the scene.
struct MenuControls {
    SceneObject* main = nullptr;
    SceneObject* panel = nullptr;
    engine::Button* play = nullptr;
    engine::Button* openOptions = nullptr;
    engine::Button* quit = nullptr;
    engine::Slider* volume = nullptr;
    engine::TextLabel* percentage = nullptr;
    engine::Button* restart = nullptr;
    engine::Button* resume = nullptr;
};

// The menus' components on "Menus" and the controls' bindings, as a scene's data binds them; every button
// clicks first (AddScreenButton, AddWorldButton).
Menus WireMenus(const kit::SceneBuilder& b, const MenuControls& c, const MenuTargets& targets) {
    SceneObject& holder = b.Part("Menus", nullptr, Vec3(0.0f));
    auto& menu = holder.AddComponent<MenuManager>();
    menu.player = targets.player;
    menu.main_menu = c.main;
    menu.user_iface = targets.userInterface;
    menu.scenery = targets.scenery;
    menu.game_manager = targets.gameManager;
    auto& options = holder.AddComponent<OptionsMenu>();
    engine::AudioMixer& mixer = engine::AudioMixer::Of(b.GetScene().GetEngine());
    options.audioMixer = &mixer;
    options.volumeText = *c.percentage;
    // The panel shows the volume that is: the mixer outlives the scene, a restart keeps it.
    c.volume->value = mixer.GetFloat("MasterVolume").value_or(0.0f);
    options.ChangeAudioVolume(c.volume->value);

    c.play->onClick.Bind(menu, &MenuManager::Play);
    c.play->onClick.Bind(options, &OptionsMenu::BackToGame);
    BindSetActive(c.openOptions->onClick, *c.openOptions, *c.main, false);
    BindSetActive(c.openOptions->onClick, *c.openOptions, *c.panel, true);
    c.quit->onClick.Bind(menu, &MenuManager::Close);
    c.volume->onValueChanged.Bind(options, &OptionsMenu::ChangeAudioVolume);
    c.restart->onClick.Bind(options, &OptionsMenu::ReiniciarNivel);
    BindSetActive(c.resume->onClick, *c.resume, *c.panel, false);
    c.resume->onClick.Bind(menu, &MenuManager::Play);
    c.resume->onClick.Bind(options, &OptionsMenu::BackToGame);
    c.panel->SetActive(false);

    Menus out;
    out.menu = &menu;
    out.options = &options;
    out.mainMenu = c.main;
    out.optionsPanel = c.panel;
    return out;
}

// A board of `size` at `position`, facing +z, with `title` over its top; what stands on it is the caller's.
SceneObject& AddWorldPanel(const kit::SceneBuilder& b, const kit::Palette& palette, std::string name,
                           const Vec3& position, const Vec2& size, std::string title) {
    SceneObject& panel = b.Part(std::move(name), nullptr, position);
    b.Look(panel, engine::MeshShape::Box, {size.x, size.y, 0.02f}, palette.cabinet,
                            {0.0f, 0.0f, -0.03f});
    AddWorldLabel(b, panel, "Titulo", {0.0f, size.y * 0.5f - 0.08f, 0.0f}, 30.0f, std::move(title));
    return panel;
}

}  // namespace

Menus AddScreenMenus(const kit::SceneBuilder& b, const MenuTargets& targets) {
    SonidoClick& click = AddClickSound(b);
    b.Part("EventSystem", nullptr, Vec3(0.0f)).AddComponent<engine::InterfacePointer>();

    SceneObject& camera = b.Part("Menu Camera", nullptr, targets.cameraPosition);
    camera.LookAt(targets.cameraLookAt);
    camera.AddComponent<engine::Camera>();

    MenuControls c;
    // The main menu over the room.
    SceneObject& main = b.Part("MenuPrincipal", nullptr, Vec3(0.0f));
    c.main = &main;
    AddImage(b, main, "Fondo", {0.5f, 0.5f}, {4096.0f, 4096.0f}, kBackdrop).blocksPointer = false;
    b.Label("Titulo", &main, {0.5f, 0.22f}, 56.0f, "Maniobra");
    b.Label("Subtitulo", &main, {0.5f, 0.32f}, 26.0f,
            "Maniobras en un centro de transformación de media tensión");
    c.play = &AddScreenButton(b, main, "BotonJugar", "Jugar", {0.5f, 0.5f}, click);
    c.openOptions = &AddScreenButton(b, main, "BotonOpciones", "Opciones", {0.5f, 0.6f}, click);
    c.quit = &AddScreenButton(b, main, "BotonSalir", "Salir", {0.5f, 0.7f}, click);

    // The options panel, hidden until opened from the main menu.
    SceneObject& panel = b.Part("MenuOpciones", nullptr, Vec3(0.0f));
    c.panel = &panel;
    AddImage(b, panel, "Fondo", {0.5f, 0.5f}, {560.0f, 470.0f}, kPanel);
    b.Label("Titulo", &panel, {0.5f, 0.26f}, 40.0f, "Opciones");
    b.Label("TextoVolumen", &panel, {0.5f, 0.36f}, 24.0f, "Volumen general");
    engine::Image& back = AddImage(b, panel, "BarraVolumen", {0.5f, 0.43f}, {400.0f, 22.0f}, kSliderBack);
    back.blocksPointer = false;
    engine::Image& fill = AddImage(b, panel, "RellenoVolumen", {0.5f, 0.43f}, {400.0f, 22.0f}, kSliderFill);
    fill.blocksPointer = false;
    auto& slider = b.Part("Volumen", &panel, Vec3(0.0f)).AddComponent<engine::Slider>();
    slider.anchor = {0.5f, 0.43f};
    slider.size = {400.0f, 22.0f};
    slider.minValue = -80.0f;
    slider.maxValue = 0.0f;
    slider.fill = fill;
    c.volume = &slider;
    c.percentage = &b.Label("Porcentaje", &panel, {0.5f, 0.49f}, 24.0f, "100%");
    c.restart = &AddScreenButton(b, panel, "BotonReiniciar", "Reiniciar", {0.5f, 0.6f}, click);
    c.resume = &AddScreenButton(b, panel, "BotonVolver", "Volver al ejercicio", {0.5f, 0.7f}, click);
    return WireMenus(b, c, targets);
}

Menus AddWorldMenus(const kit::SceneBuilder& b, const kit::Palette& palette, const MenuTargets& targets) {
    // The boards, a little below the eyes; the buttons on them (AddWorldButton) are 0.12 high.
    constexpr Vec2 kMainSize{0.8f, 0.8f};
    constexpr Vec2 kOptionsSize{0.8f, 0.95f};
    constexpr Vec3 kSliderSize{0.6f, 0.05f, 0.03f};
    SonidoClick& click = AddClickSound(b);
    const Vec3 at = targets.cameraLookAt;
    const kit::HeadMountedRig rig = kit::AddMenuRig(b, palette, targets.cameraPosition, at);
    AddHandPresses(b, palette, rig);

    MenuControls c;
    SceneObject& main = AddWorldPanel(b, palette, "MenuPrincipal", at, kMainSize, "Maniobra");
    c.main = &main;
    c.play = &AddWorldButton(b, palette, main, "BotonJugar", "Jugar", {0.0f, 0.12f, 0.0f}, click);
    c.openOptions =
        &AddWorldButton(b, palette, main, "BotonOpciones", "Opciones", {0.0f, -0.05f, 0.0f}, click);
    c.quit = &AddWorldButton(b, palette, main, "BotonSalir", "Salir", {0.0f, -0.22f, 0.0f}, click);

    SceneObject& panel = AddWorldPanel(b, palette, "MenuOpciones", at, kOptionsSize, "Opciones");
    c.panel = &panel;
    AddWorldLabel(b, panel, "TextoVolumen", {0.0f, 0.26f, 0.0f}, 24.0f, "Volumen general");
    // The slider's object is its track, scaled to its size: its local x from -0.5 to 0.5 is the range,
    // turned about y so that it runs from the trainee's left to the right (its -z faces the trainee).
    SceneObject& track = b.Part("Volumen", &panel, {0.0f, 0.16f, 0.0f});
    track.SetLocalRotation(engine::Euler(0.0f, 180.0f, 0.0f));
    track.SetLocalScale(kSliderSize);
    b.Look(track, engine::MeshShape::Box, Vec3(1.0f), palette.sliderTrack);
    b.BoxTrigger(track, Vec3(1.0f));
    // Thinner than the track and standing out of its face, so that it shows over it.
    SceneObject& filled = b.Part("RellenoVolumen", &track, Vec3(0.0f));
    filled.SetLocalScale({1.0f, 0.7f, 1.4f});
    b.Look(filled, engine::MeshShape::Box, Vec3(1.0f), palette.sliderFill);
    // The handle at the filled end, taller than the track; the ray takes it as it takes the track.
    SceneObject& handle = b.Part("TiradorVolumen", &track, Vec3(0.0f));
    handle.SetLocalScale({0.04f, 1.8f, 1.8f});
    b.Look(handle, engine::MeshShape::Box, Vec3(1.0f), palette.sliderHandle);
    b.BoxTrigger(handle, Vec3(1.0f));
    auto& slider = track.AddComponent<engine::Slider>();
    slider.inWorld = true;
    slider.blocksPointer = false;  // not a rectangle of the screen
    slider.minValue = -80.0f;
    slider.maxValue = 0.0f;
    slider.fillPart = filled;
    slider.handlePart = handle;
    c.volume = &slider;
    c.percentage = &AddWorldLabel(b, panel, "Porcentaje", {0.0f, 0.07f, 0.0f}, 24.0f, "100%");
    c.restart =
        &AddWorldButton(b, palette, panel, "BotonReiniciar", "Reiniciar", {0.0f, -0.08f, 0.0f}, click);
    c.resume =
        &AddWorldButton(b, palette, panel, "BotonVolver", "Volver al ejercicio", {0.0f, -0.25f, 0.0f}, click);

    Menus out = WireMenus(b, c, targets);
    // Into the exercise, the menu's rig goes with its camera: the trainee's rig is the only one left.
    BindSetActive(c.play->onClick, *c.play, *rig.root, false);
    BindSetActive(c.resume->onClick, *c.resume, *rig.root, false);
    out.rig = rig;
    return out;
}

engine::Button& AddWorldButton(const kit::SceneBuilder& b, const kit::Palette& palette, SceneObject& parent,
                               std::string name, std::string label, const Vec3& position,
                               SonidoClick& click) {
    constexpr Vec3 kSize{0.5f, 0.12f, 0.03f};
    SceneObject& object = b.Part(std::move(name), &parent, position);
    b.Look(object, engine::MeshShape::Box, kSize, palette.panel);
    b.BoxTrigger(object, kSize);
    auto& button = object.AddComponent<engine::Button>();
    button.inWorld = true;
    button.blocksPointer = false;  // not a rectangle of the screen
    button.label = label;
    AddWorldLabel(b, object, "Texto", Vec3(0.0f), 24.0f, std::move(label));
    button.onClick.Bind(click, &SonidoClick::playButton);
    return button;
}

void AddHandPresses(const kit::SceneBuilder& b, const kit::Palette& palette, const kit::HeadMountedRig& rig) {
    constexpr float kRayWidth = 0.007f;
    for (std::size_t i = 0; i < rig.hands.size(); ++i) {
        SceneObject& hand = *rig.hands[i];
        auto& press = hand.AddComponent<engine::RayPress>();
        press.ray = hand.GetComponent<engine::RayInteractor>();
        press.trigger.name = i == 0 ? "LeftPinch" : "RightPinch";
        // Stretched along the ray by the press while it points at a panel's button or slider.
        SceneObject& line = b.Part(hand.Name() + "Rayo", &hand, Vec3(0.0f));
        line.SetLocalScale({kRayWidth, kRayWidth, 1.0f});
        b.Look(line, engine::MeshShape::Box, Vec3(1.0f), palette.ray);
        line.SetActive(false);
        press.line = line;
    }
}

engine::TextLabel& AddWorldLabel(const kit::SceneBuilder& b, SceneObject& parent, std::string name,
                                 const Vec3& position, float fontSize, std::string text) {
    engine::TextLabel& label = b.Label(std::move(name), &parent, {0.5f, 0.5f}, fontSize, std::move(text));
    label.Object().SetLocalPosition(position);
    label.worldAnchor = label.Object();
    return label;
}

Lobby AddLobby(const kit::SceneBuilder& b, const kit::Palette& palette, std::string panelName,
               const Vec2& panelSize, std::string title) {
    // The room of the centre, empty; the panel stands 1.4 m before the trainee, at chest height.
    constexpr float kFrontWallZ = 3.45f;
    constexpr Vec3 kRigPosition{4.2f, 0.0f, 2.6f};
    constexpr Vec3 kPanelPosition{4.2f, 1.35f, 1.2f};
    Lobby lobby;
    kit::AddRoom(b, palette, {kFrontWallZ});
    lobby.rig = kit::AddHeadMountedRig(b, palette, kRigPosition, kPanelPosition + Vec3(0.0f, 0.2f, 0.0f));
    AddHandPresses(b, palette, lobby.rig);
    TagTraineeBody(lobby.rig);
    lobby.click = &AddClickSound(b);
    lobby.panel =
        &AddWorldPanel(b, palette, std::move(panelName), kPanelPosition, panelSize, std::move(title));
    return lobby;
}

}  // namespace maniobra::menus
