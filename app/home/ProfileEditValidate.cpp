/*
 * Sends the popup's two inputs to the backend component for the selected profile, first the name,
 * then the colour. Each is skipped when it is empty or its component is gone, so one can change
 * without the other.
 */
#include "app/home/ProfileEditValidate.h"

#include <string>

#include "app/home/UISelectColor.h"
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
    const auto picker = NewFavoriteColor.lock();
    const std::string color = picker != nullptr ? picker->getColorName() : std::string{};
    if (backend != nullptr && !color.empty()) {
        backend->ChangeProfileFavoriteColor(color, SelectedProfile);
    }
    // Raised on every path, even when nothing was sent, so a listener can't take it as proof of a
    // change.
    OnEditComplet.Raise();
}

} // namespace TovixApp
