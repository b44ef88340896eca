/*
 * Drives one profile row through its states: edit and delete at rest, yes and no after delete, and
 * a waiting animation while the backend works. Start connects the buttons and puts the row at
 * rest; initProfil supplies the profile and popups that the button actions use. The subscriptions
 * in answers_ double as the waiting flag: deleteValid adds them before it asks, and OnAnswer
 * empties them, which makes yes work again.
 */
#include "app/parents/UIParentParamProfile.h"

#include <utility>

#include "app/home/ProfileEditValidate.h"
#include "app/parents/UIProfileParent.h"
#include "app/startup/BackendConnectionInitializer.h"
#include "bridge/backend/HavloraBackendConnector.h"
#include "bridge/profiles/Profile.h"
#include "core/utils/GameObjectExtensions.h"
#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/profiles/TovixProfile.h"

namespace TovixApp {

namespace {

void Show(const engine::ObjectHandle& handle, bool shown) {
    if (const auto object = handle.lock()) {
        object->SetActive(shown);
    }
}

// This overload switches the button's whole object, so its picture and text go with it.
void Show(const engine::ComponentHandle<engine::Button>& button, bool shown) {
    if (const auto found = button.lock()) {
        found->Object().SetActive(shown);
    }
}

} // namespace

// Stores what the buttons will use and draws nothing; the list screen sets the picture and the
// name. With a null profile the ID is empty, deleteValid sends no request and openEditPopup leaves
// the popup's contents alone.
void UIParentParamProfile::initProfil(std::shared_ptr<Havlora::Profile> profile, engine::ObjectHandle popup,
                                      engine::ObjectHandle popupProfils) {
    profile_ = std::move(profile);
    id_ = profile_ != nullptr ? std::to_string(profile_->ID()) : std::string{};
    popupEdit = std::move(popup);
    profilMenu = std::move(popupProfils);
}

void UIParentParamProfile::Start() {
    const auto connect = [this](const engine::ComponentHandle<engine::Button>& handle,
                                void (UIParentParamProfile::*action)()) {
        if (const auto button = handle.lock()) {
            // The connection lasts as long as its entry in clicks_. A button missing from the row
            // is skipped and the others still work.
            clicks_.push_back(button->onClick.Connect(*this, action));
        }
    };
    connect(delete_button, &UIParentParamProfile::openValidation);
    connect(edit_button, &UIParentParamProfile::openEditPopup);
    connect(no_button, &UIParentParamProfile::deleteCancel);
    connect(yes_button, &UIParentParamProfile::deleteValid);
    deleteCancel();
}

void UIParentParamProfile::OnDestroy() {
    clicks_.clear();
    // The answer callbacks capture this row, so they are dropped with it: a late answer from the
    // backend must not reach a destroyed row.
    answers_.clear();
}

// Also the resting state that Start sets, so a new row opens with edit and delete showing.
void UIParentParamProfile::deleteCancel() {
    Show(options_buttons, true);
    Show(validation_buttons, false);
}

void UIParentParamProfile::openValidation() {
    Show(options_buttons, false);
    Show(validation_buttons, true);
    Show(loadingAnim, false);
}

void UIParentParamProfile::deleteValid() {
    if (WaitsForBackend()) {
        return;
    }
    Show(loadingAnim, true);
    Show(yes_button, false);
    Show(no_button, false);
    // Listeners learn that the parent confirmed, not that the profile is gone: the event goes out
    // before the backend is even looked up.
    deleteProfil.Raise();
    auto* object = GetEngine().Find(BackendConnectionInitializer::ObjectName);
    auto* backend = object != nullptr ? object->GetComponent<BackendConnectionInitializer>() : nullptr;
    auto* connector = HavloraBackendConnector::Instance();
    if (backend == nullptr || connector == nullptr || profile_ == nullptr) {
        // Nothing was asked: nothing to wait for.
        GetEngine().Report(engine::Severity::Warning,
                           "UIParentParamProfile: no backend to delete the profile");
        ShowButtonsAfterAnswer();
        return;
    }
    // Whichever answer comes first, success or failure, is this request's.
    answers_.push_back(connector->OnProfileDeleted().Connect([this] { OnAnswer(); }));
    answers_.push_back(
        connector->OnConnectionFailure().Connect([this](Havlora::ConnectionErrorID) { OnAnswer(); }));
    // The request goes last. With both subscriptions in place, an answer raised inside this call
    // still reaches OnAnswer, and a second press of yes is already turned away.
    backend->DeleteProfile(profile_);
}

// Emptying the list ends the wait and drops the other subscription too, so a later event meant for
// another row's request does not come here. Success and failure are handled alike, and the row
// itself is not removed.
void UIParentParamProfile::OnAnswer() {
    answers_.clear();
    ShowButtonsAfterAnswer();
}

void UIParentParamProfile::ShowButtonsAfterAnswer() {
    Show(loadingAnim, false);
    Show(yes_button, true);
    Show(no_button, true);
}

void UIParentParamProfile::openEditPopup() {
    const auto popup = popupEdit.lock();
    if (popup == nullptr) {
        return;
    }
    popup->SetActive(true);
    // The profile page is hidden only once the popup is known to exist; otherwise the press would
    // leave the parent with neither.
    Show(profilMenu, false);
    if (profile_ == nullptr) {
        return;
    }
    // The name, picture and OK button are looked up separately, so a popup lacking one still gets
    // the others.
    if (auto* name = TovixCore::GameObjectExtensions::FindInChildren(*popup, PopupNameText)) {
        if (auto* text = name->GetComponent<engine::Text>()) {
            text->text = profile_->Name();
        }
    }
    if (auto* mask = TovixCore::GameObjectExtensions::FindInChildren(*popup, PopupMask)) {
        if (auto* view = mask->GetComponentInChildren<UIProfileParent>(true)) {
            view->SetProfile(profile_);
        }
    }
    if (auto* ok = TovixCore::GameObjectExtensions::FindInChildren(*popup, PopupOk)) {
        if (auto* validate = ok->GetComponent<ProfileEditValidate>()) {
            // The cast gives null when the profile is not a TovixProfile. The assignment still
            // happens, so the OK button does not keep the profile of a row opened earlier.
            validate->SelectedProfile = std::dynamic_pointer_cast<Havlora::TovixProfile>(profile_);
        }
    }
}

} // namespace TovixApp
