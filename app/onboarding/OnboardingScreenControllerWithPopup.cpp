/*
 * Turns a backend error code into the screen's popup: the error map gives the text keys, and the
 * code itself decides how many buttons there are and what they do. A missing map only costs the
 * texts, since the lookup then answers with empty keys, while a missing popup means nothing is
 * shown. Both cases are logged as errors.
 */
#include "app/onboarding/OnboardingScreenControllerWithPopup.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "core/logging/MobileDebugView.h"
#include "core/popups/ChoicePopup.h"
#include "engine/container/Container.h"

namespace TovixApp {

using Havlora::ConnectionErrorID;
using Descriptor = TovixCore::ChoicePopup::PopupOptionDescriptor;

namespace {

// For log text: a code the enum knows gives its name and any other gives its number, so an
// unlisted value can still be identified in the log.
std::string CodeName(ConnectionErrorID code) {
    if (const auto known = Havlora::FindConnectionErrorID(static_cast<std::int32_t>(code))) {
        return std::string(Havlora::ToString(*known));
    }
    return std::to_string(static_cast<std::int32_t>(code));
}

} // namespace

void OnboardingScreenControllerWithPopup::InjectBindings(std::shared_ptr<const ErrorTranslationMap> map) {
    if (!map) {
        throw std::invalid_argument("an onboarding screen with popup needs the error map");
    }
    errorsTranslationsMap = std::move(map);
}

void OnboardingScreenControllerWithPopup::Inject(const engine::Container& container) {
    OnboardingScreenController::Inject(container);
    // The cast picks one overload: the class also brings in the base's InjectBindings through a
    // using-declaration, so the bare address would be ambiguous.
    container.Invoke(*this, static_cast<void (OnboardingScreenControllerWithPopup::*)(
                                std::shared_ptr<const ErrorTranslationMap>)>(
                                &OnboardingScreenControllerWithPopup::InjectBindings));
}

ErrorPopupTranslationKeys
OnboardingScreenControllerWithPopup::GetErrorTranslationKeys(ConnectionErrorID connectionErrorID) const {
    if (errorsTranslationsMap) {
        // ContainsKey is asked before each read, so operator[] is used only for a row that exists.
        if (errorsTranslationsMap->ContainsKey(connectionErrorID)) {
            return (*errorsTranslationsMap)[connectionErrorID];
        }
        if (errorsTranslationsMap->ContainsKey(ConnectionErrorID::UnknownError)) {
            return (*errorsTranslationsMap)[ConnectionErrorID::UnknownError];
        }
    }
    Havlora::MobileDebugView::LogError("No translation for error code '" + CodeName(connectionErrorID) + "'");
    // Empty keys instead of a throw let ShowErrorPopup carry on and show the popup without texts.
    return {};
}

void OnboardingScreenControllerWithPopup::ShowErrorPopup(ConnectionErrorID connectionErrorID,
                                                         std::function<void()> firstButtonCallback,
                                                         std::function<void()> secondButtonCallback,
                                                         bool cancelWith2ndOption) {
    const auto popup = errorPopup.lock();
    if (!popup) {
        Havlora::MobileDebugView::LogError("Error popup for '" + CodeName(connectionErrorID) +
                                           "' not shown: the screen has no popup");
        return;
    }
    const ErrorPopupTranslationKeys keys = GetErrorTranslationKeys(connectionErrorID);
    // The popup owns its buttons, so it outlives their callbacks.
    TovixCore::ChoicePopup* const shown = popup.get();
    // Captures the bare pointer because a button holding `popup` itself would make the popup own
    // itself and never be released.
    auto cancel = [shown] { shown->Cancel(); };
    // This tests the code passed in, not the row found: a code that merely falls back on the
    // UnknownError row still gets two buttons and its callbacks.
    if (connectionErrorID == ConnectionErrorID::UnknownError ||
        connectionErrorID == ConnectionErrorID::NoError) {
        popup->Show(keys.Title, keys.ContentKey, Descriptor(keys.FirstButtonKey, cancel));
        return;
    }
    std::function<void()> second = std::move(secondButtonCallback);
    // The wrapper runs the screen's callback before closing the popup, and it is callable even
    // when that callback is null, so the button then just closes.
    if (cancelWith2ndOption) {
        second = [screenCallback = std::move(second), cancel] {
            if (screenCallback) {
                screenCallback();
            }
            cancel();
        };
    }
    popup->Show(keys.Title, keys.ContentKey, Descriptor(keys.FirstButtonKey, std::move(firstButtonCallback)),
                Descriptor(keys.SecondButtonKey, std::move(second)));
}

void OnboardingScreenControllerWithPopup::ShowErrorPopup(ConnectionErrorID connectionErrorID,
                                                         std::function<void()> firstButtonCallback) {
    ShowErrorPopup(connectionErrorID, std::move(firstButtonCallback), nullptr, false);
}

} // namespace TovixApp
