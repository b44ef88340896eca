/*
 * Turns brush messages from the tracker into a world position on the camera picture. Start looks
 * up the picture panel and the canvas, and OnEnable subscribes to the tracker. Each message then
 * goes through OnToothbrushMove, which stores the region's centre as a ratio and, while the panel
 * is alive, maps it through WorldRectOf and RatioToWorld into Position. BuildAtSceneRoot and
 * DestroyRootCopy form a pair that shares the caller's holder and instance handles.
 */
#include "game/toothbrush/ToothbrushFeedback.h"

#include "bridge/tracking/FaceDetectionManager.h"
#include "bridge/tracking/GameplayUtils.h"
#include "core/logging/MobileDebugView.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace Havlora {

namespace {

// Roots that are switched off or already destroyed are passed over, so a canvas below them is not
// chosen.
engine::Canvas* FirstCanvasIn(const engine::Scene& scene) {
    for (const auto& root : scene.Roots()) {
        if (!root->ActiveSelf() || root->IsDestroyed()) {
            continue;
        }
        if (auto* canvas = root->GetComponentInChildren<engine::Canvas>()) {
            return canvas;
        }
    }
    return nullptr;
}

// Loaded scenes are searched before the persistent one, so a persistent canvas is used only when
// no loaded scene offers one.
engine::Canvas* FirstCanvas(engine::Engine& engine) {
    auto& scenes = engine.Scenes();
    for (const auto& scene : scenes.Loaded()) {
        if (auto* canvas = FirstCanvasIn(*scene)) {
            return canvas;
        }
    }
    return FirstCanvasIn(scenes.Persistent());
}

} // namespace

// The panel and the canvas are looked up independently: one missing does not stop the other, and a
// failed lookup leaves its handle as it was.
void ToothbrushFeedback::FindCameraRenderer() {
    engine::Engine& engine = GetEngine();
    engine::SceneObject* panel = engine.FindWithTag(CameraRendererTag);
    auto* panelRect = panel == nullptr ? nullptr : panel->GetComponent<engine::RectTransform>();
    if (panelRect == nullptr) {
        MobileDebugView::LogInfo("CameraRenderer not found");
    } else {
        CameraRendererPanel = panelRect->WeakFromThis<engine::RectTransform>();
    }
    engine::Canvas* canvas = FirstCanvas(engine);
    auto* canvasRect = canvas == nullptr ? nullptr : canvas->Object().GetComponent<engine::RectTransform>();
    if (canvasRect == nullptr) {
        MobileDebugView::LogInfo("Canvas not found");
    } else {
        Canvas = canvasRect->WeakFromThis<engine::RectTransform>();
    }
}

void ToothbrushFeedback::Release() {
    TovixFeedback::Release();
}

void ToothbrushFeedback::Start() {
    FindCameraRenderer();
}

void ToothbrushFeedback::OnEnable() {
    // The lambda makes a virtual call, so a derived class's OnToothbrushMove receives the message.
    brushMove_ = FaceDetectionManager::OnToothbrushBasePosition.Connect(
        [this](engine::Vector2 position, engine::Vector2 size) { OnToothbrushMove(position, size); });
}

void ToothbrushFeedback::OnDisable() {
    brushMove_.Reset();
}

void ToothbrushFeedback::OnToothbrushMove(engine::Vector2 position, engine::Vector2 baseSize) {
    // RoiCenter is written before the early return, so it becomes zero when the brush is unseen
    // while Position keeps its last value. Derived classes read it to tell the two cases apart.
    RoiCenter = GameplayUtils::GetROICenterFromRatio(position, baseSize);
    auto panel = CameraRendererPanel.lock();
    if (!panel || RoiCenter == engine::Vector2{}) {
        return;
    }
    Position = RatioToWorld(WorldRectOf(*panel), RoiCenter);
}

engine::Rect ToothbrushFeedback::WorldRectOf(const engine::RectTransform& panel) {
    const auto corners = panel.GetWorldCorners();
    const engine::Vector3& bottomLeft = corners[0];
    const engine::Vector3& topRight = corners[2];
    return {bottomLeft.x, bottomLeft.y, topRight.x - bottomLeft.x, topRight.y - bottomLeft.y};
}

// For a rectangle at (-4, -3) of size 8 by 6, the ratio (0.25, 0.25) gives x = -4 + 2 = -2 and y =
// -3 + 0.75 * 6 = 1.5.
engine::Vector3 ToothbrushFeedback::RatioToWorld(const engine::Rect& rect, engine::Vector2 ratio) const {
    // The image's y runs downwards, the world's upwards.
    return {rect.x + ratio.x * rect.width, rect.y + (1 - ratio.y) * rect.height, NearClip()};
}

float ToothbrushFeedback::NearClip() const {
    auto camera = mainCamera_.lock();
    // The cached camera is reused only while it is alive, enabled and still tagged as the main
    // one; otherwise it is looked up again. Without a main camera the depth is 0.
    if (!camera || !camera->IsActiveAndEnabled() ||
        camera->Object().Tag() != engine::Camera::kMainCameraTag) {
        engine::Camera* found = engine::Camera::Main(GetEngine());
        if (found == nullptr) {
            return 0.0f;
        }
        camera = found->WeakFromThis<engine::Camera>().lock();
        mainCamera_ = camera;
    }
    return camera->nearClipPlane;
}

engine::SceneObject* ToothbrushFeedback::BuildAtSceneRoot(const engine::Prefab& prefab,
                                                          engine::ObjectHandle& holder) {
    if (!prefab) {
        return nullptr;
    }
    engine::SceneObject& root = GetEngine().CreateObject(Object().Name() + " effect");
    holder = root.Handle();
    return &prefab(root);
}

void ToothbrushFeedback::DestroyRootCopy(engine::ObjectHandle& holder, engine::ObjectHandle& instance) {
    // Each handle is locked separately because either object may already be gone. Resetting both
    // makes a second call do nothing.
    if (auto copy = instance.lock()) {
        GetEngine().Destroy(*copy);
    }
    if (auto root = holder.lock()) {
        GetEngine().Destroy(*root);
    }
    instance.reset();
    holder.reset();
}

} // namespace Havlora
