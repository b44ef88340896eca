#pragma once

#include "core/composition/IChinaToggle.h"

namespace TovixCore {

// This build is never the one for the Chinese market.
class ChinaToggle : public IChinaToggle {
public:
    bool IsChinaBuild() const override;
    static bool ChinaBuild();
};

} // namespace TovixCore
