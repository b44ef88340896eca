#include "app/home/ProfileEditValidate.h"

#include <string>

#include "app/startup/BackendConnectionInitializer.h"
#include "engine/ui/InputField.h"
#include "game/profiles/TovixProfile.h"

namespace TovixApp {

void ProfileEditValidate::UpdateProfile() {
    const auto backend = Backend.lock();
    const auto field = NewProfileName.lock();
    if (backend != nullptr && field != nullptr && !field->Text().empty()) {
        backend->RenameProfile(field->Text(), SelectedProfile);
    }
    const std::string color = NewFavoriteColor.ColorName();
    if (backend != nullptr && !color.empty()) {
        backend->ChangeProfileFavoriteColor(color, SelectedProfile);
    }
    OnEditComplet.Raise();
}

} // namespace TovixApp
