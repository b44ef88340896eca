#pragma once

#include "engine/Forward.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace Havlora {
class LocalizedTextItem;
}

namespace TovixApp {

// The mounting check's success: the complete toothbrush fades in over the camera picture and
// the brush outline, and the title says the brush is mounted.
class BrushFader : public engine::Component {
public:
    static constexpr const char* SuccessTitleKey = "OnBoarding_BrushMountingValidation_Good";

    // Empties the instructions, shows the success title, fades over fadeDuration, then waits
    // messageDisplayDuration. A duration of 0 or less shows the end of the fade at once.
    engine::Routine FadeInCompleteToothbrush();
    // The fade at `progress` (clamped to 0..1): the toothbrush from clear to opaque, the outline
    // from half to clear, the camera picture from opaque to clear; their colours stay.
    void UpdateAlpha(float progress);

    engine::ComponentHandle<Havlora::LocalizedTextItem> TitleText;
    engine::ComponentHandle<engine::Text> InstructionsText;
    engine::ComponentHandle<engine::Image> CompleteToothbrush;
    engine::ComponentHandle<engine::Image> BrushOutline;
    engine::ComponentHandle<engine::RawImage> CameraFeed;
    // Fade duration in seconds.
    float fadeDuration = 0.45454544f;
    // Time in seconds to wait after the fade-in completes.
    float messageDisplayDuration = 3.0f;
};

} // namespace TovixApp
