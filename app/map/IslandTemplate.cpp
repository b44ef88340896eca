/*
 * Turns an island's JSON description into a prefab. Load derives the file from the resource path,
 * fetches its text and passes it to Read, which parses it, checks it and stores the values in a
 * closure. No scene object exists until that closure is called with a parent. Failures travel back
 * as text in the expected result; Load is where they are logged and replaced by an empty prefab.
 */
#include "app/map/IslandTemplate.h"

#include <cmath>
#include <memory>
#include <utility>

#include "core/logging/MobileDebugView.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/json/Json.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/progress/MapLevelConfig.h"

namespace TovixApp {

namespace {

struct IslandPicture {
    std::string picture;
    float width = 0;
    float height = 0;
};
TOVIX_JSON_RECORD(IslandPicture, picture, width, height)

struct IslandFile {
    std::string picture;
    float width = 0;
    float height = 0;
    IslandPicture unlockisland;
};
TOVIX_JSON_RECORD(IslandFile, picture, width, height, unlockisland)

bool Sized(const IslandPicture& p) {
    // Zero is accepted, so a picture may have no extent; NaN and infinity fail along with negative
    // sizes.
    return std::isfinite(p.width) && std::isfinite(p.height) && p.width >= 0 && p.height >= 0;
}

// The unlock plays once and comes back to rest.
std::shared_ptr<const engine::AnimatorController> UnlockAnimation() {
    // Made at the first call and then shared by the islands built later, which is why it is handed
    // out as const.
    static const auto controller = [] {
        auto made = std::make_shared<engine::AnimatorController>();
        made->states.push_back({"idle", std::nullopt});
        made->states.push_back(
            {IslandTemplate::UnlockState, engine::AnimationClip{"unlock", 1.0f, false, {}}});
        made->transitions.push_back({IslandTemplate::UnlockState, "idle", {}, 1.0f});
        return std::shared_ptr<const engine::AnimatorController>(std::move(made));
    }();
    return controller;
}

engine::SceneObject& Picture(engine::SceneObject& parent, std::string name, const IslandPicture& p) {
    auto& object = parent.CreateChild(std::move(name));
    object.AddComponent<engine::RectTransform>(engine::Vector2{p.width, p.height});
    // The island's hit box takes the taps; its pictures let them through.
    object.AddComponent<engine::Image>(std::make_shared<const engine::Sprite>(p.picture)).raycastTarget =
        false;
    return object;
}

} // namespace

tl::expected<engine::Prefab, std::string> IslandTemplate::Read(std::string_view text, std::string name) {
    auto file = engine::json::TryFromJson<IslandFile>(text);
    if (!file) {
        return tl::unexpected(file.error());
    }
    const IslandPicture island{file->picture, file->width, file->height};
    const IslandPicture& unlock = file->unlockisland;
    if (island.picture.empty()) {
        return tl::unexpected(std::string("no picture"));
    }
    // The child's picture name decides whether the child exists. Without one its size is neither
    // checked nor used.
    const bool withUnlock = !unlock.picture.empty();
    if (!Sized(island) || (withUnlock && !Sized(unlock))) {
        return tl::unexpected(std::string("a size is negative"));
    }
    // The captures are copies, so the prefab outlives the parsed file that unlock refers to. The
    // name is copied again at each call, which lets one prefab build several islands.
    return engine::Prefab([name = std::move(name), island, unlock,
                           withUnlock](engine::SceneObject& parent) -> engine::SceneObject& {
        auto& root = Picture(parent, name, island);
        if (withUnlock) {
            Picture(root, UnlockChildName, unlock);
            root.AddComponent<engine::Animator>(UnlockAnimation());
        }
        return root;
    });
}

engine::Prefab IslandTemplate::Load(const engine::Resources& assets, std::string_view resourcePath) {
    const std::string file = Havlora::TemplateFile(resourcePath);
    const auto text = assets.LoadText(file);
    // Without a slash, find_last_of gives npos, and adding 1 wraps to 0, so the whole path becomes
    // the name. "Maps/Islands/Forest" has its last slash at 12 and yields "Forest".
    const std::string name(resourcePath.substr(resourcePath.find_last_of('/') + 1));
    auto island = text ? Read(*text, name) : tl::unexpected(text.error());
    if (!island) {
        Havlora::MobileDebugView::LogError("Island " + file + " cannot be read: " + island.error());
        return {};
    }
    return std::move(*island);
}

} // namespace TovixApp
