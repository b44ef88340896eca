/*
 * Adds up the time the brush base is seen and ends the step once that passes the limit, or at once
 * when the toothbrush starts running. Both routes meet in Finish.
 */
#include "game/tutorials/StartBrushingTutorial.h"

#include "bridge/tracking/FaceDetectionManager.h"
#include "core/utils/GameObjectExtensions.h"
#include "engine/Engine.h"
#include "game/render/LayerController.h"

namespace Havlora {

namespace {

constexpr const char* FxLayer = "TovixFX";
constexpr const char* ProjectileLayer = "Projectile";

} // namespace

void StartBrushingTutorial::Start() {
    TovixCore::GameObjectExtensions::DoWithComponent<LayerController>(*this, [](LayerController& layers) {
        layers.MaskLayer(FxLayer);
        layers.MaskLayer(ProjectileLayer);
    });
}

void StartBrushingTutorial::OnEnable() {
    baseSubscription_ = FaceDetectionManager::OnToothbrushBasePosition.Connect(
        *this, &StartBrushingTutorial::OnToothbrushBasePositionHandler);
}

void StartBrushingTutorial::OnDisable() {
    baseSubscription_.Reset();
}

void StartBrushingTutorial::OnToothbrushBasePositionHandler(engine::Vector2 /*position*/,
                                                            engine::Vector2 size) {
    if (size != engine::Vector2{0, 0}) {
        // Sightings add the current frame's duration and gaps do not reset the sum: with frames of
        // 0.0625 seconds, three sightings give 0.1875 and the fourth, 0.25, exceeds 0.2.
        timer_ += GetEngine().GetTime().deltaTime;
    }
    if (timer_ > TimeToDetect) {
        Finish();
    }
}

void StartBrushingTutorial::OnUlvoStartRunningHandler() {
    Finish();
}

void StartBrushingTutorial::Finish() {
    // The sum stays above the limit, so later reports come here again and must not raise the end
    // twice.
    if (done_) {
        return;
    }
    done_ = true;
    // The projectiles stay hidden: the next step shows them again.
    TovixCore::GameObjectExtensions::DoWithComponent<LayerController>(
        *this, [](LayerController& layers) { layers.DisplayLayer(FxLayer); });
    TutorialDone();
}

} // namespace Havlora
