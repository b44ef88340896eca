#pragma once

#include "bridge/tracking/FaceDetectionManager.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace toothbrush_test {

constexpr float nearClip = 0.5f;

// The game scene's picture: a main camera, a canvas, and the camera panel tagged
// "CameraRenderer" whose world rectangle is x 0, y 0, width 10, height 20.
inline void BuildPicture(engine::Engine& engine) {
    auto& camera = engine.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<engine::Camera>().nearClipPlane = nearClip;

    auto& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::RectTransform>(engine::Vector2{100, 100});
    auto& panel = canvas.CreateChild("CameraPanel");
    panel.SetTag("CameraRenderer");
    auto& rect = panel.AddComponent<engine::RectTransform>(engine::Vector2{10, 20});
    rect.pivot = {0, 0};
}

// The detector's brush region: corner and size in image ratios.
inline void Brush(engine::Vector2 position, engine::Vector2 size) {
    Havlora::FaceDetectionManager::OnToothbrushBasePosition.Raise(position, size);
}
inline void NoBrush() {
    Brush({}, {});
}

} // namespace toothbrush_test
