#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/Forward.h"
#include "engine/core/Subscription.h"
#include "platform/permissions/IRuntimePermissions.h"

namespace platform {

enum class PermissionAnswer { Grant, Deny };

// The phone's permission dialog with a scripted user. A request is answered in the late part of
// the next frame, on the main thread, never inside the call. A grant is remembered: the
// permission then checks as granted and later requests for it are granted without asking.
class SimulatedPermissions : public IRuntimePermissions {
public:
    explicit SimulatedPermissions(engine::Engine& engine);

    bool HasUserAuthorizedPermission(const std::string& permission) const override;
    void RequestUserPermissions(const std::vector<std::string>& permissions,
                                PermissionCallbacks callbacks) override;

    // The user's answer to later requests for that permission; one never scripted is granted.
    void SetAnswer(const std::string& permission, PermissionAnswer answer);
    // Every permission the user was asked for, oldest first (already granted ones included).
    const std::vector<std::string>& Requested() const { return requested_; }

private:
    struct Pending {
        std::string permission;
        PermissionCallbacks callbacks;
        std::int64_t askedOnFrame = 0;
    };
    void AnswerPending(const engine::Time& time);

    engine::Engine& engine_;
    std::map<std::string, PermissionAnswer, std::less<>> answers_;
    std::set<std::string, std::less<>> granted_;
    std::vector<std::string> requested_;
    std::vector<Pending> pending_;
    engine::Subscription frameHook_;
};

} // namespace platform
