/*
 * Assembles the world map's object tree in code and wires its parts together. Build fills the
 * panel with the map, the area a zoomed island moves to and the world interface, and gives the map
 * WorldTemplate as the prefab for its islands. BuildDetails comes last because its buttons call
 * back into the map. Components elsewhere find these objects by tag, by component type among
 * parents or children, or by the order in which they were added, so moving an object in the tree
 * can break a lookup without a compile error.
 */
#include "app/map/MapPanel.h"

#include <memory>
#include <string>
#include <utility>

#include "app/home/UIPanel.h"
#include "app/home/UIPanelSlideByGesture.h"
#include "app/map/UIIslandConfig.h"
#include "app/map/UIMaskIconGenerator.h"
#include "app/map/UIWorldMapButton.h"
#include "app/map/UIWorldMapReleaseEvent.h"
#include "app/map/UIminiPopup.h"
#include "app/map/WorldButtonBehavior.h"
#include "app/map/WorldEmbedConfig.h"
#include "app/map/WorldMapGenerator.h"
#include "core/localization/LocalizedTextItem.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/container/Container.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/progress/ResourcesBank.h"

namespace TovixApp {

namespace {

using engine::Vector2;

// Returns the rectangle so that a caller can go on to set its anchors.
engine::RectTransform& Rect(engine::SceneObject& object, Vector2 size, Vector2 at = {}) {
    auto& rect = object.AddComponent<engine::RectTransform>(size);
    rect.anchoredPosition = at;
    return rect;
}

// Spread over the whole parent.
void Stretch(engine::SceneObject& object) {
    auto& rect = Rect(object, {});
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
}

// With a key, the label gets a LocalizedTextItem; without one, its text is left for other code to
// write. Labels let the pointer through, so one lying over a button does not swallow its tap.
engine::Text& Label(engine::SceneObject& parent, std::string name, Vector2 size, Vector2 at,
                    std::string key = {}) {
    auto& object = parent.CreateChild(std::move(name));
    Rect(object, size, at);
    auto& text = object.AddComponent<engine::Text>();
    text.raycastTarget = false;
    if (!key.empty()) {
        object.AddComponent<Havlora::LocalizedTextItem>(std::move(key));
    }
    return text;
}

// Pictures ignore the pointer unless asked to catch it; the buttons built here ask, as their taps
// arrive through this image.
engine::Image& Picture(engine::SceneObject& object, const std::string& sprite, bool catches = false) {
    auto& image = object.AddComponent<engine::Image>(std::make_shared<const engine::Sprite>(sprite));
    image.raycastTarget = catches;
    return image;
}

engine::AnimatorParameter Trigger(std::string name) {
    return {std::move(name), engine::AnimatorParameterType::Trigger};
}

engine::AnimatorCondition On(std::string trigger) {
    return {engine::AnimatorConditionMode::If, std::move(trigger), 0};
}

// A press that plays and comes back; the island's releases into the state that zooms it.
std::shared_ptr<const engine::AnimatorController> PressAnimation(bool zooms) {
    auto controller = std::make_shared<engine::AnimatorController>();
    // UIWorldMapButton::OnPointerClick sets this trigger through the same constant, on the
    // animator of the button's own object.
    controller->parameters.push_back(Trigger(UIWorldMapButton::PressedTrigger));
    controller->states.push_back({"Idle", std::nullopt});
    controller->states.push_back({"Pressed", engine::AnimationClip{"Pressed", 0.25f, false, {}}});
    controller->transitions.push_back(
        {"Idle", "Pressed", {On(UIWorldMapButton::PressedTrigger)}, std::nullopt});
    if (zooms) {
        engine::AnimatorState released{"Released", std::nullopt};
        // Entering Released is what starts the zoom: the behaviour's OnStateEnter calls
        // WorldButtonBehavior::ActiveWorld. The island therefore zooms after the 0.25 press clip
        // has ended, not at the tap itself.
        released.behaviours.push_back([] { return std::make_unique<UIWorldMapReleaseEvent>(); });
        controller->states.push_back(std::move(released));
        controller->transitions.push_back({"Pressed", "Released", {}, 1.0f});
        controller->transitions.push_back({"Released", "Idle", {}, 1.0f});
    } else {
        controller->transitions.push_back({"Pressed", "Idle", {}, 1.0f});
    }
    return controller;
}

// Neither state has a clip; the movement is done by WorldButtonBehavior::Update. The trigger names
// are repeated as plain strings in ActiveWorld and DeactiveWorld and must stay equal to those.
std::shared_ptr<const engine::AnimatorController> ZoomAnimation() {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->parameters = {Trigger("ZoomIn"), Trigger("ZoomOut")};
    controller->states.push_back({"Map", std::nullopt});
    controller->states.push_back({"Zoomed", std::nullopt});
    controller->transitions.push_back({"Map", "Zoomed", {On("ZoomIn")}, std::nullopt});
    controller->transitions.push_back({"Zoomed", "Map", {On("ZoomOut")}, std::nullopt});
    return controller;
}

engine::Prefab Bubble(std::string name, std::string key, Vector2 offset) {
    // The closure owns its name and key and copies them at each call, since the same prefab opens
    // a new bubble for each tap. The offset counts from the object the bubble is first created
    // under, before the popup code moves it to another parent.
    return [name = std::move(name), key = std::move(key),
            offset](engine::SceneObject& parent) -> engine::SceneObject& {
        auto& bubble = parent.CreateChild(name);
        Rect(bubble, {260, 110}, offset);
        Picture(bubble, "Sprites/Map/bubble");
        bubble.AddComponent<UIminiPopup>();
        Label(bubble, "Text", {240, 90}, {}, key);
        return bubble;
    };
}

// The map must already exist, because the back and play handlers take a weak handle to it here.
void BuildDetails(engine::SceneObject& worldUI, WorldMapGenerator& map) {
    auto& details = worldUI.CreateChild(MapPanel::DetailsName);
    Stretch(details);
    auto& icons = details.AddComponent<UIMaskIconGenerator>();
    auto& title = Label(details, "Title", {800, 120}, {0, 800}, MapPanel::WorldWordKey);
    // The icons write the word and the number; the word alone must not come over them later.
    title.Object().GetComponent<Havlora::LocalizedTextItem>()->localizeInStart = false;
    icons.levelText = title.WeakFromThis<engine::Text>();
    icons.popupLockedRight = Bubble("MaskBubbleRight", MapPanel::MaskLockedKey, {150, 120});
    icons.popupLockedLeft = Bubble("MaskBubbleLeft", MapPanel::MaskLockedKey, {-150, 120});
    auto& row = details.CreateChild("Masks");
    Rect(row, {900, 180}, {0, -500});
    for (int k = 0; k < MapPanel::MaskSlots; ++k) {
        auto& slot = row.CreateChild("Slot" + std::to_string(k));
        // Slots are 180 apart and centred on the row: x runs -360, -180, 0, 180, 360. At 150 wide
        // they leave gaps of 30, and the outer edges at 435 stay inside the row's half width of
        // 450.
        Rect(slot, {150, 150}, {-360.0f + 180.0f * static_cast<float>(k), 0});
        // GenerateIcons looks for an Image on the slot itself and replaces this sprite with the
        // mask's.
        Picture(slot, "");
        icons.Slots.push_back(slot.Handle());
        auto& lock = slot.CreateChild("Lock");
        Rect(lock, {150, 150});
        Picture(lock, "Sprites/Map/mask_lock", true);
        // Bubbles open towards the side with room: 5 / 2 + 1 is 3, so slots 0 to 2 open to the
        // right and slots 3 and 4 to the left.
        const bool right = k < MapPanel::MaskSlots / 2 + 1;
        auto opened = icons.WeakFromThis<UIMaskIconGenerator>();
        // The handler holds weak handles, so it keeps neither object alive and does nothing once
        // one of them is gone.
        lock.AddComponent<engine::Button>().onClick.Add([opened, at = lock.Handle(), right] {
            auto generator = opened.lock();
            auto position = at.lock();
            if (generator && position) {
                right ? generator->displayLockPopupRight(*position)
                      : generator->displayLockPopupLeft(*position);
            }
        });
        // GenerateIcons tells lock and badge apart by component type, not by name. The badge must
        // use a RawImage, and an Image placed anywhere below it would be switched on and off as if
        // it were a lock.
        auto& badge = slot.CreateChild("Badge");
        Rect(badge, {50, 50}, {55, 55});
        badge.AddComponent<engine::RawImage>().raycastTarget = false;
        // Hidden until GenerateIcons finds a mask won more than once.
        badge.SetActive(false);
        Label(badge, "Count", {50, 50}, {});
    }
    auto generator = map.WeakFromThis<WorldMapGenerator>();
    auto& back = details.CreateChild(MapPanel::BackButtonName);
    Rect(back, {160, 160}, {-380, 850});
    Picture(back, "Sprites/Map/back", true);
    back.AddComponent<engine::Button>().onClick.Add([generator] {
        if (auto map = generator.lock()) {
            map->BackToMapView();
        }
    });
    auto& play = details.CreateChild(MapPanel::PlayButtonName);
    Rect(play, {300, 140}, {0, -750});
    Picture(play, "Sprites/Map/play", true);
    play.AddComponent<engine::Button>().onClick.Add([generator] {
        if (auto map = generator.lock()) {
            map->SetActiveConfig();
        }
    });
}

} // namespace

engine::Prefab MapPanel::WorldTemplate() {
    return [](engine::SceneObject& parent) -> engine::SceneObject& {
        auto& world = parent.CreateChild("World");
        Rect(world, {600, 500});
        // On the world's root, so the island's WorldButtonBehavior finds it among its parents even
        // after the world has been moved out of the map.
        world.AddComponent<WorldEmbedConfig>();
        auto& sign = world.CreateChild("Signpost");
        Rect(sign, {120, 120}, {250, 200});
        // Lock and Unlock change the Image on this same object, which starts with the unlocked
        // picture.
        auto& signs = sign.AddComponent<UIIslandConfig>();
        signs.IslandSprite = std::make_shared<const engine::Sprite>("Sprites/Map/signpost");
        signs.IslandLockSprite = std::make_shared<const engine::Sprite>("Sprites/Map/signpost_lock");
        Picture(sign, "Sprites/Map/signpost");

        auto& island = world.CreateChild("Island");
        Rect(island, {600, 500});
        island.AddComponent<engine::Animator>(PressAnimation(true));
        // The hit box first: the island button takes its image as the graphic it presses.
        auto& hit = island.CreateChild("HitBox");
        Rect(hit, {600, 500});
        auto& hitImage = Picture(hit, "", true);
        // Zero alpha makes the image invisible while it still catches the pointer.
        hitImage.color = {1, 1, 1, 0};
        // The hit box plays the press without the Released state, so its own animation does not
        // start a zoom.
        hit.AddComponent<engine::Animator>(PressAnimation(false));
        auto& hitBox = hit.AddComponent<UIWorldMapButton>();
        island.AddComponent<UIWorldMapButton>();
        auto& contener = island.CreateChild("Contener");
        Rect(contener, {600, 500});
        Label(island, "Name", {300, 60}, {0, -280});
        // The world's title: its key is the world's, set as the map is built.
        Label(island, "Title", {500, 80}, {0, -220}).Object().AddComponent<Havlora::LocalizedTextItem>();

        // Placed on the island, it takes the parent, the world's root, as the object to move.
        auto& behaviour = island.AddComponent<WorldButtonBehavior>();
        behaviour.HitBox = hitBox.WeakFromThis<UIWorldMapButton>();
        behaviour.contener = contener.Handle();
        // The offset is taken from the island, the hit box's parent: 320 up is 70 beyond the half
        // height of 250.
        behaviour.miniPopUpLock = Bubble("LockPopup", IslandLockedKey, {0, 320});
        hitBox.onClick.Add([owner = behaviour.WeakFromThis<WorldButtonBehavior>(), at = hit.Handle()] {
            auto shows = owner.lock();
            auto trans = at.lock();
            if (shows && trans) {
                shows->displayLockPopupRight(*trans);
            }
        });
        return world;
    };
}

// Call it once for a panel. The three components are added only when absent, but the children are
// created without such a check.
void MapPanel::Build(engine::SceneObject& panel, const engine::Container& container) {
    if (panel.GetComponent<engine::RectTransform>() == nullptr) {
        Stretch(panel);
    }
    if (panel.GetComponent<Havlora::UIPanel>() == nullptr) {
        panel.AddComponent<Havlora::UIPanel>().Inject(container);
    }
    if (panel.GetComponent<engine::Animator>() == nullptr) {
        panel.AddComponent<engine::Animator>(ZoomAnimation());
    }
    // The islands are made as the map starts, on the next frame, once all is wired.
    auto& mapObject = panel.CreateChild(MapName);
    Stretch(mapObject);
    auto& slide = mapObject.AddComponent<UIPanelSlideByGesture>();
    const auto* bank = Havlora::ResourcesBank::Instance();
    const std::size_t worlds = bank != nullptr ? bank->GameLevels().size() : 0;
    // The slide covers the distance from the first island to the last: four worlds give 700 x 3 =
    // 2100. The test for more than one also keeps the unsigned subtraction from wrapping when
    // there are no worlds or no bank.
    slide.size = worlds > 1 ? Spacing * static_cast<float>(worlds - 1) : 0.0f;
    auto& map = mapObject.AddComponent<WorldMapGenerator>();
    map.worldTemplate = WorldTemplate();
    map.startYPosition = StartY;
    map.deltaBetweenWorlds = {Spacing};

    auto& area = panel.CreateChild(SelectedWorldAreaName);
    auto& areaRect = Rect(area, {});
    // Anchored to the middle of the panel's bottom edge. ActiveWorld relies on this when it
    // computes the zoomed height upwards from half the panel's height.
    areaRect.anchorMin = areaRect.anchorMax = {0.5f, 0};
    map.selectedWorldArea = area.Handle();

    auto& worldUI = panel.CreateChild(WorldUIName);
    // WorldButtonBehavior::Start finds the interface by this tag and then shows or hides its
    // children, so the details must be a child and not sit on this object.
    worldUI.SetTag(WorldButtonBehavior::WorldUITag);
    Stretch(worldUI);
    BuildDetails(worldUI, map);
}

} // namespace TovixApp
