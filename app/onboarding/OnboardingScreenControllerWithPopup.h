#pragma once

#include <functional>
#include <memory>

#include "app/onboarding/ErrorTranslationMap.h"
#include "app/onboarding/OnboardingScreenController.h"
#include "bridge/backend/ConnectionErrorID.h"
#include "engine/Forward.h"

namespace TovixCore {
class ChoicePopup;
}

namespace TovixApp {

// An onboarding screen that talks to the backend: a backend error code becomes a localized
// choice popup, its texts chosen by the scene's error map.
class OnboardingScreenControllerWithPopup : public OnboardingScreenController {
public:
    using OnboardingScreenController::InjectBindings;
    using OnboardingScreenController::OnboardingScreenController;

    void InjectBindings(std::shared_ptr<const ErrorTranslationMap> errorsTranslationsMap);
    // The state machine first, then the error map.
    void Inject(const engine::Container& container) override;

    // The code's row; else the UnknownError row; else an Error is logged and every key is empty.
    ErrorPopupTranslationKeys GetErrorTranslationKeys(Havlora::ConnectionErrorID connectionErrorID) const;

    // UnknownError and NoError show one button that only closes the popup, whatever the
    // callbacks. Any other code shows two: `firstButtonCallback` (required by the popup), and
    // `secondButtonCallback`, followed by closing the popup when `cancelWith2ndOption` is set;
    // a missing second callback closes the popup. Without a popup an Error is logged.
    void ShowErrorPopup(Havlora::ConnectionErrorID connectionErrorID,
                        std::function<void()> firstButtonCallback, std::function<void()> secondButtonCallback,
                        bool cancelWith2ndOption);
    // Two buttons, the second only closing the popup.
    void ShowErrorPopup(Havlora::ConnectionErrorID connectionErrorID,
                        std::function<void()> firstButtonCallback);

    // The screen's own popup, set by its template.
    engine::ComponentHandle<TovixCore::ChoicePopup> errorPopup;

protected:
    std::shared_ptr<const ErrorTranslationMap> errorsTranslationsMap;
};

} // namespace TovixApp
