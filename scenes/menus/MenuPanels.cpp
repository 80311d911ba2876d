#include "scenes/menus/MenuPanels.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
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
    engine::Engine& engine = b.Scene().GetEngine();
    SceneObject& sounds = b.Part("Sonidos", nullptr, Vec3(0.0f));
    auto& source = sounds.AddComponent<engine::SoundSource>();
    source.clip = scenes::MakeClickClip();
    source.output = &engine.GetServices().Emplace<engine::AudioMixer>(engine.GetLog());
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

Menus AddScreenMenus(const kit::SceneBuilder& b, const MenuTargets& targets) {
    Menus out;
    SonidoClick& click = AddClickSound(b);
    b.Part("EventSystem", nullptr, Vec3(0.0f)).AddComponent<engine::InterfacePointer>();

    SceneObject& camera = b.Part("Menu Camera", nullptr, targets.cameraPosition);
    camera.LookAt(targets.cameraLookAt);
    camera.AddComponent<engine::Camera>();

    // The main menu over the room.
    SceneObject& main = b.Part("MenuPrincipal", nullptr, Vec3(0.0f));
    AddImage(b, main, "Fondo", {0.5f, 0.5f}, {4096.0f, 4096.0f}, kBackdrop).blocksPointer = false;
    b.Label("Titulo", &main, {0.5f, 0.22f}, 56.0f, "Maniobra");
    b.Label("Subtitulo", &main, {0.5f, 0.32f}, 26.0f,
            "Maniobras en un centro de transformación de media tensión");
    engine::Button& play = AddScreenButton(b, main, "BotonJugar", "Jugar", {0.5f, 0.5f}, click);
    engine::Button& openOptions = AddScreenButton(b, main, "BotonOpciones", "Opciones", {0.5f, 0.6f}, click);
    engine::Button& quit = AddScreenButton(b, main, "BotonSalir", "Salir", {0.5f, 0.7f}, click);

    // The options panel, hidden until opened from the main menu.
    SceneObject& panel = b.Part("MenuOpciones", nullptr, Vec3(0.0f));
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
    slider.value = 0.0f;
    slider.fill = fill;
    engine::TextLabel& percentage = b.Label("Porcentaje", &panel, {0.5f, 0.49f}, 24.0f, "100%");
    engine::Button& restart = AddScreenButton(b, panel, "BotonReiniciar", "Reiniciar", {0.5f, 0.6f}, click);
    engine::Button& resume =
        AddScreenButton(b, panel, "BotonVolver", "Volver al ejercicio", {0.5f, 0.7f}, click);
    panel.SetActive(false);

    SceneObject& holder = b.Part("Menus", nullptr, Vec3(0.0f));
    auto& menu = holder.AddComponent<MenuManager>();
    menu.player = targets.player;
    menu.main_menu = main;
    menu.user_iface = targets.userInterface;
    menu.scenery = targets.scenery;
    menu.game_manager = targets.gameManager;
    auto& options = holder.AddComponent<OptionsMenu>();
    engine::AudioMixer& mixer = *b.Scene().GetEngine().GetServices().Find<engine::AudioMixer>();
    options.audioMixer = &mixer;
    options.volumeText = percentage;
    // The panel shows the volume that is: the mixer outlives the scene, a restart keeps it.
    slider.value = mixer.GetFloat("MasterVolume").value_or(0.0f);
    options.ChangeAudioVolume(slider.value);

    play.onClick.Bind(menu, &MenuManager::Play);
    play.onClick.Bind(options, &OptionsMenu::BackToGame);
    BindSetActive(openOptions.onClick, openOptions, main, false);
    BindSetActive(openOptions.onClick, openOptions, panel, true);
    quit.onClick.Bind(menu, &MenuManager::Close);
    slider.onValueChanged.Bind(options, &OptionsMenu::ChangeAudioVolume);
    restart.onClick.Bind(options, &OptionsMenu::ReiniciarNivel);
    BindSetActive(resume.onClick, resume, panel, false);
    resume.onClick.Bind(menu, &MenuManager::Play);
    resume.onClick.Bind(options, &OptionsMenu::BackToGame);

    out.menu = &menu;
    out.options = &options;
    out.mainMenu = &main;
    out.optionsPanel = &panel;
    return out;
}

engine::Button& AddWorldButton(const kit::SceneBuilder& b, const kit::Palette& palette, SceneObject& parent,
                               std::string name, std::string label, const Vec3& position,
                               SonidoClick& click) {
    constexpr Vec3 kSize{0.5f, 0.12f, 0.03f};
    SceneObject& object = b.Part(std::move(name), &parent, position);
    kit::SceneBuilder::Look(object, engine::MeshShape::Box, kSize, palette.panel);
    kit::SceneBuilder::BoxTrigger(object, kSize);
    auto& button = object.AddComponent<engine::Button>();
    button.inWorld = true;
    button.blocksPointer = false;  // not a rectangle of the screen
    button.label = label;
    AddWorldLabel(b, object, "Texto", Vec3(0.0f), 24.0f, std::move(label));
    button.onClick.Bind(click, &SonidoClick::playButton);
    return button;
}

void AddHandPresses(const kit::HeadMountedRig& rig) {
    for (std::size_t i = 0; i < rig.hands.size(); ++i) {
        SceneObject& hand = *rig.hands[i];
        auto& press = hand.AddComponent<engine::RayPress>();
        press.ray = hand.GetComponent<engine::RayInteractor>();
        press.trigger.name = i == 0 ? "LeftPinch" : "RightPinch";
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
    AddHandPresses(lobby.rig);
    TagTraineeBody(lobby.rig);
    lobby.click = &AddClickSound(b);
    SceneObject& panel = b.Part(std::move(panelName), nullptr, kPanelPosition);
    kit::SceneBuilder::Look(panel, engine::MeshShape::Box, {panelSize.x, panelSize.y, 0.02f}, palette.cabinet,
                            {0.0f, 0.0f, -0.03f});
    AddWorldLabel(b, panel, "Titulo", {0.0f, panelSize.y * 0.5f - 0.08f, 0.0f}, 30.0f, std::move(title));
    lobby.panel = &panel;
    return lobby;
}

}  // namespace maniobra::menus
