/*
 * Raises OnCameraOk on a click if MayGoAhead accepts the "camera" key.
 */
#include "bridge/permissions/checkIfCamera.h"

#include "bridge/permissions/AndroidPermissions.h"

namespace Havlora {

void checkIfCamera::OnClickWithCamera() {
    if (AndroidPermissions::MayGoAhead(GetEngine(), "camera")) {
        OnCameraOk.Raise();
    }
}

} // namespace Havlora
