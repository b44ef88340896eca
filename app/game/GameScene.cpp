/*
 * Builds the brushing game's scene in code. Build picks the world and puts it in the bank, then
 * makes the camera, detection, canvas, mouth, lock, debrief, game, interface and audio, later
 * steps using what earlier ones made. Bank, game data, webcam renderer and analytics are reused
 * when they exist. Interface and game are joined by subscriptions kept on the canvas, whose
 * callbacks lock weak handles and skip what is gone. Game start brings up the game layer; game end
 * closes the popups and leads through the congratulations to the debrief.
 */
#include "app/game/GameScene.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/game/FaceHeadMarker.h"
#include "app/game/UIOnDebrief.h"
#include "app/startup/AppScenes.h"
#include "bridge/ar/ARObject.h"
#include "bridge/camera/CircularUnlocker.h"
#include "bridge/camera/DisplayWebcamRenderer.h"
#include "bridge/camera/UnlockAdvertisement.h"
#include "bridge/camera/WebcamRenderer.h"
#include "bridge/native/PluginEventListener.h"
#include "bridge/tracking/FaceDetectionManager.h"
#include "core/analytics/AnalyticsSendEvent.h"
#include "core/analytics/ICurrentProfileID.h"
#include "core/audio/AudioMixerConstants.h"
#include "core/scenes/SceneUtils.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/container/Container.h"
#include "engine/core/Subscription.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/settings/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/content/ContentParts.h"
#include "game/content/TutorialContent.h"
#include "game/content/WorldContent.h"
#include "game/debrief/DebriefingBrushing.h"
#include "game/hud/OnWinScreenEvent.h"
#include "game/hud/PauseMenuPopup.h"
#include "game/hud/UIAudioConfig.h"
#include "game/hud/UIEventOnRewards.h"
#include "game/hud/UIFelicitationPannel.h"
#include "game/hud/UIGameCanvas.h"
#include "game/hud/UIGameCurrentScoreView.h"
#include "game/hud/UIGameEndScoreView.h"
#include "game/hud/UIGameTimerGauge.h"
#include "game/hud/UILevelIndicator.h"
#include "game/hud/UISetByUnlockMask.h"
#include "game/hud/UIdisplayGameEnd.h"
#include "game/loop/TovixGame.h"
#include "game/progress/LevelConfigurationList.h"
#include "game/progress/ResourcesBank.h"
#include "game/render/LayerController.h"
#include "game/render/Mouth.h"
#include "game/session/GameDataManager.h"
#include "game/stores/HomeSceneInstaller.h"
#include "game/stores/ProgressDataMigration.h"
#include "game/teeth/Tooth.h"
#include "game/teeth/ToothChangeColor.h"
#include "game/teeth/ToothRepresentation.h"
#include "platform/analytics/ProductAnalyticsClient.h"

namespace TovixApp {

namespace {

using Havlora::ToothbrushPosition;

constexpr int kZoneCount = TovixHavlora::TovixGame::kZoneCount;
constexpr int kTeethPerZone = 3;
const std::vector<engine::Color>& kToothSteps = Havlora::ToothChangeColor::CleanSteps();

// Gives the child a RectTransform in every case, which Stretch, Place and the gauge's bar rely on.
// The size may be left out for plain containers and for objects that are stretched afterwards.
engine::SceneObject& UiChild(engine::SceneObject& parent, const std::string& name,
                             engine::Vector2 size = {}) {
    auto& child = parent.CreateChild(name);
    child.AddComponent<engine::RectTransform>(size);
    child.SetLocalPosition({0, 0, 0});
    return child;
}

// Fills its parent's rectangle.
void Stretch(engine::SceneObject& object) {
    // Anchors at opposite corners tie the object to its parent's rectangle. An object without a
    // RectTransform is left as it is.
    if (auto* rect = object.GetComponent<engine::RectTransform>()) {
        rect->anchorMin = {0, 0};
        rect->anchorMax = {1, 1};
    }
}

// The world by its level name; an empty name is the first world, none without worlds.
std::optional<Havlora::MapLevelConfig> ChooseWorld(const std::vector<Havlora::MapLevelConfig>& worlds,
                                                   const std::string& name) {
    if (name.empty()) {
        if (worlds.empty()) {
            return std::nullopt;
        }
        // Returned by value, so the templates put on the played world later do not change the list
        // or the bank it came from.
        return worlds.front();
    }
    const auto found = std::find_if(worlds.begin(), worlds.end(), [&](const Havlora::MapLevelConfig& world) {
        return world.levelName == name;
    });
    if (found == worlds.end()) {
        // A wrong name is an error rather than a fall back to the first world. Build asks before
        // it creates any object, so the throw leaves no half-built scene behind.
        throw std::invalid_argument("GameScene: no world named \"" + name + "\"");
    }
    return *found;
}

// The world's feedback templates (tooth, toothbrush and enemies feedbacks) go on the played
// world before the bank holds it, so the game copies them onto this scene's teeth. A world
// without content is reported there and plays without templates.
void ApplyWorldContent(std::optional<Havlora::MapLevelConfig>& world) {
    if (world) {
        Havlora::WorldContent().Apply(*world);
    }
}

Havlora::ResourcesBank& MakeBank(engine::Engine& engine, const Havlora::LevelConfigurationList& list) {
    // The facade keeps its own object across loads.
    auto& bank =
        engine.CreateObject("ResourcesBank")
            .AddComponent<Havlora::ResourcesBank>(list.MapLevelConfigurations, list.ShopLevelConfiguration);
    // The home scene binds the progress migration that the facade runs when injected; a game
    // scene built first binds its own, in a scene container over the project's services.
    engine::Container scene = engine.Services();
    // A migration that is already bound is kept; the installer runs just when none is there.
    if (!scene.Has<Havlora::ProgressDataMigration>()) {
        Havlora::HomeSceneInstaller().InstallBindings(scene);
    }
    // Injection comes last because the facade runs the migration during it, so the binding above
    // has to be in place by then.
    bank.Inject(scene);
    return bank;
}

Havlora::GameDataManager& MakeGameData(engine::Engine& engine) {
    // Game data outlives a single build: an instance left by an earlier scene is handed back, and
    // a new object is made when there is none.
    if (auto* data = Havlora::GameDataManager::Instance()) {
        return *data;
    }
    return engine.CreateObject("GameDataManager").AddComponent<Havlora::GameDataManager>();
}

} // namespace

// An existing renderer wins and the options are then ignored, so a camera size takes effect just
// for the caller that creates it. An unreadable configuration throws std::runtime_error before the
// object is created; UIPhotoBoothTryOn catches it and logs it.
void GameScene::PlaceWebcamRenderer(engine::Engine& engine, const Options& options) {
    if (Havlora::WebcamRenderer::Instance() != nullptr) {
        return;
    }
    auto config = Havlora::WebcamRendererConfig::Load(engine.Assets());
    if (!config) {
        throw std::runtime_error("GameScene: the camera configuration cannot be read: " + config.error());
    }
    // Both sizes must be positive to replace the configured ones: 640 by 480 is taken, while 640
    // by 0 keeps the loaded width and height together.
    if (options.cameraWidth > 0 && options.cameraHeight > 0) {
        config->WebcamW = options.cameraWidth;
        config->WebcamH = options.cameraHeight;
    }
    auto& renderer = engine.CreateObject("WebcamRenderer").AddComponent<Havlora::WebcamRenderer>();
    renderer.Config = std::make_shared<Havlora::WebcamRendererConfig>(*config);
}

namespace {

// The camera's detection messages, read and turned into the face and brush events.
void MakeDetection(engine::Engine& engine) {
    auto& receiver = engine.CreateObject("PluginReceiver");
    receiver.AddComponent<Havlora::PluginEventListener>();
    receiver.AddComponent<Havlora::FaceDetectionManager>();
}

void MakeMainCamera(engine::Engine& engine) {
    auto& camera = engine.CreateObject("Main Camera");
    camera.SetTag(std::string(engine::Camera::kMainCameraTag));
    camera.AddComponent<engine::Camera>();
}

void MakeAnalytics(engine::Engine& engine) {
    const auto& services = engine.Services();
    const auto profile = services.TryResolve<TovixCore::Analytics::ICurrentProfileID>();
    // Makes repeated calls harmless: Build and PlaceAnalytics both end here, and the second finds
    // the object by its name. Without a profile id service no analytics object is made, as the
    // component is bound to one.
    if (engine.Find(AnalyticsSendEvent::ObjectName) != nullptr || !profile) {
        return;
    }
    // The product client only hears the front when it is switched on; without one bound the
    // front keeps its own, so the game's events still reach the web client.
    auto product = services.TryResolve<platform::ProductAnalyticsClient>();
    if (!product) {
        product = std::make_shared<platform::ProductAnalyticsClient>();
    }
    engine.CreateObject(AnalyticsSendEvent::ObjectName)
        .AddComponent<AnalyticsSendEvent>()
        .InjectBindings(product, profile);
}

// Shows the camera picture once the renderer has initialised its camera (on its first frame):
// a picture shown before that would start a camera that does not exist yet.
class ShowWhenCameraReady : public engine::Component {
public:
    engine::ObjectHandle target;

    // Returns whether the camera was ready. Called once directly while the canvas is built and
    // then from Update on each frame until it succeeds.
    bool TryShow() {
        auto* renderer = Havlora::WebcamRenderer::Instance();
        if (renderer == nullptr || !renderer->IsInitialized()) {
            return false;
        }
        if (auto shown = target.lock()) {
            shown->SetActive(true);
        }
        // Ends the polling: a disabled component gets no more updates. This also happens when the
        // target is gone, since there is nothing left to show.
        SetEnabled(false);
        return true;
    }

protected:
    void Update() override { TryShow(); }
};

// What MakeCanvas hands on to the later steps. The two plain pointers serve while Build runs; the
// three handles go to the game, which keeps them longer.
struct Interface {
    engine::ObjectHandle outside;
    engine::ObjectHandle tooHard;
    engine::ObjectHandle tooSlow;
    engine::SceneObject* canvas = nullptr;
    engine::SceneObject* gameUi = nullptr;
};

// Keeps the scene's wiring between the interface and the game for the scene's life.
class InterfaceBindings : public engine::Component {
public:
    // Callbacks stay connected as long as this list holds their subscriptions, so the wiring goes
    // when the canvas does.
    std::vector<engine::Subscription> bindings;
};

// The end of the gain animation, told by the clip's last event.
class ScoreAnimationEnd : public engine::Component {
public:
    // GainController puts this same name in its clip. The two must match, or the end of the gain
    // animation never reaches the view.
    static constexpr const char* EventName = "OnAnimationEnd";

protected:
    void Awake() override {
        RegisterMessage(EventName, [this](const std::string&) {
            // The view is looked up when the message comes, not on waking, so the two components
            // may be added to the object in either order.
            if (auto* view = Object().GetComponent<Havlora::UIGameCurrentScoreView>()) {
                view->OnAnimationEnd();
            }
        });
    }
};

Interface MakeCanvas(engine::Engine& engine, engine::Vector2 size) {
    auto& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::RectTransform>(size);
    Havlora::ContentParts::SetLayer(canvas, "UI");

    auto& picture = UiChild(canvas, "CameraRenderer");
    picture.SetTag(Havlora::ARObject::CameraRendererTag);
    Stretch(picture);
    // Hidden before its display component is added, so the display cannot start the camera early.
    // ShowWhenCameraReady activates it later.
    picture.SetActive(false);
    // The display before its image: the engine tears components down in order, and the display
    // clears the image as it goes.
    picture.AddComponent<Havlora::DisplayWebcamRenderer>(
        Havlora::DisplayWebcamRenderer::RendererType::RawImage);
    picture.AddComponent<engine::RawImage>();
    auto& starter = canvas.AddComponent<ShowWhenCameraReady>();
    starter.target = picture.Handle();
    // Tried at once for a renderer kept from an earlier scene: if it is already initialised the
    // picture shows without waiting for the first update.
    starter.TryShow();

    for (const char* tag : {"MaskLayer", "ScoreTarget", "RewardIconTarget"}) {
        auto& target = UiChild(canvas, tag);
        target.SetTag(tag);
        // The tag is compared as text, since comparing the two pointers would not be reliable. The
        // mask layer covers the canvas, while the score and reward targets stay points at the
        // centre.
        if (std::string(tag) == "MaskLayer") {
            Stretch(target);
        }
    }
    auto& gameUi = UiChild(canvas, "GameUI");
    Stretch(gameUi);
    Havlora::ContentParts::SetLayer(gameUi, "GameUI");
    Interface alerts;
    alerts.canvas = &canvas;
    alerts.gameUi = &gameUi;
    // Makes one brushing alert, hidden at first. The handles returned here end up in the game's
    // three AnimationBrush fields, through which it can reach them.
    const auto alert = [&](const char* name) {
        auto& object = UiChild(gameUi, name, {400, 400});
        object.AddComponent<engine::Image>();
        object.SetActive(false);
        return object.Handle();
    };
    alerts.outside = alert("AnimationBrushOutside");
    alerts.tooHard = alert("AnimationBrushTooHard");
    alerts.tooSlow = alert("AnimationBrushTooSlow");
    return alerts;
}

// Two states driven by a single bool: setting Alert moves the mouth to the alert state and
// clearing it moves it back, so no separate reset is needed.
std::shared_ptr<const engine::AnimatorController> MouthController() {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->parameters.push_back({"Alert", engine::AnimatorParameterType::Bool});
    controller->states.push_back({"Idle"});
    controller->states.push_back({"Alert"});
    controller->transitions.push_back({"Idle", "Alert", {{engine::AnimatorConditionMode::If, "Alert"}}});
    controller->transitions.push_back({"Alert", "Idle", {{engine::AnimatorConditionMode::IfNot, "Alert"}}});
    // Checked once the states, parameters and transitions are in place, since transitions name
    // their states and conditions name their parameters as plain text.
    controller->Validate();
    return controller;
}

// Zones 0 to 4, left to right along the top jaw, then the bottom one, the centre between.
engine::Vector3 ZoneOffset(int zone) {
    // Indexed without a check, so the zone must lie in 0 to kZoneCount - 1, as in the loops below.
    // The list holds five entries: a larger kZoneCount would still compile and give the added
    // zones a default offset.
    static constexpr std::array<engine::Vector3, kZoneCount> offsets{
        {{-220, 120, 0}, {220, 120, 0}, {-220, -120, 0}, {220, -120, 0}, {0, 0, 0}}};
    return offsets[static_cast<std::size_t>(zone)];
}

void MakeMouth(engine::SceneObject& root) {
    auto& mouth = root.CreateChild("Mouth");
    mouth.AddComponent<engine::Animator>(MouthController());
    mouth.AddComponent<Havlora::Mouth>();
    for (int zone = 0; zone < kZoneCount; ++zone) {
        auto& zoneObject = mouth.CreateChild("Zone" + std::to_string(zone));
        zoneObject.SetLocalPosition(ZoneOffset(zone));
        for (int index = 0; index < kTeethPerZone; ++index) {
            auto& toothObject = zoneObject.CreateChild("Tooth" + std::to_string(index));
            toothObject.SetLocalPosition(ZoneOffset(zone) + engine::Vector3{(index - 1) * 70.0f, 0, 0});
            auto& tooth = toothObject.AddComponent<Havlora::Tooth>();
            // The loop number is used directly as the enum's value, here and in the debrief, so a
            // reordering of ToothbrushPosition would attach teeth to the wrong zone.
            tooth.position = static_cast<ToothbrushPosition>(zone);
            auto& real = toothObject.CreateChild("RealTransform");
            real.SetLocalPosition({0, 0, 0});
            auto& picture = toothObject.CreateChild("Representation");
            picture.SetLocalPosition({0, 0, 0});
            // The image starts on the first colour of the same list the colour changer steps
            // through, so the drawn colour and the steps agree before any brushing.
            picture.AddComponent<engine::Image>(kToothSteps.front());
            picture.AddComponent<Havlora::ToothChangeColor>().steps = kToothSteps;
            tooth.RealTransform = real.Handle();
            tooth.Representation = picture.Handle();
        }
    }
}

Havlora::CircularUnlocker& MakeLocker(engine::SceneObject& root, engine::Vector2 picture) {
    auto& locker = UiChild(root, "Locker", picture);
    Havlora::ContentParts::SetLayer(locker, "Locker");
    auto& lock = locker.AddComponent<Havlora::CircularUnlocker>();
    lock.Duration = 3;
    // The gauge point is the picture's centre, where the lock stands.
    auto& gauge = UiChild(locker, "jaugePosition", {200, 200});
    auto& head = UiChild(locker, "zoneHead", {150, 150});
    head.AddComponent<engine::RawImage>();
    lock.jaugePosition = gauge.Handle();
    lock.zoneHead = head.Handle();
    // One object plays two parts: it is both the gauge and the point where the gauge stands.
    lock.jauge = gauge.Handle();
    auto& marker = locker.AddComponent<FaceHeadMarker>();
    // The marker moves the very object that the lock knows as zoneHead, so the lock follows the
    // detected head through this object's position.
    marker.marker = head.Handle();
    // Must be the size the canvas and the locker were made with, because face ratios are
    // multiplied by it. With another size the marker would drift away from the head towards the
    // edges of the picture.
    marker.pictureSize = picture;
    auto& hints = locker.AddComponent<Havlora::UnlockAdvertisement>();
    hints.FrontClose = UiChild(locker, "FrontClose").Handle();
    hints.FrontFar = UiChild(locker, "FrontFar").Handle();
    hints.Right = UiChild(locker, "Right").Handle();
    hints.Left = UiChild(locker, "Left").Handle();
    return lock;
}

Havlora::DebriefingBrushing& MakeDebrief(engine::SceneObject& root) {
    auto& debriefObject = UiChild(root, "DebriefingBrushing");
    // Shown by the end of the game, which scores it on showing.
    debriefObject.SetActive(false);
    auto& debrief = debriefObject.AddComponent<Havlora::DebriefingBrushing>();
    auto& mouth = UiChild(debriefObject, "DebriefMouth");
    debrief.Mouth = mouth.Handle();
    for (int zone = 0; zone < kZoneCount; ++zone) {
        auto& drawn = UiChild(mouth, "DrawnTooth" + std::to_string(zone), {80, 80});
        // The debrief's mouth is the game's layout at half scale: zone 0 goes from (-220, 120) to
        // (-110, 60).
        drawn.SetLocalPosition(ZoneOffset(zone) * 0.5f);
        drawn.AddComponent<engine::Image>(kToothSteps.front());
        drawn.AddComponent<Havlora::ToothChangeColor>().steps = kToothSteps;
        auto& representation = drawn.AddComponent<Havlora::ToothRepresentation>();
        representation.position = static_cast<ToothbrushPosition>(zone);
        // Pushed in zone order, so the index in Teeth equals the zone number.
        debrief.Teeth.push_back(representation.WeakFromThis<Havlora::ToothRepresentation>());
    }
    auto& percentage = UiChild(debriefObject, "Percentage");
    debrief.Percentage = percentage.AddComponent<engine::Text>().WeakFromThis<engine::Text>();
    // Tiers are named from 1 but stored from 0: the text with suffix 1 is victoryTexts[0] and the
    // one with suffix 6 is victoryTexts[5]. They start hidden, so showing the debrief alone
    // displays none of them.
    for (int tier = 1; tier <= 6; ++tier) {
        auto& text =
            UiChild(debriefObject, Havlora::DebriefingBrushing::victoryTextPrefix + std::to_string(tier));
        text.AddComponent<engine::Text>();
        text.SetActive(false);
        debrief.victoryTexts.push_back(text.Handle());
    }
    return debrief;
}

std::shared_ptr<const engine::AnimatorController> GainController() {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->parameters.push_back(
        {Havlora::UIGameCurrentScoreView::HarvestTrigger, engine::AnimatorParameterType::Trigger});
    controller->states.push_back({"Idle"});
    // The event sits at 0.5 s, the very end of a clip of 0.5 s that does not loop, so it is sent
    // once for each gain. Shortening the clip means moving the event with it.
    engine::AnimationClip gain{"Gain", 0.5f, false, {{0.5f, ScoreAnimationEnd::EventName, {}}}};
    controller->states.push_back({"Gain", gain});
    controller->transitions.push_back(
        {"Idle",
         "Gain",
         {{engine::AnimatorConditionMode::If, Havlora::UIGameCurrentScoreView::HarvestTrigger}}});
    // No condition, just the full length of the clip: the state falls back to Idle by itself,
    // ready for the next harvest trigger.
    controller->transitions.push_back({"Gain", "Idle", {}, 1.0f});
    controller->Validate();
    return controller;
}

// The win screen plays once as the panel shows, then tells whether the special reward was won.
std::shared_ptr<const engine::AnimatorController> WinController() {
    auto controller = std::make_shared<engine::AnimatorController>();
    engine::AnimatorState win{"Win", engine::AnimationClip{"Win", 3.0f, false, {}}};
    // A factory rather than an object, because the controller is shared and read-only: each call
    // makes a separate behaviour, so no state is carried in the controller.
    win.behaviours.push_back([] { return std::make_unique<Havlora::OnWinScreenEvent>(); });
    controller->states.push_back(std::move(win));
    controller->states.push_back({"Shown"});
    controller->transitions.push_back({"Win", "Shown", {}, 1.0f});
    controller->Validate();
    return controller;
}

// At that offset from its parent's centre.
void Place(engine::SceneObject& object, engine::Vector3 position) {
    // The z given by callers is dropped, as an anchored position has two axes. Without a
    // RectTransform nothing moves.
    if (auto* rect = object.GetComponent<engine::RectTransform>()) {
        rect->anchoredPosition = {position.x, position.y};
    }
}

engine::Button& MakeButton(engine::SceneObject& parent, const std::string& name, engine::Vector2 size,
                           engine::Vector3 position) {
    auto& object = UiChild(parent, name, size);
    Place(object, position);
    auto& image = object.AddComponent<engine::Image>();
    auto& button = object.AddComponent<engine::Button>();
    // The image is added before the button so that it can be named here as the graphic the button
    // acts on.
    button.targetGraphic = image.WeakFromThis<engine::Image>();
    return button;
}

engine::Toggle& MakeToggle(engine::SceneObject& parent, const std::string& name, engine::Vector3 position) {
    auto& object = UiChild(parent, name, {120, 120});
    Place(object, position);
    object.AddComponent<engine::Image>();
    return object.AddComponent<engine::Toggle>();
}

std::shared_ptr<engine::AudioMixer> MakeMixer(engine::Engine& engine) {
    using Keys = TovixCore::AudioMixerConstants;
    auto mixer = std::make_shared<engine::AudioMixer>("MainMixer");
    const engine::SettingsStore& settings = engine.Settings();
    for (const char* key : {Keys::MusicVolKey, Keys::SFXVolKey, Keys::UIVolKey}) {
        // The same key names the mixer's parameter and the stored setting, so the mixer starts at
        // the volumes kept in the settings.
        mixer->ExposeParameter(key, settings.GetFloat(key));
    }
    return mixer;
}

// The unfinished game is dropped: only an ended game saves.
void LeaveForHome() {
    TovixCore::SceneUtils::LaunchScene(AppScenes::MainMenuSceneName, engine::LoadSceneMode::Single);
}

// Callbacks and components hold these handles instead of references, so they do not keep a
// component alive and have to lock the handle before use.
template <class T>
engine::ComponentHandle<T> HandleOf(T& component) {
    return component.template WeakFromThis<T>();
}

// The game's interface: the game layer (time gauge, diamonds, pause button, world number) shown
// while the game plays, the spit alert raised by the gauge at half time, the pause popup, and
// the end panels: the congratulations for a won mask, then the debrief with its hooks and the
// all-worlds panel.
void MakeHud(engine::Engine& engine, const Interface& ui, TovixHavlora::TovixGame& game,
             Havlora::DebriefingBrushing& debrief, GameScene::Handles& handles) {
    engine::SceneObject& canvasObject = *ui.canvas;
    engine::SceneObject& gameUi = *ui.gameUi;
    auto& bindings = canvasObject.AddComponent<InterfaceBindings>().bindings;
    const auto gameHandle = HandleOf(game);

    // The game layer.
    auto& gaugeObject = UiChild(gameUi, "TimerGauge", {600, 40});
    Place(gaugeObject, {0, 880, 0});
    auto& bar = UiChild(gaugeObject, "Bar", {600, 40});
    bar.AddComponent<engine::Image>();
    auto& gauge = gaugeObject.AddComponent<Havlora::UIGameTimerGauge>();
    gauge.tovixGame = gameHandle;
    // Dereferenced without a check because UiChild has just given the bar its RectTransform.
    gauge.ProgressBar = HandleOf(*bar.GetComponent<engine::RectTransform>());

    auto& scoreObject = UiChild(gameUi, "CurrentScore", {200, 80});
    Place(scoreObject, {380, 880, 0});
    scoreObject.AddComponent<engine::Animator>(GainController());
    auto& score = scoreObject.AddComponent<Havlora::UIGameCurrentScoreView>();
    // Has to sit on the same object as the animator and the score view: the clip's event arrives
    // on this object and is passed to the view found there.
    scoreObject.AddComponent<ScoreAnimationEnd>();
    score.ScoreLabel = HandleOf(UiChild(scoreObject, "Score").AddComponent<engine::Text>("0"));
    score.AdditionLabel = HandleOf(UiChild(scoreObject, "Addition").AddComponent<engine::Text>());

    auto& levelObject = UiChild(gameUi, "LevelIndicator", {100, 80});
    Place(levelObject, {-380, 880, 0});
    levelObject.AddComponent<engine::Text>();
    levelObject.AddComponent<Havlora::UILevelIndicator>();

    auto& pauseButton = MakeButton(gameUi, "PauseButton", {120, 120}, {-460, 780, 0});

    auto& canvas = canvasObject.AddComponent<Havlora::UIGameCanvas>();
    canvas.GameLayerObjects = {gaugeObject.Handle(), scoreObject.Handle(), levelObject.Handle(),
                               pauseButton.Object().Handle()};
    // The canvas made its layers as it woke, before the scene listed the game layer.
    canvas.Layers[Havlora::UIGameCanvas::EGameScreenLayer::Game].objects = canvas.GameLayerObjects;
    handles.canvas = &canvas;
    handles.gauge = &gauge;
    const auto canvasHandle = HandleOf(canvas);
    // Copied into several bindings below, so it captures the weak handle by value and not the
    // local canvas reference, which ends with this function.
    const auto popLayer = [canvasHandle](Havlora::UIGameCanvas::EGameScreenLayer layer) {
        if (auto shown = canvasHandle.lock()) {
            shown->PopLayer(static_cast<int>(layer));
        }
    };
    bindings.push_back(game.GameStartNotify().Connect(
        [popLayer] { popLayer(Havlora::UIGameCanvas::EGameScreenLayer::Game); }));

    // The spit alert, over the masked game layers.
    auto& spit = UiChild(canvasObject, GameScene::SpitAlertName, {900, 900});
    spit.AddComponent<engine::Image>();
    UiChild(spit, "SpitText", {800, 200}).AddComponent<engine::Text>();
    auto& spitButton = MakeButton(spit, GameScene::SpitButtonName, {400, 160}, {0, -300, 0});
    auto& dontShow = MakeToggle(spit, "DontShowAgain", {-300, -300, 0});
    // The game gets the toggle itself and reads the player's choice when the spit button calls
    // ToggleSpitAlertDisplay.
    game.toggleSpit = HandleOf(dontShow);
    spit.SetActive(false);
    const auto spitHandle = spit.Handle();
    bindings.push_back(gauge.OnTimeIsMiddle.Connect([spitHandle] {
        if (auto alert = spitHandle.lock()) {
            alert->SetActive(true);
        }
    }));
    // Closes the alert, lets the game take the toggle's choice, brings its interface back and then
    // resumes. The resume names SpitAlert as its holder while the popup names PauseMenu, so the
    // two reasons for a pause stay apart.
    bindings.push_back(spitButton.onClick.Connect([spitHandle, gameHandle] {
        if (auto alert = spitHandle.lock()) {
            alert->SetActive(false);
        }
        if (auto played = gameHandle.lock()) {
            played->ToggleSpitAlertDisplay();
            played->HideUI(false);
            played->ResumeGameplay(TovixHavlora::TovixGame::PauseHolder::SpitAlert);
        }
    }));

    // The pause popup.
    auto& pause = UiChild(canvasObject, GameScene::PausePopupName, {900, 900});
    pause.AddComponent<engine::Image>();
    auto& yes = MakeButton(pause, "Yes", {400, 160}, {-220, -300, 0});
    auto& no = MakeButton(pause, GameScene::PauseNoButtonName, {400, 160}, {220, -300, 0});
    auto& musicToggle = MakeToggle(pause, "Music", {-200, 0, 0});
    auto& sfxToggle = MakeToggle(pause, "Sfx", {200, 0, 0});
    const auto pauseHandle = pause.Handle();
    // Yes goes back to the game and No leaves it for the home scene. The yes callback undoes what
    // the pause button did: it hides the popup, returns to the game layer and resumes under the
    // same PauseMenu holder.
    auto& popup = pause.AddComponent<Havlora::PauseMenuPopup>(Havlora::PauseMenuPopup::Setup{
        .YesButton = HandleOf(yes),
        .NoButton = HandleOf(no),
        .onClickYes =
            [pauseHandle, gameHandle, popLayer] {
                if (auto shown = pauseHandle.lock()) {
                    shown->SetActive(false);
                }
                popLayer(Havlora::UIGameCanvas::EGameScreenLayer::Game);
                if (auto played = gameHandle.lock()) {
                    played->ResumeGameplay(TovixHavlora::TovixGame::PauseHolder::PauseMenu);
                }
            },
        .onClickNo = LeaveForHome,
    });
    popup.toggleMusic = HandleOf(musicToggle);
    popup.toggleSfx = HandleOf(sfxToggle);
    popup.audioMixer = MakeMixer(engine);
    const auto popupHandle = HandleOf(popup);
    bindings.push_back(musicToggle.onValueChanged.Connect([popupHandle](bool on) {
        if (auto shown = popupHandle.lock()) {
            shown->SwitchMusic(on);
        }
    }));
    bindings.push_back(sfxToggle.onValueChanged.Connect([popupHandle](bool on) {
        if (auto shown = popupHandle.lock()) {
            shown->SwitchSFX(on);
        }
    }));
    pause.SetActive(false);
    bindings.push_back(pauseButton.onClick.Connect([pauseHandle, gameHandle, popLayer] {
        auto played = gameHandle.lock();
        // Once the game has ended the button does nothing; otherwise the pause layer could replace
        // the congratulations or the debrief.
        if (!played || played->IsGameEnd()) {
            return;
        }
        played->PauseGameplay(TovixHavlora::TovixGame::PauseHolder::PauseMenu);
        popLayer(Havlora::UIGameCanvas::EGameScreenLayer::Pause);
        if (auto shown = pauseHandle.lock()) {
            shown->SetActive(true);
        }
    }));

    // The end panels.
    auto& congrats = UiChild(canvasObject, GameScene::CongratsPanelName, {900, 1200});
    congrats.AddComponent<engine::Image>();
    auto& maskPicture = UiChild(congrats, "Mask", {500, 500});
    maskPicture.AddComponent<engine::Image>();
    // The container type has to name the component that carries the sprite, here the Image added
    // to the same object just above.
    maskPicture.AddComponent<Havlora::UISetByUnlockMask>().ContainerType = Havlora::ESpriteContainer::Image;
    congrats.AddComponent<engine::Animator>(WinController());
    auto& felicitation = congrats.AddComponent<Havlora::UIFelicitationPannel>();
    auto& rewards = congrats.AddComponent<Havlora::UIEventOnRewards>();
    congrats.SetActive(false);

    // Still inactive since MakeDebrief, so adding the hooks, score and panels here does not start
    // the scoring that comes with showing it.
    auto& debriefObject = debrief.Object();
    // On the interface's canvas, so it is drawn and its buttons can be pressed.
    debriefObject.SetParent(canvasObject);
    auto& endScore = UiChild(debriefObject, "EndScore");
    debriefObject.AddComponent<Havlora::UIGameEndScoreView>().ScoreLabel =
        HandleOf(endScore.AddComponent<engine::Text>());
    auto& allWorlds = UiChild(debriefObject, GameScene::AllWorldsPanelName, {900, 900});
    allWorlds.AddComponent<engine::Image>();
    allWorlds.SetActive(false);
    debriefObject.AddComponent<Havlora::UIdisplayGameEnd>().EndPanel = allWorlds.Handle();
    auto& hooks = debriefObject.AddComponent<UIOnDebrief>();
    hooks.infoDebriefing = HandleOf(debrief);
    handles.debriefHooks = &hooks;
    auto& home = MakeButton(debriefObject, GameScene::HomeButtonName, {400, 160}, {0, -800, 0});
    bindings.push_back(home.onClick.Connect(LeaveForHome));

    const auto congratsHandle = congrats.Handle();
    const auto debriefHandle = debriefObject.Handle();
    // Swaps the panels: the congratulations go first, then the debrief appears, so the two are not
    // up together.
    const auto showDebrief = [congratsHandle, debriefHandle] {
        if (auto shown = congratsHandle.lock()) {
            shown->SetActive(false);
        }
        if (auto shown = debriefHandle.lock()) {
            shown->SetActive(true);
        }
    };
    // Both outcomes lead to the debrief. Connecting just one of them would leave the player on the
    // congratulations panel whenever the other is raised.
    bindings.push_back(rewards.OnRewards.Connect(showDebrief));
    bindings.push_back(rewards.OnNoRewards.Connect(showDebrief));
    const auto felicitationHandle = HandleOf(felicitation);
    // The game may end with the pause popup or the spit alert open, so both are closed before the
    // end layer comes up. The congratulations panel is told last; the debrief follows from the
    // reward events above, not from here.
    bindings.push_back(game.GameEndNotify().Connect([popLayer, pauseHandle, spitHandle, felicitationHandle] {
        for (const auto& handle : {pauseHandle, spitHandle}) {
            if (auto shown = handle.lock()) {
                shown->SetActive(false);
            }
        }
        popLayer(Havlora::UIGameCanvas::EGameScreenLayer::Congrats);
        if (auto panel = felicitationHandle.lock()) {
            panel->OnGameEnd();
        }
    }));
}

// The world's music and its end jingles, chosen as the scene wakes.
void MakeAudio(engine::Engine& engine, engine::SceneObject& root) {
    auto& audio = root.CreateChild("Audio");
    // Kept inactive while it is filled, so a source that plays on waking stays silent until the
    // config and its three sources are in place. The activation at the end wakes them together.
    audio.SetActive(false);
    // The music starts as it wakes, after the config gave it its clip; the jingles wait for the end.
    const auto source = [&audio](const char* name, bool playOnAwake) {
        auto& made = audio.CreateChild(name).AddComponent<engine::AudioSource>();
        made.playOnAwake = playOnAwake;
        return HandleOf(made);
    };
    audio.AddComponent<Havlora::UIAudioConfig>(Havlora::UIAudioConfig::Sources{
        .GameAudio = source("GameAudio", true),
        .EndAudio = source("EndAudio", false),
        .EndVarAudio = source("EndVarAudio", false),
        .audioMixer = MakeMixer(engine),
    });
    audio.SetActive(true);
}

} // namespace

// For scenes that need the bank before a game is built. It holds no chosen world yet; a later
// Build finds this same bank and sets the world on it. Resolving the level list is skipped when a
// bank exists.
Havlora::ResourcesBank& GameScene::PlaceBank(engine::Engine& engine) {
    if (auto* bank = Havlora::ResourcesBank::Instance()) {
        return *bank;
    }
    return MakeBank(engine, *engine.Services().Resolve<const Havlora::LevelConfigurationList>());
}

void GameScene::PlaceAnalytics(engine::Engine& engine) {
    MakeAnalytics(engine);
}

GameScene::Handles GameScene::Build(engine::Engine& engine, const Options& options) {
    engine::Container& services = engine.Services();
    auto* existingBank = Havlora::ResourcesBank::Instance();
    // Null when a bank exists, as its own levels are used then. Both later uses test existingBank
    // first, so the null list is not dereferenced, and keeping the pointer here keeps the
    // referenced worlds alive.
    const auto list =
        existingBank == nullptr ? services.Resolve<const Havlora::LevelConfigurationList>() : nullptr;
    const auto& worlds = existingBank != nullptr ? existingBank->Levels : list->MapLevelConfigurations;
    // Refused before anything is built.
    std::optional<Havlora::MapLevelConfig> world = ChooseWorld(worlds, options.world);
    ApplyWorldContent(world);

    Handles handles;
    handles.bank = existingBank != nullptr ? existingBank : &MakeBank(engine, *list);
    handles.bank->SetWorldConfig(std::move(world));
    handles.gameData = &MakeGameData(engine);
    PlaceWebcamRenderer(engine, options);
    MakeDetection(engine);
    MakeAnalytics(engine);
    // The mouth frames itself and the layer controller finds its camera when they wake.
    MakeMainCamera(engine);

    // The size used when no screen service is bound. The canvas, the locker and the head marker
    // share this one value, which keeps face positions and the drawn picture in the same units.
    engine::Vector2 picture{1080, 1920};
    if (auto screen = services.TryResolve<engine::Screen>()) {
        picture = {static_cast<float>(screen->Width()), static_cast<float>(screen->Height())};
    }
    const Interface alerts = MakeCanvas(engine, picture);

    auto& root = engine.CreateObject("Game");
    MakeMouth(root);
    auto& lock = MakeLocker(root, picture);
    handles.debrief = &MakeDebrief(root);
    auto& gameObject = root.CreateChild("TovixGame");
    gameObject.AddComponent<Havlora::LayerController>();
    auto& game = gameObject.AddComponent<TovixHavlora::TovixGame>();
    // The links are set before Build returns, so no frame runs on a game that lacks its lock,
    // alerts or debrief.
    game._Locker = lock.WeakFromThis<Havlora::CircularUnlocker>();
    game.AnimationBrushOutside = alerts.outside;
    game.AnimationBrushTooHard = alerts.tooHard;
    game.AnimationBrushTooSlow = alerts.tooSlow;
    game.debriefBrushing = handles.debrief->WeakFromThis<Havlora::DebriefingBrushing>();
    handles.game = &game;
    // Comes after the game and the debrief because it subscribes to the first and moves the second
    // onto the canvas. It also fills the canvas, gauge and debriefHooks handles.
    MakeHud(engine, alerts, game, *handles.debrief, handles);
    // Needs the world set on the bank above, as the music is chosen while the audio object wakes
    // inside this call.
    MakeAudio(engine, root);
    // The first game's guided steps; a later game's tutorial removes itself.
    Havlora::TutorialContent::AddTutorial(engine, game);
    return handles;
}

} // namespace TovixApp
