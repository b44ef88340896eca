#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

// What to run when the user answers a permission request; each is given the permission's name.
struct PermissionCallbacks {
    std::function<void(const std::string&)> granted;
    std::function<void(const std::string&)> denied;
};

// The phone's runtime permissions ("android.permission.CAMERA", ...). Bound in the engine's
// services on Android builds; desktops have none.
class IRuntimePermissions {
public:
    virtual ~IRuntimePermissions() = default;

    virtual bool HasUserAuthorizedPermission(const std::string& permission) const = 0;
    // Asks the user for each permission; the answers come later, one callback per permission.
    virtual void RequestUserPermissions(const std::vector<std::string>& permissions,
                                        PermissionCallbacks callbacks) = 0;
};

} // namespace platform
