#include "app/home/highlightItem.h"

#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/settings/SettingsStore.h"

namespace TovixApp {

void highlightItem::OnEnable() {
    ShowEffect(false);
    engine::SettingsStore& settings = GetEngine().Settings();
    if (settings.GetInt(Key()) != 1) {
        return;
    }
    if (tabAnim) {
        SetHighlight(true);
    } else {
        ShowEffect(true);
    }
    settings.SetInt(Key(), 0);
}

void highlightItem::animOff() {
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
