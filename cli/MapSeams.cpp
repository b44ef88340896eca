/*
 * Reads the state of the world map from the live scene objects and drives a tour through its open
 * islands. ReadMap and ReadIsland turn components into JSON, or give nothing while the screen is
 * not ready, and MapLines and IslandLines turn that JSON into text. The tour drags an island into
 * view, taps it, waits until Zoomed finds it, shows the "island" view and taps back before it goes
 * on. AddTo registers all of this under the names by which the views and the tour are looked up.
 */
#include "cli/MapSeams.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/home/UIPanelSlideByGesture.h"
#include "app/map/IslandTemplate.h"
#include "app/map/MapPanel.h"
#include "app/map/UIMaskIconGenerator.h"
#include "app/map/WorldButtonBehavior.h"
#include "app/map/WorldEmbedConfig.h"
#include "app/map/WorldMapGenerator.h"
#include "cli/AppSeams.h"
#include "core/localization/LocalizedTextItem.h"
#include "engine/Engine.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace TovixCli {

namespace {

using nlohmann::json;
using TovixApp::WorldButtonBehavior;
using TovixApp::WorldMapGenerator;

// Goes through the loaded scenes and their roots in order and returns the first active match. The
// pointer is borrowed from the scene, and callers must handle null.
template <class T>
T* ActiveInScenes(engine::Engine& engine) {
    for (const auto& scene : engine.Scenes().Loaded()) {
        for (const auto& root : scene->Roots()) {
            for (T* found : root->GetComponentsInChildren<T>()) {
                if (found->Object().ActiveInHierarchy()) {
                    return found;
                }
            }
        }
    }
    return nullptr;
}

// Keeps one decimal, so tiny float differences do not show in the output: 12.34 becomes 123.4,
// then 123 and 12.3.
double Pixels(float value) {
    return std::round(static_cast<double>(value) * 10) / 10;
}

std::string TextOf(const engine::SceneObject* object) {
    const auto* text = object != nullptr ? object->GetComponent<engine::Text>() : nullptr;
    return text != nullptr ? text->text : std::string();
}

// The pointers own nothing and hold good while the scene keeps the objects. `behaviour` may be
// null for a world without a WorldButtonBehavior, so users of this struct test it first.
struct Island {
    engine::SceneObject* world = nullptr;
    WorldButtonBehavior* behaviour = nullptr;
    std::string name;
};

// Builds a separate list, so a caller can act on the map without iterating over generateWorlds_
// itself. Expired handles and destroyed worlds are dropped, which means that positions here need
// not match those in generateWorlds_.
std::vector<Island> IslandsOf(const WorldMapGenerator& map) {
    std::vector<Island> islands;
    for (const auto& handle : map.generateWorlds_) {
        const auto world = handle.lock();
        if (world == nullptr || world->IsDestroyed()) {
            continue;
        }
        const auto* embed = world->GetComponent<TovixApp::WorldEmbedConfig>();
        // The level name from the config identifies the island; the object's own name stands in
        // when it has no config.
        islands.push_back({world.get(), world->GetComponentInChildren<WorldButtonBehavior>(true),
                           embed != nullptr ? embed->config.levelName : world->Name()});
    }
    return islands;
}

// An island without a behaviour or a button counts as locked, so the tour passes over it.
bool Locked(const Island& island) {
    const auto* button =
        island.behaviour != nullptr ? island.behaviour->Object().GetComponent<engine::Button>() : nullptr;
    return button == nullptr || !button->interactable;
}

// Whether the island's picture shows its "unlockisland" child, as it does while it opens.
bool Unlocks(const Island& island) {
    // The picture can be replaced while the island stays, so the children are looked through anew
    // on each call and destroyed ones do not count.
    const auto contener = island.behaviour != nullptr ? island.behaviour->contener.lock() : nullptr;
    if (contener == nullptr) {
        return false;
    }
    for (const auto& picture : contener->Children()) {
        const auto* unlock = picture->FindChild(TovixApp::IslandTemplate::UnlockChildName);
        if (unlock != nullptr && !picture->IsDestroyed() && unlock->ActiveSelf()) {
            return true;
        }
    }
    return false;
}

std::optional<json> ReadMap(engine::Engine& engine) {
    const auto* map = ActiveInScenes<WorldMapGenerator>(engine);
    // A map whose worlds are not generated yet is treated like one that is not shown, so no empty
    // island list is reported.
    if (map == nullptr || map->generateWorlds_.empty()) {
        return std::nullopt;
    }
    const auto* slide = map->Object().GetComponent<TovixApp::UIPanelSlideByGesture>();
    const auto* rect = map->Object().GetComponent<engine::RectTransform>();
    // While the map scrolls by itself its positions are still changing, so there is no reading
    // until that ends.
    if (slide != nullptr && slide->autoScroll) {
        return std::nullopt;
    }
    json islands = json::array();
    for (const Island& island : IslandsOf(*map)) {
        const auto* worldRect = island.world->GetComponent<engine::RectTransform>();
        std::string title;
        if (island.behaviour != nullptr) {
            // With several localized texts below the button, the last one found gives the title;
            // with none it stays empty.
            for (const auto* item :
                 island.behaviour->Object().GetComponentsInChildren<Havlora::LocalizedTextItem>(true)) {
                title = TextOf(&item->Object());
            }
        }
        islands.push_back({{"world", island.name},
                           {"title", title},
                           {"locked", Locked(island)},
                           {"unlockAnimation", Unlocks(island)},
                           {"y", worldRect != nullptr ? Pixels(worldRect->anchoredPosition.y) : 0.0}});
    }
    // The distance is the starting position minus the present one: a base of 0 and a present y of
    // -350.04 give 350. Without a slide component or a rect the map counts as unscrolled.
    const double scroll =
        slide != nullptr && rect != nullptr ? Pixels(slide->basePosition.y - rect->anchoredPosition.y) : 0.0;
    return json{{"islands", islands}, {"scroll", scroll}};
}

// Depends on the keys and types that ReadMap writes. The const operator[] of nlohmann::json does
// not check that a key exists, so a key renamed there must be renamed here too.
std::vector<std::string> MapLines(const json& map) {
    std::vector<std::string> lines;
    int k = 0;
    for (const json& island : map["islands"]) {
        lines.push_back(
            fmt::format("island {} {}  title \"{}\"  {}{}  y {}", ++k, island["world"].get<std::string>(),
                        island["title"].get<std::string>(), island["locked"].get<bool>() ? "locked" : "open",
                        island["unlockAnimation"].get<bool>() ? "  plays its unlock animation" : "",
                        island["y"].get<double>()));
    }
    lines.push_back(fmt::format("map scrolled by {} from where it started", map["scroll"].get<double>()));
    return lines;
}

// The island zoomed in and at rest under the selected-world area.
const WorldButtonBehavior* Zoomed(engine::Engine& engine) {
    const auto* map = ActiveInScenes<WorldMapGenerator>(engine);
    // Locking the handle keeps the area alive while its children are looked through. Neither a map
    // without an area nor an empty area has a zoomed island.
    const auto area = map != nullptr ? map->selectedWorldArea.lock() : nullptr;
    if (area == nullptr) {
        return nullptr;
    }
    for (const auto& world : area->Children()) {
        const auto* behaviour = world->GetComponentInChildren<WorldButtonBehavior>(true);
        // An island already under the area but with isWorldActive still set is passed over, so
        // callers that wait on this function keep waiting.
        if (behaviour != nullptr && !world->IsDestroyed() && !behaviour->isWorldActive) {
            return behaviour;
        }
    }
    return nullptr;
}

// Needs both a zoomed island at rest and an active icon generator. The slots come from the
// generator, while the mask ids come from the config of the zoomed world.
std::optional<json> ReadIsland(engine::Engine& engine) {
    const WorldButtonBehavior* zoomed = Zoomed(engine);
    const auto* icons = ActiveInScenes<TovixApp::UIMaskIconGenerator>(engine);
    if (zoomed == nullptr || icons == nullptr) {
        return std::nullopt;
    }
    const auto world = zoomed->parentGameobject.lock();
    const auto* embed = world != nullptr ? world->GetComponent<TovixApp::WorldEmbedConfig>() : nullptr;
    if (embed == nullptr) {
        return std::nullopt;
    }
    const auto& masks = embed->config.levelConfig.Masks();
    json slots = json::array();
    // Slots and masks are paired by index and the shorter list sets the end: 3 slots and 5 masks
    // give 3 entries. A slot that has expired is skipped, but the later ones keep their own mask
    // because k still advances.
    for (std::size_t k = 0; k < icons->Slots.size() && k < masks.size(); ++k) {
        const auto slot = icons->Slots[k].lock();
        if (slot == nullptr) {
            continue;
        }
        const auto* icon = slot->GetComponent<engine::Image>();
        bool locked = false;
        json count = nullptr;
        for (const auto& child : slot->Children()) {
            // The RawImage test must come first. A child that holds a badge is thereby kept out of
            // the lock branch even when the badge is hidden, and the count then stays null.
            if (const auto* badge = child->GetComponentInChildren<engine::RawImage>(true)) {
                if (badge->Object().ActiveInHierarchy()) {
                    const auto* text = badge->Object().GetComponentInChildren<engine::Text>(true);
                    count = text != nullptr ? json(text->text) : json(nullptr);
                }
            } else if (const auto* lock = child->GetComponentInChildren<engine::Image>(true)) {
                // Gathers over the children, so one enabled image is enough and a later disabled
                // one does not undo it.
                locked = locked || lock->Enabled();
            }
        }
        slots.push_back({{"mask", masks[k] != nullptr ? masks[k]->ID() : std::string()},
                         {"won", icon != nullptr && icon->Enabled()},
                         {"locked", locked},
                         {"count", count}});
    }
    const auto title = icons->levelText.lock();
    return json{{"world", embed->config.levelName},
                {"title", title != nullptr ? title->text : std::string()},
                {"masks", slots}};
}

// The count is either null, which prints nothing, or a string, as ReadIsland stores it. A number
// there would make get<std::string>() throw.
std::vector<std::string> IslandLines(const json& island) {
    std::vector<std::string> lines{fmt::format("zoomed into {}  title \"{}\"",
                                               island["world"].get<std::string>(),
                                               island["title"].get<std::string>())};
    for (const json& slot : island["masks"]) {
        const bool won = slot["won"].get<bool>();
        const bool locked = slot["locked"].get<bool>();
        lines.push_back(fmt::format("  mask {}  {}{}", slot["mask"].get<std::string>(),
                                    won && !locked   ? "won"
                                    : locked && !won ? "locked"
                                                     : "won and locked",
                                    slot["count"].is_null() ? std::string()
                                                            : "  count " + slot["count"].get<std::string>()));
    }
    return lines;
}

engine::Vector2 ScreenSize(engine::Engine& engine) {
    const auto screen = engine.Services().TryResolve<engine::Screen>();
    // Without a Screen service a portrait size is assumed, so the drag arithmetic still has
    // nonzero bounds.
    return screen != nullptr
               ? engine::Vector2{static_cast<float>(screen->Width()), static_cast<float>(screen->Height())}
               : engine::Vector2{1080, 1920};
}

// Drags the map until the island's centre stands in the middle third of the screen.
AppTourGuide::Result BringIntoView(AppTourGuide& guide, const engine::SceneObject& island) {
    const engine::Vector2 size = ScreenSize(guide.Engine());
    for (int tries = 0; tries < 8; ++tries) {
        // The rectangle is read again on each try, because the drag before it has moved the
        // island.
        const engine::Rect drawn = engine::EventSystem::ScreenRect(island);
        const float centre = drawn.y + drawn.height / 2;
        // On a height of 1920 the centre must lie strictly between 640 and 1280.
        if (centre > size.y / 3 && centre < size.y * 2 / 3) {
            return {};
        }
        // One drag covers at most a third of the height. On 1080 by 1920 with the centre at 1700,
        // the wish is 960 - 1700 = -740, which is cut to -640. The start is then y = 960 + 320 =
        // 1280, so a movement of -640 ends at 640, evenly around the middle of the screen.
        const float by = std::clamp(size.y / 2 - centre, -size.y / 3, size.y / 3);
        guide.Drag({size.x / 2, size.y / 2 - by / 2}, {0, by});
        // The inertia dies down before the next look.
        float last = NAN;
        // NAN equals nothing, itself included, so the first look cannot count as rest.
        int still = 0;
        if (auto rest = guide.Until([&]() -> std::optional<std::string> {
                const float now = engine::EventSystem::ScreenRect(island).y;
                // Any movement sets the count back to 0. Rest therefore takes five unchanged looks
                // in a row after the one that set the value, and a single frame without movement
                // is not taken for the end of the inertia.
                still = now == last ? still + 1 : 0;
                last = now;
                return still >= 5 ? std::nullopt
                                  : std::optional<std::string>("the map does not come to rest");
            });
            !rest) {
            return rest;
        }
    }
    return {};
}

// Stops at the first step that fails and returns its error, so the islands after it are not
// visited. The conditions handed to Until give nullopt once met and otherwise the text of what is
// still awaited.
AppTourGuide::Result ZoomIntoEachOpenIsland(AppTourGuide& guide) {
    auto* map = ActiveInScenes<WorldMapGenerator>(guide.Engine());
    if (map == nullptr) {
        return tl::unexpected(std::string("the world map is not shown"));
    }
    int open = 0;
    // The list is taken once, before the first tap, while the lock state is read as the loop
    // reaches an island.
    for (const Island& island : IslandsOf(*map)) {
        if (Locked(island) || island.behaviour == nullptr) {
            continue;
        }
        ++open;
        engine::SceneObject& button = island.behaviour->Object();
        if (auto seen = BringIntoView(guide, button); !seen) {
            return seen;
        }
        if (auto tapped = guide.Tap(button, island.name + " island"); !tapped) {
            return tapped;
        }
        // ReadIsland has nothing to read until Zoomed finds an island, so this wait must come
        // before the view is shown.
        if (auto zoomed = guide.Until([&]() -> std::optional<std::string> {
                return Zoomed(guide.Engine()) != nullptr ? std::nullopt
                                                         : std::optional<std::string>(fmt::format(
                                                               "the island {} did not zoom in", island.name));
            });
            !zoomed) {
            return zoomed;
        }
        if (auto shown = guide.Show("island"); !shown) {
            return shown;
        }
        // Looked up anew for each island, after the zoom has finished, and not kept from one round
        // to the next.
        const engine::SceneObject* back = guide.Engine().Find(TovixApp::MapPanel::BackButtonName);
        if (back == nullptr) {
            return tl::unexpected(std::string("the zoomed island has no control ") +
                                  TovixApp::MapPanel::BackButtonName);
        }
        if (auto left = guide.Tap(*back, TovixApp::MapPanel::BackButtonName); !left) {
            return left;
        }
        if (auto onMap = guide.Until([&]() -> std::optional<std::string> {
                const auto area = map->selectedWorldArea.lock();
                // The way back is over when the area is empty and the island's isWorldActive flag
                // is clear. Going on earlier could let the next island's wait be met by this one,
                // because Zoomed accepts any resting island under the area.
                const bool away = area != nullptr && !area->Children().empty();
                return away || island.behaviour->isWorldActive
                           ? std::optional<std::string>(
                                 fmt::format("the island {} did not go back", island.name))
                           : std::nullopt;
            });
            !onMap) {
            return onMap;
        }
    }
    // A map without open islands is no error: the note then reads "0 open islands zoomed into".
    // The singular is used for exactly 1.
    guide.Note(fmt::format("{} open island{} zoomed into", open, open == 1 ? "" : "s"));
    return {};
}

} // namespace

// Each view pairs a reader with the function that prints its JSON, so the two must change
// together. The tour asks for "island" by name, so renaming that view means changing
// ZoomIntoEachOpenIsland as well.
void MapSeams::AddTo(AppSeams& seams) {
    seams.views["map"] = AppView::Of(ReadMap, MapLines);
    seams.views["island"] = AppView::Of(ReadIsland, IslandLines);
    seams.tours["islands"] = ZoomIntoEachOpenIsland;
}

} // namespace TovixCli
