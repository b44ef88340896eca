/*
 * Runs a hold-to-open gauge: Update fills timer_ while the head marker is near the gauge point,
 * drains it otherwise, and calls Unlock once it reaches Duration. LockFor arms it, but nothing
 * counts until RevealHead has set startUpdate. The scene objects' positions decide isInside_,
 * while Distance and ApplyShader work from the separate circles headCenter_ and circleCenter_.
 */
#include "bridge/camera/CircularUnlocker.h"

#include <algorithm>
#include <cmath>

#include "bridge/tracking/FaceDetectionManager.h"
#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

namespace Havlora {

namespace {
constexpr float kLargest = std::numeric_limits<float>::max();
}

void CircularUnlocker::LockFor(float time) {
    // Duration and gauge are set before activation, so anything the activation sets off already
    // sees the new lock.
    Duration = time;
    // A new lock starts from an empty gauge: the last lock's time must not open it at once.
    timer_ = 0;
    Object().SetActive(true);
    if (!Enabled()) {
        SetEnabled(true);
    }
}

void CircularUnlocker::Unlock() {
    // Listeners run while the object is still active; hiding it comes last.
    onUnlock_.Raise();
    Object().SetActive(false);
}

float CircularUnlocker::DeltaXMagnitude() const {
    auto head = zoneHead.lock();
    auto gauge = jaugePosition.lock();
    if (!head || !gauge) {
        return 0;
    }
    // The sign is kept: a head at x 30 and a gauge at 50 give -20. A missing object also reads as
    // 0.
    return head->LocalPosition().x - gauge->LocalPosition().x;
}

// Gives the squared distance, to match the squared radius of UnlockDistance: offsets 3 and 4 give
// 25. The sum is taken in double because squaring the start value from OnEnable overflows a float;
// such a result becomes infinity.
float CircularUnlocker::Distance() const {
    const double dx = static_cast<double>(headCenter_.center.x) - circleCenter_.center.x;
    const double dy = static_cast<double>(headCenter_.center.y) - circleCenter_.center.y;
    const double squared = dx * dx + dy * dy;
    return squared > kLargest ? std::numeric_limits<float>::infinity() : static_cast<float>(squared);
}

void CircularUnlocker::FakedHeadDetection() {
    auto head = zoneHead.lock();
    auto& input = GetEngine().GetInput();
    if (!head || input.TouchCount() == 0) {
        return;
    }
    if (auto* rect = head->GetComponent<engine::RectTransform>()) {
        rect->anchoredPosition = input.GetTouch(0).position;
    }
}

void CircularUnlocker::ApplyShader() {
    if (!EffectShader || !lockerRenderer_ || !lockerTexture_) {
        return;
    }
    EffectShader->SetVector("_HCenter", {headCenter_.center.x, headCenter_.center.y, 0, 0});
    // The offset and the radius scale apply to the circle alone, not to the head.
    EffectShader->SetVector("_CCenter", {circleCenter_.center.x + posX, circleCenter_.center.y + posY, 0, 0});
    EffectShader->SetFloat("_HRayon", headCenter_.radius);
    EffectShader->SetFloat("_CRayon", circleCenter_.radius * percentRadius);
    EffectShader->SetFloat("_Width", std::trunc(textureSize_.x));
    EffectShader->SetFloat("_Height", std::trunc(textureSize_.y));
    EffectShader->SetFloat("_ValidEffect", isInside_ ? 1.0f : 0.0f);
    engine::Graphics::Blit(*lockerTexture_, *lockerRenderer_, *EffectShader);
}

void CircularUnlocker::OnEnable() {
    // A centre this far away keeps IsCentered() false until a real one is set.
    headCenter_.center = {kLargest, kLargest};
    faceSubscription_ =
        FaceDetectionManager::OnFaceUpdate.Connect([this](const FaceData& data) { OnHeadDetection(data); });
    onLock_.Raise();
}

void CircularUnlocker::OnDisable() {
    faceSubscription_.Reset();
}

void CircularUnlocker::Start() {
    SetHeadColour(0);
    StartRoutine(RevealHead());
}

engine::Routine CircularUnlocker::RevealHead() {
    co_await engine::WaitForSeconds(0.4);
    SetHeadColour(1);
    startUpdate = true;
}

void CircularUnlocker::SetHeadColour(float alpha) const {
    if (auto head = zoneHead.lock()) {
        if (auto* image = head->GetComponent<engine::RawImage>()) {
            image->color = {1, 1, 1, alpha};
        }
    }
}

void CircularUnlocker::Update() {
    if (!startUpdate) {
        return;
    }
    auto head = zoneHead.lock();
    auto gauge = jaugePosition.lock();
    if (head && gauge) {
        const engine::Vector3 a = gauge->LocalPosition();
        const engine::Vector3 b = head->LocalPosition();
        // Depth is ignored and the limit itself is outside: an offset of (57, 76) is exactly 95
        // away and does not count.
        isInside_ = std::hypot(a.x - b.x, a.y - b.y) < kInsideDistance;
        head->localScale = {1.3f, 1.3f, 1.3f};
    } else {
        // A missing marker or gauge point counts as outside, so the gauge drains.
        isInside_ = false;
    }
    const float dt = GetEngine().GetTime().unscaledDeltaTime;
    if (isInside_) {
        timer_ += dt;
    } else {
        timer_ -= dt;
        if (auto sound = SoundLocker.lock(); sound && !sound->IsPlaying()) {
            sound->Play();
        }
    }
    // std::clamp needs an upper bound not below the lower, hence the inner max for a negative
    // Duration. With Duration 3, a gauge at 2.99 plus 0.02 stops at 3 and opens; a Duration of 0
    // or less opens on the first counted update.
    timer_ = std::clamp(timer_, 0.0f, std::max(Duration, 0.0f));
    if (timer_ >= Duration) {
        Unlock();
    }
}

} // namespace Havlora
