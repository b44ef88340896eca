#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Forward.h"
#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"

namespace engine {
class Button;
}
namespace Havlora {
class Profile;
}

namespace TovixApp {

// One row of the parents' profile list: an edit button that opens the edit popup on the row's
// profile, and a delete button confirmed by yes or no. A confirmed deletion sends one request and
// keeps yes and no hidden, the waiting animation shown, until the backend answers.
class UIParentParamProfile : public engine::Component {
public:
    static constexpr const char* PopupNameText = "profilName";
    static constexpr const char* PopupMask = "Mask";
    static constexpr const char* PopupOk = "Ok";

    engine::ComponentHandle<engine::Button> edit_button;
    engine::ComponentHandle<engine::Button> delete_button;
    engine::ComponentHandle<engine::Button> yes_button;
    engine::ComponentHandle<engine::Button> no_button;
    engine::ObjectHandle options_buttons;
    engine::ObjectHandle validation_buttons;
    engine::ObjectHandle loadingAnim;
    // Raised when a deletion is confirmed, before the request goes.
    engine::Event<> deleteProfil;

    void initProfil(std::shared_ptr<Havlora::Profile> profile, engine::ObjectHandle popup,
                    engine::ObjectHandle popupProfils);

    void deleteCancel();
    void openValidation();
    // Nothing while a request of this row waits for its answer.
    void deleteValid();
    void openEditPopup();

    const std::string& ID() const { return id_; }
    const std::shared_ptr<Havlora::Profile>& RowProfile() const { return profile_; }
    bool WaitsForBackend() const { return !answers_.empty(); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnAnswer();
    void ShowButtonsAfterAnswer();

    std::shared_ptr<Havlora::Profile> profile_;
    std::string id_;
    engine::ObjectHandle popupEdit;
    engine::ObjectHandle profilMenu;
    std::vector<engine::Subscription> clicks_;
    std::vector<engine::Subscription> answers_;
};

} // namespace TovixApp
