/*
 * Moves a fill back and forth between 0 and 1 by the frame's time and copies it to the image,
 * which it also turns.
 */
#include "app/startup/LoadingCircle.h"

#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

namespace TovixApp {

void LoadingCircle::Start() {
    if (_image.expired()) {
        if (auto* own = Object().GetComponent<engine::Image>()) {
            _image = own->WeakFromThis<engine::Image>();
        }
    }
    if (_image.expired()) {
        SetEnabled(false);
    }
}

void LoadingCircle::Update() {
    const auto image = _image.lock();
    if (!image) {
        return;
    }
    const float deltaTime = GetEngine().GetTime().deltaTime;
    fillAmount += deltaTime * fillSpeed * sign;
    // Reflected at either end, where the fill changes its way round.
    if (fillAmount > 1.0f) {
        image->fillClockwise = !image->fillClockwise;
        sign = -sign;
        // The overshoot becomes way back: 0.98 plus a step of 0.05 is 1.03 and turns into 0.97.
        // One reflection keeps the range for steps up to 1.
        fillAmount = 2.0f - fillAmount;
    } else if (fillAmount < 0.0f) {
        image->fillClockwise = !image->fillClockwise;
        sign = -sign;
        fillAmount = -fillAmount;
    }
    // Overwrites an amount given through SetFilledAmount; the direction given there stays until
    // the next turn.
    image->fillAmount = fillAmount;
    image->Object().eulerAngles.z += rotationSpeed * deltaTime;
}

void LoadingCircle::SetFilledAmount(float value, bool isClockwise) {
    if (const auto image = _image.lock()) {
        image->fillAmount = value;
        image->fillClockwise = isClockwise;
    }
}

} // namespace TovixApp
