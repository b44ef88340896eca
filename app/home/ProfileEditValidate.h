#pragma once

#include <memory>

#include "engine/Forward.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace engine {
class InputField;
}
namespace Havlora {
class TovixProfile;
}

namespace TovixApp {

class BackendConnectionInitializer;
class UISelectColor;

// The "Ok" button of the profile edit popup: renames the selected profile and changes its
// favourite colour, each only when something was given.
class ProfileEditValidate : public engine::Component {
public:
    engine::ComponentHandle<engine::InputField> NewProfileName;
    engine::ComponentHandle<UISelectColor> NewFavoriteColor;
    engine::ComponentHandle<BackendConnectionInitializer> Backend;
    engine::Event<> OnEditComplet;
    // Set by the profile row that opens the popup.
    std::shared_ptr<Havlora::TovixProfile> SelectedProfile;

    void UpdateProfile();
};

} // namespace TovixApp
