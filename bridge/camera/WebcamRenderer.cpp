/*
 * Keeps a single camera renderer alive across scenes and starts it through the platform's base
 * class. Awake decides whether this object is the instance, and Start relies on that decision.
 */
#include "bridge/camera/WebcamRenderer.h"

#include "bridge/camera/AndroidCameraPlugin.h"
#include "core/scenes/SceneUtils.h"
#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"

namespace Havlora {

WebcamRenderer::~WebcamRenderer() = default;

void WebcamRenderer::Awake() {
    // Once the earlier instance is gone its weak pointer locks to null, and the next renderer to
    // wake takes its place.
    if (auto current = instance_.lock(); current && current.get() != this) {
        duplicate_ = true;
        GetEngine().Destroy(Object());
        return;
    }
    instance_ = WeakFromThis<WebcamRenderer>();
    engine::SceneObject* root = &Object();
    while (root->Parent() != nullptr) {
        root = root->Parent();
    }
    GetEngine().Scenes().KeepAcrossLoads(*root);
    TovixCore::SceneUtils::SetCameraRenderer(WeakFromThis<WebcamRenderer>());
#if TOVIX_DESKTOP_NATIVE
    StandaloneWebcamRenderer::Awake();
#else
    AndroidWebcamRenderer::Awake();
#endif
    SetLoadCameraOnResume(false);
}

void WebcamRenderer::Start() {
    // A duplicate left Awake before the base class was woken, so the generic start must not run on
    // it.
    if (!duplicate_) {
        GenericWebcamRenderer::Start();
    }
}

void WebcamRenderer::RegisterVideoRecorder(const VideoRecorder& recorder) {
    if (auto* android = dynamic_cast<AndroidCameraPlugin*>(CameraPluginWrapper())) {
        android->RegisterVideoRecorder(recorder);
    }
}

} // namespace Havlora
