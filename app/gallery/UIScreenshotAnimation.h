#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Forward.h"
#include "engine/container/IInjectable.h"
#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace Havlora {

class IBackendService;
class IProfilesProvider;
class LocalProfileSaveUtils;

// Takes a picture of the whole screen, shows it in the target image with a flash of one second,
// then keeps it as PNG bytes to save into the device gallery, and as the avatar on request.
//
// One capture runs at a time: a new one stops the running one, so each capture ends once. Its
// ask drops the bytes of the previous picture, so a save saves the picture shown or nothing.
class UIScreenshotAnimation : public engine::Component, public engine::IInjectable {
public:
    static constexpr float AnimationSeconds = 1.0f;
    static constexpr const char* ScreenshotTrigger = "Screenshot";
    static constexpr const char* ResetTrigger = "Reset";

    // Set in the scene: where the capture is shown.
    engine::ComponentHandle<engine::RawImage> TargetDisplay;
    // The capture is shown.
    engine::Event<> OnScreenshotTaken;
    // Its PNG bytes are ready.
    engine::Event<> OnScreenshotAnimationEnd;

    // Its own rectangle and size, taken when it starts.
    engine::ComponentHandle<engine::RectTransform> _rect;
    float BaseWidth = 0;
    float BaseHeight = 0;
    // Seconds since the capture.
    float Timer = 0;
    std::shared_ptr<engine::Texture2D> LastCapture;
    // PNG of LastCapture, none until its animation ended.
    std::optional<std::vector<std::uint8_t>> RawTextureData;

    void Inject(const engine::Container& container) override;
    // The connector (uploads a backend profile's avatar), the profiles and the local profile's
    // store.
    void InjectBindings(std::shared_ptr<IBackendService> backendConnector,
                        std::shared_ptr<IProfilesProvider> profilesProvider,
                        std::shared_ptr<LocalProfileSaveUtils> localProfileSaver);

    void TakeScreenshot();
    // Without bytes, nothing.
    void SaveScreenshot();
    // Saves, then makes the saved picture the current profile's avatar (see ProfileAvatarChange).
    // Without bytes nothing; without a current profile or a usable saved path only the save.
    void SaveScreenshotAndPutItOnAvatar();
    void ResetAnimation();

    bool IsCapturing() const { return capture_.has_value(); }

protected:
    void Start() override;
    void OnDisable() override;

private:
    engine::Routine Capture(std::uint64_t run);
    // The path the gallery gave, empty when nothing was saved.
    std::string Save();
    void Trigger(const char* name);

    std::optional<engine::RoutineId> capture_;
    // Counts captures asked, so a capture replaced from one of its own events stops there.
    std::uint64_t run_ = 0;
    std::shared_ptr<IBackendService> backendConnector_;
    std::shared_ptr<IProfilesProvider> profilesProvider_;
    std::shared_ptr<LocalProfileSaveUtils> localProfileSaver_;
};

} // namespace Havlora
