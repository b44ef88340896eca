/*
 * Runs the mounting check as a cycle of detection, error popup and restart. Each frame a changed
 * state goes through CheckState, which either starts the success fade or opens the popup. One
 * timer serves two waits in turn: until the Unknown popup, and until the detection starts over.
 * The services must be injected before Start, and Template links the parts of the screen that the
 * other methods use.
 */
#include "app/onboarding/BrushMountingValidationController.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "app/onboarding/BrushFader.h"
#include "app/onboarding/MockBrushMountingValidator.h"
#include "app/onboarding/ScreenKit.h"
#include "bridge/camera/OpenGLTexture.h"
#include "bridge/camera/WebcamRotationShader.h"
#include "core/localization/LocalizedTextItem.h"
#include "core/logging/MobileDebugView.h"
#include "core/popups/ChoicePopup.h"
#include "core/utils/GameObjectExtensions.h"
#include "engine/Engine.h"
#include "engine/container/Container.h"
#include "engine/render/Material.h"
#include "engine/routine/SubRoutine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace TovixApp {

namespace {

// Brings a configured delay into the allowed range: 0 becomes 0.5 s and 100 becomes 30 s. The
// lower bound keeps a zero delay from making popup and restart chase each other.
float Delay(float seconds) {
    return std::clamp(seconds, BrushMountingValidationController::MinimumDelay,
                      BrushMountingValidationController::MaximumDelay);
}

// Good and any number outside the enum reach the default, so neither opens a popup.
bool ShowsAnError(BrushMountingState state) {
    switch (state) {
    case BrushMountingState::OnlyPlugged:
    case BrushMountingState::PoorMounting:
    case BrushMountingState::BrushFacesDown:
    case BrushMountingState::Unknown:
        return true;
    default:
        return false;
    }
}

} // namespace

void BrushMountingValidationController::InjectBindings(std::shared_ptr<ICameraController> camera,
                                                       std::shared_ptr<IBrushMountingValidator> validator) {
    // Both are checked before either is stored, so a refused call leaves the earlier pair in
    // place.
    if (!camera || !validator) {
        throw std::invalid_argument("the mounting check needs its camera and its validator");
    }
    cameraController = std::move(camera);
    brushMountingValidator = std::move(validator);
}

void BrushMountingValidationController::Inject(const engine::Container& container) {
    OnboardingScreenController::Inject(container);
    InjectBindings(container.Resolve<ICameraController>(), container.Resolve<IBrushMountingValidator>());
}

void BrushMountingValidationController::Start() {
    if (!cameraController || !brushMountingValidator) {
        throw std::logic_error("the mounting check has no camera or no validator");
    }
    const std::uintptr_t texture = cameraController->StartBackCamera();
    if (const auto display = outputDisplay.lock()) {
        display->SetOpenGLTextureID(texture);
    }
    // The cast gives null for a validator of another type, which then goes without Init. This
    // comes before the reset below, so the mock is initialised when its Reset runs.
    if (const auto mock = std::dynamic_pointer_cast<MockBrushMountingValidator>(brushMountingValidator)) {
        mock->Init();
    }
    // Arms the first wait. lastState is Unknown from here on, so a validator that keeps answering
    // Unknown never reaches CheckState, and the timer alone brings that popup.
    ResetBrushDetector();
    if (const auto popup = ErrorPopup.lock()) {
        // A tap on the popup outside its option starts the detection over at once.
        TovixCore::GameObjectExtensions::AddListener(
            popup->Object(), engine::EventTriggerType::PointerClick,
            [weak = WeakFromThis<BrushMountingValidationController>()](const engine::PointerEventData&) {
                // The weak pointer covers a controller that is gone, IsDestroyed one that is
                // destroyed but still held somewhere.
                if (const auto self = weak.lock(); self && !self->IsDestroyed()) {
                    self->ResetBrushDetector();
                }
            });
    }
}

void BrushMountingValidationController::Update() {
    // Done before the early return below, so the camera picture keeps moving during the success
    // fade.
    if (const auto display = outputDisplay.lock()) {
        display->UpdateOutputTexture();
    }
    // Once good, or once the flow has left this screen (it may still be fading out), nothing is
    // checked: no second success, no popup on a screen on its way out.
    if (succeeded_ || !IsCurrentScreen()) {
        cameraController->UpdateCameraPreview();
        return;
    }
    const BrushMountingState state = brushMountingValidator->DetectBrushMounting();
    cameraController->UpdateCameraPreview();
    // Acts on changes only. A state that stays the same neither reopens its popup nor restarts the
    // delay, which could otherwise never run out. Going from OnlyPlugged to PoorMounting closes
    // the first popup, then opens another with a fresh delay.
    if (state != lastState) {
        lastState = state;
        CancelPopup();
        CheckState(state);
    }
    // The early return above skips this tick, so a pending wait stands still once the flow has
    // left the screen and cannot open a popup there.
    errorDisplayTimer.Tick(GetEngine().GetTime().deltaTime);
}

void BrushMountingValidationController::ResetBrushDetector() {
    if (succeeded_) {
        return;
    }
    // Going back to Unknown makes a fault that is still there count as a change, so its popup
    // returns at the next detection.
    lastState = BrushMountingState::Unknown;
    brushMountingValidator->Reset();
    CancelPopup();
    // With the default delays, a brush that stays Unknown gets its popup after 5 s and a restart 5
    // s later, a cycle of about 10 s. The bare this relies on the timer being a member that Update
    // ticks.
    errorDisplayTimer.Start(Delay(DelayBeforeErrorDisplay),
                            [this] { ShowError(BrushMountingState::Unknown); });
}

void BrushMountingValidationController::GoToBrushMountingAnimation() {
    brushMountingValidator->Reset();
    CancelPopup();
    errorDisplayTimer.Abort();
    // Sent last, so the popup and the timer are already stopped when the flow reacts.
    HandleEvent(OnboardingEvents::GoToBrushMountingAnimation);
}

void BrushMountingValidationController::CheckState(BrushMountingState state) {
    Havlora::MobileDebugView::LogError("Brush mounting state: '" + NameOf(state) + "'");
    if (state == BrushMountingState::Good) {
        // Set before the routine starts, so Update and ResetBrushDetector already hold back during
        // the fade. Stopping the timer keeps a pending Unknown popup or restart from cutting into
        // it.
        succeeded_ = true;
        errorDisplayTimer.Abort();
        StartRoutine(Succeed());
        return;
    }
    ShowError(state);
}

// Called by CheckState with a detected state and by the timer with Unknown. An expired popup or
// image handle only skips that part; the wait for the restart begins all the same, so the check
// cannot get stuck on an error.
void BrushMountingValidationController::ShowError(BrushMountingState state) {
    if (!ShowsAnError(state)) {
        return;
    }
    if (const auto popup = ErrorPopup.lock()) {
        const std::string content =
            BrushMountingErrorTranslationMap->GetErrorTranslationKeys(state, BrushMountingState::Unknown)
                .value_or("");
        popup->Show({}, content, TovixCore::ChoicePopup::PopupOptionDescriptor({}, [this] {
                        GoToBrushMountingAnimation();
                    }));
    }
    if (const auto image = ErrorPopupImage.lock()) {
        // Set for each error, as the image object is reused and would otherwise keep the picture
        // of the previous state.
        image->sprite = BrushMountingErrorSpriteMap->GetErrorTranslationKeys(state);
        // No picture for the state: none is shown, rather than a blank square.
        image->Object().SetActive(image->sprite != nullptr);
    }
    // Takes over the timer from the wait for the Unknown popup. When that wait has just run out,
    // this Start happens inside the timer's own callback, as does the one in ResetBrushDetector,
    // so Timer has to allow it.
    errorDisplayTimer.Start(Delay(DelayBeforeValidatorReset), [this] { ResetBrushDetector(); });
}

void BrushMountingValidationController::CancelPopup() const {
    if (const auto popup = ErrorPopup.lock()) {
        popup->Cancel();
    }
}

// Plays the fade, then reports completion. Without a fader the event is sent at once.
engine::Routine BrushMountingValidationController::Succeed() {
    if (const auto fader = BrushFader.lock()) {
        // Held for the fade, which stops with this screen.
        engine::Routine fade = fader->FadeInCompleteToothbrush();
        // Drives the fade by hand: each Resume runs it to its next wait, which is then passed on
        // as this routine's own. The locked pointer keeps the fader in memory meanwhile, hence the
        // IsDestroyed test; a fader destroyed midway ends the loop, and the onboarding still
        // completes.
        for (fade.Resume(); !fade.Done() && !fader->IsDestroyed(); fade.Resume()) {
            co_await engine::WaitOf(fade);
        }
    }
    HandleEvent(OnboardingEvents::CompleteOnboarding);
}

engine::Prefab BrushMountingValidationController::Template() {
    return [](engine::SceneObject& parent) -> engine::SceneObject& {
        using Area = ScreenKit::Area;
        const engine::Resources& assets = parent.GetEngine().Assets();
        auto& screen = ScreenKit::ScreenRoot(parent, "BrushMountingValidationScreen");
        auto& background = ScreenKit::Image(screen, "Background", ScreenKit::Paper, {});
        ScreenKit::Stretch(background.Object());

        // The fader's parts: the texts, and over the camera picture the outline and the brush.
        auto& faderObject = ScreenKit::Group(screen, "BrushFader", {});
        ScreenKit::Stretch(faderObject);
        auto& fader = faderObject.AddComponent<TovixApp::BrushFader>();
        auto& title = ScreenKit::Label(faderObject, "TitleText", "OnBoarding_BrushMountingValidation_Title",
                                       Area{90, 200, 900, 160}, ScreenKit::TitleSize);
        auto& instructions =
            ScreenKit::Label(faderObject, "InstructionsText",
                             "OnBoarding_BrushMountingValidation_Instructions", Area{90, 1200, 900, 200});
        // One area for the feed, the outline and the brush, so the three line up exactly.
        const Area picture{90, 500, 900, 506};
        auto& feedObject = ScreenKit::Group(faderObject, "CameraFeed", picture);
        auto& feed = feedObject.AddComponent<engine::RawImage>();
        auto& outline = ScreenKit::Image(faderObject, "BrushOutline", engine::Color{1, 1, 1, 0.5f}, picture);
        // Starts at alpha 0, so the brush stays unseen until the success fade.
        auto& brush = ScreenKit::Image(faderObject, "CompleteToothbrush", engine::Color{1, 1, 1, 0}, picture);
        fader.TitleText = title.Object()
                              .GetComponent<Havlora::LocalizedTextItem>()
                              ->WeakFromThis<Havlora::LocalizedTextItem>();
        fader.InstructionsText = instructions.WeakFromThis<engine::Text>();
        fader.CameraFeed = feed.WeakFromThis<engine::RawImage>();
        fader.BrushOutline = outline.WeakFromThis<engine::Image>();
        fader.CompleteToothbrush = brush.WeakFromThis<engine::Image>();

        auto& output = screen.CreateChild("outputDisplay");
        auto& display = output.AddComponent<Havlora::OpenGLTexture>(
            feed.WeakFromThis<engine::RawImage>(),
            std::make_shared<engine::Material>(Havlora::WebcamRotationShader::Create()));

        auto& popup = ScreenKit::ChoicePopupOn(screen, "ErrorPopup");
        // These lookups are dereferenced at once, so ChoicePopupOn must build a Window holding
        // Title, Content and a FirstOption with its Text. Only a missing LocalizedTextItem on
        // Title or Text is tolerated.
        engine::SceneObject& window = *popup.Object().FindChild("Window");
        if (auto* heading = window.FindChild("Title")->GetComponent<Havlora::LocalizedTextItem>()) {
            heading->SetID("OnBoarding_BrushMountingValidation_ErrorTitle");
        }
        window.FindChild("Content")->GetComponent<engine::RectTransform>()->sizeDelta.y = 140;
        if (auto* label = window.FindChild("FirstOption")
                              ->FindChild("Text")
                              ->GetComponent<Havlora::LocalizedTextItem>()) {
            label->SetID("OnBoarding_BrushMountingValidation_SeeInstructions");
        }
        auto& popupImage =
            ScreenKit::Image(window, "ErrorPopupImage", engine::Color::White(), Area{360, 340, 180, 180});

        // Added after the parts it refers to. Its handles are filled only after AddComponent
        // returns, so Start has to run later than that.
        auto& controller = screen.AddComponent<BrushMountingValidationController>();
        controller.outputDisplay = display.WeakFromThis<Havlora::OpenGLTexture>();
        controller.BrushFader = fader.WeakFromThis<TovixApp::BrushFader>();
        controller.ErrorPopup = popup.WeakFromThis<TovixCore::ChoicePopup>();
        controller.ErrorPopupImage = popupImage.WeakFromThis<engine::Image>();
        controller.BrushMountingErrorTranslationMap =
            TovixApp::BrushMountingErrorTranslationMap::Load(assets);
        controller.BrushMountingErrorSpriteMap = TovixApp::BrushMountingErrorSpriteMap::Load(assets);
        return screen;
    };
}

} // namespace TovixApp
