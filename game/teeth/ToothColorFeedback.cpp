/*
 * Tints one image with a colour per zone state. Awake looks the image up and keeps a weak handle;
 * each state handler runs the base handler, then passes its colour to ChangeTeethColor, which does
 * nothing to the picture when the image is gone.
 */
#include "game/teeth/ToothColorFeedback.h"

#include "core/logging/MobileDebugView.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RawImage.h"

namespace Havlora {

void ToothColorFeedback::Awake() {
    ToothFeedback::Awake();
    // The lookup is not repeated, so an image added after Awake stays untinted.
    if (auto* image = Object().GetComponent<engine::RawImage>()) {
        toothImage_ = image->WeakFromThis<engine::RawImage>();
    } else {
        MobileDebugView::LogError("ToothColorFeedback : no RawImage is attached to " + Object().Name());
    }
}

// Checks both that the handle still locks and that the component is not marked destroyed, so
// callers need just one null test.
engine::RawImage* ToothColorFeedback::ToothImage() const {
    auto image = toothImage_.lock();
    return image != nullptr && !image->IsDestroyed() ? image.get() : nullptr;
}

engine::Color ToothColorFeedback::ChangeTeethColor(const engine::Color& color) {
    engine::RawImage* image = ToothImage();
    if (image == nullptr) {
        return NormalColor;
    }
    image->color = color;
    return color;
}

void ToothColorFeedback::OnNormalBegin(const Info& info) {
    ToothFeedback::OnNormalBegin(info);
    ChangeTeethColor(NormalColor);
}

void ToothColorFeedback::OnActiveBegin(const Info& info) {
    ToothFeedback::OnActiveBegin(info);
    ChangeTeethColor(ActiveColor);
}

void ToothColorFeedback::OnBrushingBegin(const Info& info) {
    ToothFeedback::OnBrushingBegin(info);
    ChangeTeethColor(BrushingColor);
}

void ToothColorFeedback::OnCompletingBegin(const Info& info) {
    ToothFeedback::OnCompletingBegin(info);
    ChangeTeethColor(CompletingColor);
}

} // namespace Havlora
