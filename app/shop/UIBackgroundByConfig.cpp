/*
 * Keeps a list of photo-booth backgrounds with a parallel list of effect colours, and shows one
 * background at a time as a child of this object. Enabling rebuilds both lists from the game save
 * and shows the entry at indexbkg. Stepping and lookup by name go through ShowAt, while the blur
 * switches load the played world's background directly; both paths end in creatBKG, which replaces
 * the instance and recolours the camera effect.
 */
#include "app/shop/UIBackgroundByConfig.h"

#include <algorithm>

#include "bridge/ar/ARBackground.h"
#include "core/logging/MobileDebugView.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "game/camera/camEffect.h"
#include "game/progress/LevelConfig.h"
#include "game/progress/ResourcesBank.h"

namespace Havlora {

// Without a game save it returns before clearing, so the former lists survive. Otherwise they are
// rebuilt from nothing, which keeps repeated enabling from adding duplicates.
void UIBackgroundByConfig::OnEnable() {
    ResourcesBank* bank = ResourcesBank::Instance();
    if (bank == nullptr) {
        MobileDebugView::LogError("UIBackgroundByConfig: no game save, the background list stays as it was");
        return;
    }
    backgrounds.clear();
    colors.clear();
    const engine::Resources& assets = GetEngine().Assets();
    for (const auto& [world, hidden] : bank->getAllLevelsForPhotoBooth()) {
        if (hidden) {
            continue;
        }
        // An unreadable background is reported by the load and left out with its colour.
        if (auto background = world.getBackground(assets)) {
            backgrounds.push_back(std::move(background));
            colors.push_back(world.effectColor);
        }
    }
    // Goes in front of both lists to keep them aligned, so index 0 is the default when there is
    // one and the first readable world otherwise.
    if (backgroundDefault != nullptr) {
        backgrounds.insert(backgrounds.begin(), backgroundDefault);
        colors.insert(colors.begin(), DefaultColor);
    }
    // Has to come before the clamp, whose upper bound would be -1 for an empty list, and
    // std::clamp is undefined when the bounds are reversed.
    if (backgrounds.empty()) {
        MobileDebugView::LogError("UIBackgroundByConfig: no background to show");
        return;
    }
    // The list may have shrunk since the index was set.
    indexbkg = std::clamp(indexbkg, 0, static_cast<int>(backgrounds.size()) - 1);
    ShowAt(indexbkg);
}

// The index must be valid for both lists; callers ensure that, as nothing is checked here.
void UIBackgroundByConfig::ShowAt(int index) {
    const auto i = static_cast<std::size_t>(index);
    creatBKG(backgrounds[i], colors[i]);
}

void UIBackgroundByConfig::creatBKG(const std::shared_ptr<const ARBackground>& b, engine::Color colour) {
    if (b == nullptr) {
        MobileDebugView::LogError("UIBackgroundByConfig: no background given, the shown one stays");
        return;
    }
    // The handle is weak, so a background already destroyed elsewhere is simply skipped.
    if (auto former = bkg.lock()) {
        // Destroyed at the frame's end: hidden now, so only one is ever shown.
        former->SetActive(false);
        GetEngine().Destroy(*former);
    }
    // OwnColor is a marker, not a colour to show. A world whose effectColor equals it also gets
    // the background's own colour.
    if (colour == OwnColor) {
        colour = b->effect_color();
    }
    engine::SceneObject& instance = b->Instantiate(Object()).Object();
    instance.SetLocalPosition({0, 0, 0});
    instance.eulerAngles = Object().eulerAngles;
    const engine::Camera* camera = engine::Camera::Main(GetEngine());
    // Without a main camera the instance keeps its own scale.
    if (camera != nullptr && camera->Aspect() < NarrowAspect) {
        instance.localScale = {NarrowScale, NarrowScale, NarrowScale};
    }
    bkg = instance.Handle();
    if (auto effect = effectCam.lock()) {
        effect->setColor(colour);
    }
}

// Takes the first match, the default included, and does nothing for an unknown name. indexbkg is
// left as it was.
void UIBackgroundByConfig::changeBackgroundByName(const std::string& n) {
    const auto found = std::find_if(backgrounds.begin(), backgrounds.end(),
                                    [&n](const auto& background) { return background->ID() == n; });
    if (found == backgrounds.end()) {
        return;
    }
    ShowAt(static_cast<int>(found - backgrounds.begin()));
}

void UIBackgroundByConfig::SetDefaultBackground() {
    if (backgrounds.empty()) {
        return;
    }
    ShowAt(0);
}

void UIBackgroundByConfig::nextBackground() {
    if (indexbkg < static_cast<int>(backgrounds.size()) - 1) {
        // The max brings a negative index to the first entry, for example -3 to 0.
        indexbkg = std::max(indexbkg + 1, 0);
        ShowAt(indexbkg);
    }
}

void UIBackgroundByConfig::previousBackground() {
    // An index equal to the size is accepted because it is lowered before use: with three entries,
    // 3 shows entry 2.
    if (indexbkg > 0 && indexbkg <= static_cast<int>(backgrounds.size())) {
        ShowAt(--indexbkg);
    }
}

void UIBackgroundByConfig::SwitchToBlur() {
    SwitchTo(true);
}

void UIBackgroundByConfig::SwitchToUnblur() {
    SwitchTo(false);
}

// Leaves the lists and indexbkg untouched, so later stepping continues from the same list
// position. On failure the shown background stays, because creatBKG is reached only after a
// successful load.
void UIBackgroundByConfig::SwitchTo(bool blurred) {
    const ResourcesBank* bank = ResourcesBank::Instance();
    if (bank == nullptr || !bank->WorldConfig()) {
        MobileDebugView::LogError("UIBackgroundByConfig: no world is being played, the background stays");
        return;
    }
    const MapLevelConfig& world = *bank->WorldConfig();
    const engine::Resources& assets = GetEngine().Assets();
    auto background = blurred ? LoadBackgroundTemplate(assets, TemplateFile(world.getBackgroundBlur()))
                              : world.getBackground(assets);
    if (background == nullptr) {
        MobileDebugView::LogError("UIBackgroundByConfig: the background of " + world.levelName +
                                  " cannot be read, the shown one stays");
        return;
    }
    creatBKG(background, OwnColor);
}

} // namespace Havlora
