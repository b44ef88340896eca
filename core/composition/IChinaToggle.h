#pragma once

namespace TovixCore {

// Whether this build is the one for the Chinese market.
class IChinaToggle {
public:
    virtual ~IChinaToggle() = default;
    virtual bool IsChinaBuild() const = 0;
};

} // namespace TovixCore
