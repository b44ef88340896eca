#pragma once

#include <limits>
#include <memory>

#include "engine/Forward.h"
#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class AudioSource;
class Material;
class RenderTexture;
class Texture2D;
} // namespace engine

namespace Havlora {

class FaceData;

// The face lock: the child brings a marker that follows the head into a circle on screen and
// holds it there for Duration seconds; the lock then opens. It counts in unscaled time, so it
// works while the game's clock is stopped.
class CircularUnlocker : public engine::Component {
public:
    struct Circle {
        engine::Vector2 center;
        float radius = 0;
    };

    // Closer than this (interface units) between the head marker and the gauge point is inside.
    static constexpr float kInsideDistance = 95;

    std::shared_ptr<engine::Material> EffectShader;
    float Duration = 0;
    bool disableCenterRendering = false;
    engine::ComponentHandle<engine::AudioSource> SoundLocker;
    // Scale of the circle's radius, and the offset of its centre, in interface units.
    float percentRadius = 1;
    float posX = 0;
    float posY = 0;
    engine::ObjectHandle WebcamSize;
    engine::ObjectHandle jauge;
    // The point the head marker must reach, and the marker (with a raw image).
    engine::ObjectHandle jaugePosition;
    engine::ObjectHandle zoneHead;

    engine::Sink<> OnUnlock() { return engine::Sink<>(onUnlock_); }
    engine::Sink<> OnLock() { return engine::Sink<>(onLock_); }

    // Arms the lock for `time` seconds from an empty gauge and shows it.
    void LockFor(float time);
    void Unlock();

    float ProgressRatio() const { return Duration <= 0 ? 0 : timer_ / Duration; }
    float DeltaXMagnitude() const;
    float Distance() const;
    float UnlockDistance() const { return circleCenter_.radius * circleCenter_.radius; }
    bool IsCentered() const { return Distance() < UnlockDistance(); }
    bool IsTooFar() const { return false; }
    bool IsTooClose() const { return false; }
    bool IsInside() const { return isInside_; }
    bool StartUpdate() const { return startUpdate; }
    float Timer() const { return timer_; }

    // The marker is moved by what the scene attaches to it, not from the face here.
    void OnHeadDetection(const FaceData&) {}
    // Desktop stand-in for the face: the marker follows the pointer.
    void FakedHeadDetection();
    void ApplyShader();

    std::shared_ptr<engine::RenderTexture> lockerRenderer_;
    std::shared_ptr<engine::Texture2D> lockerTexture_;
    engine::Vector2 textureSize_;
    Circle circleCenter_;
    Circle headCenter_;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    engine::Routine RevealHead();
    void SetHeadColour(float alpha) const;

    float timer_ = 0;
    bool isInside_ = false;
    bool startUpdate = false;
    engine::Event<> onUnlock_;
    engine::Event<> onLock_;
    engine::Subscription faceSubscription_;
};

} // namespace Havlora
