#pragma once

#include <memory>

#include "core/scenes/ISceneCamera.h"

#if TOVIX_DESKTOP_NATIVE
#include "bridge/camera/StandaloneWebcamRenderer.h"
#else
#include "bridge/camera/AndroidWebcamRenderer.h"
#endif

namespace Havlora {

class VideoRecorder;

// The app's one camera renderer. The first to wake is the instance, kept across scene loads and
// known to scene changes; a later one removes its own object and does nothing else.
class WebcamRenderer
#if TOVIX_DESKTOP_NATIVE
    : public StandaloneWebcamRenderer,
#else
    : public AndroidWebcamRenderer,
#endif
      public TovixCore::ISceneCamera {
public:
    ~WebcamRenderer() override;

    // Null until the first renderer wakes and once it is gone.
    static WebcamRenderer* Instance() {
        return instance_.lock().get();
    }
    static std::shared_ptr<WebcamRenderer> SharedInstance() {
        return instance_.lock();
    }

    bool IsInitialized() const override {
        return GenericWebcamRenderer::IsInitialized();
    }
    void StopCamera() override {
        GenericWebcamRenderer::StopCamera();
    }

    // "AddVideoRecorder" when the plug-in is the Android one; otherwise nothing is attached.
    void RegisterVideoRecorder(const VideoRecorder& recorder);

protected:
    void Awake() override;
    void Start() override;

private:
    static inline std::weak_ptr<WebcamRenderer> instance_;

    bool duplicate_ = false;
};

} // namespace Havlora
