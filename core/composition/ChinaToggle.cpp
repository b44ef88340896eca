/*
 * Answers false in every case, through the interface or statically.
 */
#include "core/composition/ChinaToggle.h"

namespace TovixCore {

bool ChinaToggle::IsChinaBuild() const {
    return ChinaBuild();
}

bool ChinaToggle::ChinaBuild() {
    return false;
}

} // namespace TovixCore
