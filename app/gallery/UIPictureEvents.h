#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Forward.h"
#include "engine/core/Event.h"
#include "engine/math/Vector.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace Havlora {

// Takes a picture of a zone of the screen, shows it at once and keeps it as JPG bytes to save
// into the device gallery.
class UIPictureEvents : public engine::Component {
public:
    static constexpr int JpgQuality = 75;

    // Set in the scene: where the shot is shown.
    engine::ComponentHandle<engine::RawImage> CaptureDisplay;
    // The shot is shown.
    engine::Event<> OnScreenshots;
    // Set in the scene: the shot starts at (x, y) and is the screen less width x height.
    engine::Rect ScreenZone;
    std::shared_ptr<engine::Texture2D> photo;
    // JPG of photo; none before the first shot.
    std::optional<std::vector<std::uint8_t>> photoRawBytes;

    // At the end of this frame; a zone that does not fit the screen takes nothing (logged).
    void Shoot();
    // Without a shot, nothing.
    void Save();

protected:
    void OnDisable() override;

private:
    engine::Routine ShootAtFrameEnd();

    std::optional<engine::RoutineId> shot_;
};

} // namespace Havlora
