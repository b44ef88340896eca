/*
 * Converts between the scroll content's position and whole picture pixels, with the scroll view's
 * horizontal scale as the factor. Enabling divides the stored offset by that scale to place the
 * content; ValidEdition multiplies the position by it, rounds and stores the result under keys
 * made of profile id and picture name. Both first go through Parts and touch no setting when it
 * fails. After a save, avatar views in the loaded and persistent scenes are asked to reload.
 */
#include "app/home/UIEditAvatar.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "app/home/IAvatarView.h"
#include "bridge/pictures/Uri.h"
#include "core/logging/MobileDebugView.h"
#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/settings/SettingsStore.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace TovixApp {

namespace {

// Appends, so that one vector gathers the views of several roots; a root that is switched off is
// skipped.
void CollectViews(const engine::SceneObject& root, std::vector<IAvatarView*>& found) {
    if (root.ActiveSelf()) {
        const auto views = root.GetComponentsInChildren<IAvatarView>();
        found.insert(found.end(), views.begin(), views.end());
    }
}

} // namespace

std::string UIEditAvatar::PictureName(const std::string& address) {
    const Uri uri(address);
    std::string path = uri.IsAbsoluteUri() ? uri.AbsolutePath() : address;
    // A relative address is still whole here: "pics/a.png?v=2" is cut to "pics/a.png", then to
    // "a.png" below. Cutting first keeps a slash inside the query from being taken for the last
    // one.
    if (!uri.IsAbsoluteUri()) {
        path = path.substr(0, path.find_first_of("?#"));
    }
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Profile 12 with "pics/a.png" gives "positionX_12_a.png"; a changed query or folder still finds
// the same framing.
std::string UIEditAvatar::PositionXKey(std::int64_t profileID, const std::string& pictureAddress) {
    return "positionX_" + std::to_string(profileID) + "_" + PictureName(pictureAddress);
}

std::string UIEditAvatar::PositionYKey(std::int64_t profileID, const std::string& pictureAddress) {
    return "positionY_" + std::to_string(profileID) + "_" + PictureName(pictureAddress);
}

engine::Vector2 UIEditAvatar::StoredOffset(const engine::SettingsStore& settings, std::int64_t profileID,
                                           const std::string& pictureAddress) {
    return {static_cast<float>(settings.GetInt(PositionXKey(profileID, pictureAddress), 0)),
            static_cast<float>(settings.GetInt(PositionYKey(profileID, pictureAddress), 0))};
}

int UIEditAvatar::RoundHalfToEven(float value) {
    if (!std::isfinite(value)) {
        return 0;
    }
    // The floor keeps the rest in [0, 1) for negative values too: -2.3 has floor -3 and rest 0.7,
    // which rounds to -2.
    const double floor = std::floor(static_cast<double>(value));
    const double rest = static_cast<double>(value) - floor;
    double rounded = rest < 0.5 ? floor : floor + 1;
    // A tie stays on the floor only when that is even: 2.5 gives 2, while 3.5 gives 4.
    if (rest == 0.5 && std::fmod(floor, 2.0) == 0) {
        rounded = floor;
    }
    // An offset past what the settings store holds is kept at its limit.
    return static_cast<int>(std::clamp(rounded, static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}

// The outputs are written even on failure, so the result must be tested before they are used. The
// scale must be finite and not 0 because OnEnable divides by it.
bool UIEditAvatar::Parts(IAvatarView*& view, engine::RectTransform*& content, float& scale) const {
    auto image = avatar.lock();
    auto scroll = scoll.lock();
    view = image ? image->Object().GetComponent<IAvatarView>() : nullptr;
    content = scroll ? scroll->content.lock().get() : nullptr;
    scale = scroll ? scroll->Object().localScale.x : 0;
    if (view == nullptr || content == nullptr || scale == 0 || !std::isfinite(scale)) {
        Havlora::MobileDebugView::LogError(
            "UIEditAvatar: " + Object().Name() +
            " needs an avatar with its profile view and a scaled scroll content");
        return false;
    }
    return true;
}

void UIEditAvatar::OnEnable() {
    IAvatarView* view = nullptr;
    engine::RectTransform* content = nullptr;
    float scale = 0;
    if (!Parts(view, content, scale)) {
        return;
    }
    const engine::Vector2 stored =
        StoredOffset(GetEngine().Settings(), view->AvatarProfileID(), view->AvatarPictureAddress());
    // At scale 2 a stored 30 puts the content at 15, which ValidEdition turns back into 30.
    content->anchoredPosition = {stored.x / scale, stored.y / scale};
}

void UIEditAvatar::ValidEdition() {
    if (auto tools = toolScreen.lock()) {
        tools->SetActive(true);
    }
    IAvatarView* view = nullptr;
    engine::RectTransform* content = nullptr;
    float scale = 0;
    const bool ready = Parts(view, content, scale);
    if (ready) {
        const std::int64_t id = view->AvatarProfileID();
        const std::string address = view->AvatarPictureAddress();
        auto& settings = GetEngine().Settings();
        settings.SetInt(PositionXKey(id, address), RoundHalfToEven(content->anchoredPosition.x * scale));
        settings.SetInt(PositionYKey(id, address), RoundHalfToEven(content->anchoredPosition.y * scale));
    }
    // The editor closes even when nothing could be stored, just as the tool screen is shown before
    // the parts are checked.
    Object().SetActive(false);
    if (!ready) {
        return;
    }
    // Gathering ends before the first ReloadAvatar, so no reload runs while the scene roots are
    // being walked.
    std::vector<IAvatarView*> views;
    const auto& scenes = GetEngine().Scenes();
    for (const auto& scene : scenes.Loaded()) {
        for (const auto& root : scene->Roots()) {
            CollectViews(*root, views);
        }
    }
    for (const auto& root : scenes.Persistent().Roots()) {
        CollectViews(*root, views);
    }
    for (IAvatarView* each : views) {
        each->ReloadAvatar();
    }
}

} // namespace TovixApp
