/*
 * Validates the form in one pass, where the first wrong field plays its error and ends the check,
 * so a single error shows at a time. Start keeps the age field's selection colour, which Check
 * compares at its end before it raises OnCheckOk. Closing is separate: it sets the animator's
 * flags and leaves the deactivation to a delayed routine.
 */
#include "app/home/ProfileInformationValidation.h"

#include <string>

#include "app/home/UISelectColor.h"
#include "bridge/backend/HavloraBackendConnector.h"
#include "bridge/profiles/Profile.h"
#include "core/utils/TextParse.h"
#include "engine/animation/Animator.h"
#include "engine/routine/Routine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace TovixApp {

void ProfileInformationValidation::OnEnable() {
    if (const auto button = nextStepButton.lock()) {
        button->Object().SetActive(true);
    }
}

void ProfileInformationValidation::Start() {
    if (const auto age = Age.lock()) {
        _selectionBaseColor = age->selectionColor;
    }
}

void ProfileInformationValidation::Check() {
    const auto age = Age.lock();
    const auto firstName = FirstName.lock();
    if (age == nullptr || firstName == nullptr) {
        return;
    }
    if (age->Text().empty()) {
        PlayFormError(&age->Object());
        return;
    }
    // A text that is no whole number is as wrong as an age out of range, and says so.
    const auto years = TovixCore::ParseInteger<int>(age->Text(), TovixCore::NumberText::Lenient);
    // The empty result is tested before it is dereferenced. Both bounds are inclusive: 1 and 100
    // pass, 0 and 101 fail.
    if (!years || *years < minimumAge || *years > maximumAge) {
        PlayFormError(&age->Object());
        return;
    }

    const std::string& name = firstName->Text();
    // Without a connector or a profile list the name can't be compared, and the check simply goes
    // on to the next test.
    if (const auto* connector = HavloraBackendConnector::Instance()) {
        if (const auto profiles = connector->Profiles()) {
            for (const auto& profile : *profiles) {
                if (profile != nullptr && profile->Name() == name) {
                    if (const auto label = errorField.lock()) {
                        label->text = nameAlreadyExistText;
                    }
                    PlayFormError(&firstName->Object());
                    return;
                }
            }
        }
    }
    if (name.empty()) {
        PlayFormError(&firstName->Object());
        return;
    }
    const auto picker = selectColorFav.lock();
    if (picker == nullptr || picker->getColorName().empty()) {
        PlayFormError(selectColorFav);
        return;
    }
    // The last condition is silent: when the colour differs from the one read in Start, neither an
    // error nor OnCheckOk follows.
    if (age->selectionColor == _selectionBaseColor) {
        OnCheckOk.Raise();
    }
}

void ProfileInformationValidation::closePopup() {
    if (auto* animator = Object().GetComponent<engine::Animator>()) {
        animator->SetBool("out", true);
        animator->SetBool("in", false);
    }
    // An object that is already inactive in the hierarchy is not shown, so it gets no delayed
    // deactivation.
    if (Object().ActiveInHierarchy()) {
        StartRoutine(DeactivateLater());
    }
}

engine::Routine ProfileInformationValidation::DeactivateLater() {
    // The object stays active during this wait, which gives the "out" animation its time on
    // screen.
    co_await engine::WaitForSeconds(closeDelay);
    Object().SetActive(false);
}

} // namespace TovixApp
