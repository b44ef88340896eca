/*
 * Raises OnStorageOk on a click if MayGoAhead accepts the "write" key.
 */
#include "bridge/permissions/checkIfStorage.h"

#include "bridge/permissions/AndroidPermissions.h"

namespace Havlora {

void checkIfStorage::OnClickWithStorage() {
    if (AndroidPermissions::MayGoAhead(GetEngine(), "write")) {
        OnStorageOk.Raise();
    }
}

} // namespace Havlora
