/*
 * Builds the islands of the world map from the game save and switches between the full map and a
 * single shown island. GenerateWorlds makes one object per entry of GameLevels, sets it up by its
 * lock state and records its handle in generateWorlds_. The methods that show, hide or leave an
 * island walk that list and skip objects that are gone. SetActiveConfig passes the config stored
 * on a shown island back to the bank, so the other islands have to be hidden before it runs.
 */
#include "app/map/WorldMapGenerator.h"

#include "app/home/UIPanelSlideByGesture.h"
#include "app/map/IslandTemplate.h"
#include "app/map/UIIslandConfig.h"
#include "app/map/UIWorldMapButton.h"
#include "app/map/WorldButtonBehavior.h"
#include "app/map/WorldEmbedConfig.h"
#include "core/localization/LocalizedTextItem.h"
#include "core/logging/MobileDebugView.h"
#include "core/utils/GameObjectExtensions.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/settings/SettingsStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/progress/ResourcesBank.h"

namespace TovixApp {

namespace {

using Havlora::ResourcesBank;
using TovixCore::GameObjectExtensions;

} // namespace

// GenerateWorlds only appends to generateWorlds_, so the list is emptied before the build.
void WorldMapGenerator::Start() {
    generateWorlds_.clear();
    GenerateWorlds();
}

void WorldMapGenerator::GenerateWorlds() {
    ResourcesBank* bank = ResourcesBank::Instance();
    // Returning here leaves the new-world key in the settings, so the unlock animation still waits
    // for a build that succeeds.
    if (bank == nullptr || !worldTemplate) {
        Havlora::MobileDebugView::LogError("The world map needs the game save and a world template");
        return;
    }
    engine::SettingsStore& settings = GetEngine().Settings();
    const bool announced = settings.HasKey(ResourcesBank::NewWorldUnlockedKey);
    const std::string newWorld = announced ? settings.GetString(ResourcesBank::NewWorldUnlockedKey) : "";
    // The offset is added to the template's own position. With startYPosition 100 and a spacing of
    // 800, the islands move up by 100, 900 and 1700.
    float y = startYPosition;
    for (const Havlora::MapLevelConfig& w : bank->GameLevels()) {
        engine::SceneObject& world = worldTemplate(Object());
        if (auto* rect = world.GetComponent<engine::RectTransform>()) {
            rect->anchoredPosition.y += y;
        }
        // The island keeps its own copy of the config, which SetActiveConfig reads back later.
        GameObjectExtensions::DoWithComponent<WorldEmbedConfig>(
            world, [&](WorldEmbedConfig& embed) { embed.config = w; });
        const bool locked = bank->IsWorldLock(w);
        // The object that carries the first Animator found is taken as the island button. A
        // template without one gets no titles, picture or click handler, but its UIIslandConfig
        // images below are still set.
        GameObjectExtensions::DoWithComponentInChildren<engine::Animator>(
            world, [&](engine::Animator& animator) {
                engine::SceneObject& island = animator.Object();
                for (auto* title : island.GetComponentsInChildren<Havlora::LocalizedTextItem>()) {
                    title->SetID(w.localisationKey);
                }
                // Every island first gets its open picture; a locked one has it replaced further
                // down. The pointer kept here is null when the island has no WorldButtonBehavior.
                auto* behaviour = GameObjectExtensions::DoWithComponentInChildren<WorldButtonBehavior>(
                    island, [&](WorldButtonBehavior& found) {
                        if (auto contener = found.contener.lock()) {
                            displayRepresentation(*contener, w.getRepresentation(),
                                                  announced && newWorld == w.levelName);
                        }
                    });
                GameObjectExtensions::DoWithComponentInChildren<engine::Text>(
                    island, [&](engine::Text& name) { name.text = w.levelName; });
                GameObjectExtensions::DoWithComponent<engine::Button>(island, [&](engine::Button& button) {
                    button.interactable = !locked;
                    // The event carries no argument, so listeners learn that an island was clicked
                    // but not which one.
                    islandClicks_.push_back(button.onClick.Connect([this] { OnSelectedIsland.Raise(); }));
                    GameObjectExtensions::DoWithComponent<WorldButtonBehavior>(
                        island,
                        [this](WorldButtonBehavior& own) { own.selectedWorldArea = selectedWorldArea; });
                    if (behaviour == nullptr) {
                        return;
                    }
                    auto hitBox = behaviour->HitBox.lock();
                    if (!locked) {
                        // An unlocked island takes its presses through its own button, so the hit
                        // box is turned off. BackToMapView relies on this: a disabled HitBox is
                        // how it recognises an island to zoom out.
                        if (hitBox) {
                            hitBox->SetEnabled(false);
                        }
                        return;
                    }
                    // A locked island works the other way round: its picture is swapped for the
                    // locked one, the hit box takes the presses and the island's own
                    // UIWorldMapButton is disabled.
                    if (auto contener = behaviour->contener.lock()) {
                        displayRepresentation(*contener, w.getRepresentationLock(), false);
                    }
                    if (hitBox) {
                        hitBox->interactable = true;
                    }
                    GameObjectExtensions::DoWithComponent<UIWorldMapButton>(
                        island, [](UIWorldMapButton& press) { press.SetEnabled(false); });
                });
            });
        // These images are looked up from the world's root rather than from the island, so
        // pictures placed beside the island button are covered too.
        GameObjectExtensions::DoWithComponentsInChildren<UIIslandConfig>(world,
                                                                         [locked](UIIslandConfig& picture) {
                                                                             if (locked) {
                                                                                 picture.Lock();
                                                                             } else {
                                                                                 picture.Unlock();
                                                                             }
                                                                         });
        y += Spacing();
        generateWorlds_.push_back(world.Handle());
    }
    // The key is deleted after the loop because it has to be matched against every world first.
    if (announced) {
        settings.DeleteKey(ResourcesBank::NewWorldUnlockedKey);
    }
    SetPositionLastIsland(true);
}

void WorldMapGenerator::SetPositionLastIsland(bool unlocked) {
    ResourcesBank* bank = ResourcesBank::Instance();
    if (bank == nullptr) {
        return;
    }
    // Starting one spacing below zero makes the first unlocked island count as offset 0. With a
    // spacing of 800 and three unlocked worlds, p ends at 1600 when `unlocked` is true and at 2400
    // when it is false.
    float p = unlocked ? -Spacing() : 0.0f;
    for (const Havlora::MapLevelConfig& w : bank->GameLevels()) {
        if (!bank->IsWorldLock(w)) {
            p += Spacing();
        }
    }
    GameObjectExtensions::DoWithComponent<UIPanelSlideByGesture>(
        *this, [p, unlocked](UIPanelSlideByGesture& slide) { slide.ForcePosition(p, unlocked); });
}

void WorldMapGenerator::displayRepresentation(engine::SceneObject& contener, const std::string& origin,
                                              bool newUnlocked) {
    engine::Engine& engine = GetEngine();
    // The loop walks a copy of the child list, so destroying children cannot disturb the
    // iteration.
    const auto children = contener.Children();
    for (const auto& child : children) {
        engine.Destroy(*child);
    }
    const engine::Prefab island = IslandTemplate::Load(engine.Assets(), origin);
    // The old picture is already being removed at this point, so an unknown `origin` leaves the
    // container without one.
    if (!island) {
        return;
    }
    engine::SceneObject& made = island(contener);
    engine::SceneObject* unlock = made.FindChild(IslandTemplate::UnlockChildName);
    if (unlock == nullptr) {
        return;
    }
    // The unlock child is set either way, so an island that is not new has it switched off even if
    // the template leaves it on.
    unlock->SetActive(newUnlocked);
    if (auto* animator = made.GetComponent<engine::Animator>(); animator != nullptr && newUnlocked) {
        animator->Play(IslandTemplate::UnlockState);
    }
}

// Islands are compared by address, so `world` must be the root object made by GenerateWorlds.
// Passing a child of it would hide every island.
void WorldMapGenerator::HideAllExceptMe(const engine::SceneObject& world) {
    for (const auto& handle : generateWorlds_) {
        if (auto object = handle.lock()) {
            object->SetActive(object.get() == &world);
        }
    }
}

void WorldMapGenerator::DisplayAll() {
    for (const auto& handle : generateWorlds_) {
        if (auto object = handle.lock(); object && !object->ActiveInHierarchy()) {
            object->SetActive(true);
        }
    }
}

// A child in the selected area means that an island is zoomed in; without one there is nothing to
// leave. The first active island is taken as the zoomed one, which holds while the others are
// hidden, and the loop stops there because DisplayAll makes the rest active again.
void WorldMapGenerator::BackToMapView() {
    auto area = selectedWorldArea.lock();
    if (!area || area->Children().empty()) {
        return;
    }
    for (const auto& handle : generateWorlds_) {
        auto object = handle.lock();
        if (!object || !object->ActiveInHierarchy()) {
            continue;
        }
        GameObjectExtensions::DoWithComponentInChildren<WorldButtonBehavior>(
            *object, [](WorldButtonBehavior& behaviour) {
                if (auto hitBox = behaviour.HitBox.lock(); hitBox && !hitBox->Enabled()) {
                    behaviour.DeactiveWorld();
                }
            });
        DisplayAll();
        return;
    }
}

// Meant for the time when one island is shown. With several active, SetWorldConfig is called for
// each of them in build order.
void WorldMapGenerator::SetActiveConfig() {
    ResourcesBank* bank = ResourcesBank::Instance();
    if (bank == nullptr) {
        return;
    }
    for (const auto& handle : generateWorlds_) {
        if (auto object = handle.lock(); object && object->ActiveInHierarchy()) {
            GameObjectExtensions::DoWithComponent<WorldEmbedConfig>(
                *object, [bank](WorldEmbedConfig& embed) { bank->SetWorldConfig(embed.config); });
        }
    }
}

} // namespace TovixApp
