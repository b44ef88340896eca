#pragma once

#include <memory>

#include "app/onboarding/BrushMountingErrorSpriteMap.h"
#include "app/onboarding/BrushMountingErrorTranslationMap.h"
#include "app/onboarding/BrushMountingState.h"
#include "app/onboarding/IBrushMountingValidator.h"
#include "app/onboarding/ICameraController.h"
#include "app/onboarding/OnboardingScreenController.h"
#include "core/utils/Timer.h"
#include "engine/Forward.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Prefab.h"

namespace Havlora {
class OpenGLTexture;
}

namespace TovixCore {
class ChoicePopup;
}

namespace TovixApp {

class BrushFader;

// The mounting check: shows the back camera, asks the validator every frame how the brush sits,
// shows a popup with a text and a picture for each bad state and, once the brush sits well,
// fades in the complete toothbrush and completes the onboarding.
//
// Detecting: no popup, the timer counting towards the Unknown popup. Error shown: the popup, the
// timer counting towards a fresh detection. Succeeding: the fade runs, the timer is stopped and
// nothing is detected any more, so the onboarding completes once. A screen the flow has left
// detects nothing either.
class BrushMountingValidationController : public OnboardingScreenController {
public:
    static constexpr float MinimumDelay = 0.5f;
    static constexpr float MaximumDelay = 30.0f;

    BrushMountingValidationController() : OnboardingScreenController(OnboardingScreens::BrushValidation) {}

    // The screen: "outputDisplay" (the camera), "BrushFader" with "TitleText", "InstructionsText",
    // "CompleteToothbrush", "BrushOutline" and "CameraFeed", and "ErrorPopup" with its
    // "ErrorPopupImage"; the maps come from their assets.
    static engine::Prefab Template();

    using OnboardingScreenController::InjectBindings;
    // Null services: std::invalid_argument.
    void InjectBindings(std::shared_ptr<ICameraController> cameraController,
                        std::shared_ptr<IBrushMountingValidator> brushMountingValidator);
    // The state machine first, then the camera and the validator.
    void Inject(const engine::Container& container) override;

    // The popup option: starts the validator over, closes the popup, stops the timer and goes
    // back to the mounting instructions.
    void GoToBrushMountingAnimation();
    // Starts the detection over: Unknown, the validator reset, no popup, and the Unknown popup
    // due in DelayBeforeErrorDisplay. Nothing once the check has succeeded.
    void ResetBrushDetector();

    BrushMountingState LastState() const { return lastState; }
    bool HasSucceeded() const { return succeeded_; }
    const TovixCore::Timer& ErrorDisplayTimer() const { return errorDisplayTimer; }

    engine::ComponentHandle<Havlora::OpenGLTexture> outputDisplay;
    engine::ComponentHandle<TovixApp::BrushFader> BrushFader;
    engine::ComponentHandle<TovixCore::ChoicePopup> ErrorPopup;
    engine::ComponentHandle<engine::Image> ErrorPopupImage;
    std::shared_ptr<const TovixApp::BrushMountingErrorTranslationMap> BrushMountingErrorTranslationMap =
        std::make_shared<const TovixApp::BrushMountingErrorTranslationMap>();
    std::shared_ptr<const TovixApp::BrushMountingErrorSpriteMap> BrushMountingErrorSpriteMap =
        std::make_shared<const TovixApp::BrushMountingErrorSpriteMap>();
    // Seconds, each read within MinimumDelay..MaximumDelay.
    float DelayBeforeErrorDisplay = 5.0f;
    float DelayBeforeValidatorReset = 5.0f;

protected:
    // Without a camera or a validator: std::logic_error.
    void Start() override;
    void Update() override;

private:
    void CheckState(BrushMountingState state);
    void ShowError(BrushMountingState state);
    void CancelPopup() const;
    engine::Routine Succeed();

    std::shared_ptr<ICameraController> cameraController;
    std::shared_ptr<IBrushMountingValidator> brushMountingValidator;
    BrushMountingState lastState = BrushMountingState::Unknown;
    TovixCore::Timer errorDisplayTimer;
    bool succeeded_ = false;
};

} // namespace TovixApp
