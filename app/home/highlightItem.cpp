/*
 * Acts on a one-time request kept in the settings store. Apply, run on enable or from Place, reads
 * the key, lights the tabs or shows the effect, and writes 0 so that the next enable shows nothing
 * new.
 */
#include "app/home/highlightItem.h"

#include <utility>

#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/settings/SettingsStore.h"

namespace TovixApp {

highlightItem&
highlightItem::Place(engine::SceneObject& object, std::string type,
                     std::optional<std::vector<engine::ComponentHandle<engine::Animator>>> tabs,
                     engine::ObjectHandle effect) {
    // Added while the object is shown, it was enabled before it had a type.
    auto& highlight = object.AddComponent<highlightItem>();
    highlight.type = std::move(type);
    highlight.tabAnim = std::move(tabs);
    highlight.effect = std::move(effect);
    // On a hidden object the request waits for OnEnable, which by then finds the type set.
    if (highlight.IsActiveAndEnabled()) {
        highlight.Apply();
    }
    return highlight;
}

void highlightItem::OnEnable() {
    if (!type.empty()) {
        Apply();
    }
}

void highlightItem::Apply() {
    // Hidden first, so an effect left from an earlier request disappears when there is no new one.
    ShowEffect(false);
    engine::SettingsStore& settings = GetEngine().Settings();
    if (settings.GetInt(Key()) != 1) {
        return;
    }
    // Tests whether a list was given, not whether it has entries: an empty list lights nothing,
    // yet the request is still cleared.
    if (tabAnim) {
        SetHighlight(true);
    } else {
        ShowEffect(true);
    }
    settings.SetInt(Key(), 0);
}

void highlightItem::animOff() {
    // Leaves the effect and the stored request as they are.
    SetHighlight(false);
}

void highlightItem::SetHighlight(bool on) {
    if (!tabAnim) {
        return;
    }
    for (const auto& handle : *tabAnim) {
        if (auto animator = handle.lock()) {
            animator->SetBool(HighlightParameter, on);
        }
    }
}

void highlightItem::ShowEffect(bool shown) {
    if (auto object = effect.lock(); object && !object->IsDestroyed()) {
        object->SetActive(shown);
    }
}

} // namespace TovixApp
