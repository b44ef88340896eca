/*
 * Builds the named templates one by one under an inactive staging object, reads each one's date
 * and stops at the first available now. The chosen copy moves under the component's object and the
 * other children there are destroyed, rejected copies included. Without a match the default
 * template is built the same way.
 */
#include "app/home/UIHomeBackgrounds.h"

#include <memory>

#include "app/home/UIHomeBackgroundDate.h"
#include "bridge/ar/TemporaryARItemUtils.h"
#include "core/logging/MobileDebugView.h"
#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"

namespace TovixApp {

using Havlora::MobileDebugView;

// The handle is weak, so this is null again once the background has been destroyed.
engine::SceneObject* UIHomeBackgrounds::Shown() const {
    return shown_.lock().get();
}

engine::Prefab UIHomeBackgrounds::Template(const std::string& resourcePath) const {
    // Calling an unset std::function would throw, so it counts as having no template.
    return templates ? templates(resourcePath) : engine::Prefab{};
}

engine::SceneObject* UIHomeBackgrounds::BuildHidden(const engine::Prefab& build,
                                                    engine::SceneObject& staging) {
    if (!build) {
        return nullptr;
    }
    return &build(staging);
}

void UIHomeBackgrounds::Show(engine::SceneObject& copy) {
    // Must come before the loop: a copy still under the staging object would be destroyed with it.
    copy.SetParent(Object());
    const auto children = Object().Children();
    for (const auto& child : children) {
        if (child.get() != &copy) {
            GetEngine().Destroy(*child);
        }
    }
    shown_ = copy.Handle();
}

void UIHomeBackgrounds::Start() {
    // Templates are read by building them under an inactive object, so that nothing of a
    // background that is not chosen ever wakes.
    auto& staging = Object().CreateChild("HomeBackgroundTemplates");
    staging.SetActive(false);
    const auto& clock = GetEngine().GetWallClock();
    engine::SceneObject* chosen = nullptr;
    for (const auto& name : backgrounds) {
        auto* copy = BuildHidden(Template(TemplateFolder + name), staging);
        if (copy == nullptr) {
            MobileDebugView::LogWarning("UIHomeBackgrounds: no template " + name);
            continue;
        }
        const auto* date = copy->GetComponent<UIHomeBackgroundDate>();
        if (date == nullptr) {
            // A template without a date is passed over and the search goes on.
            MobileDebugView::LogWarning("UIHomeBackgrounds: the template " + name + " has no date");
        } else if (Havlora::TemporaryARItemUtils::IsTemporaryARItemAvailable(*date, clock)) {
            chosen = copy;
            break;
        }
    }
    if (chosen == nullptr) {
        // The default's date is not tested, so it serves on any day.
        chosen = BuildHidden(Template(DefaultTemplate), staging);
        if (chosen == nullptr) {
            MobileDebugView::LogError("UIHomeBackgrounds: no default background");
        }
    }
    if (chosen != nullptr) {
        // Takes the templates' object away with every other child.
        Show(*chosen);
    } else {
        GetEngine().Destroy(staging);
    }
}

} // namespace TovixApp
