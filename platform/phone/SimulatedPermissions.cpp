/*
 * Queues each permission request with its frame number and settles it from the engine's late-frame
 * signal, through the callbacks given with that request. The scripted answer is looked up at
 * settling time, so SetAnswer still counts when called after the request but before its answer.
 */
#include "platform/phone/SimulatedPermissions.h"

#include <utility>

#include "engine/Engine.h"

namespace platform {

SimulatedPermissions::SimulatedPermissions(engine::Engine& engine)
    : engine_(engine),
      frameHook_(engine.onLateFrame.Connect([this](const engine::Time& time) { AnswerPending(time); })) {}

bool SimulatedPermissions::HasUserAuthorizedPermission(const std::string& permission) const {
    return granted_.contains(permission);
}

void SimulatedPermissions::RequestUserPermissions(const std::vector<std::string>& permissions,
                                                  PermissionCallbacks callbacks) {
    const std::int64_t frame = engine_.GetTime().frameCount;
    for (const std::string& permission : permissions) {
        requested_.push_back(permission);
        pending_.push_back(Pending{permission, callbacks, frame});
    }
}

void SimulatedPermissions::SetAnswer(const std::string& permission, PermissionAnswer answer) {
    answers_[permission] = answer;
}

void SimulatedPermissions::AnswerPending(const engine::Time& time) {
    // Requests of this frame wait for the next; callbacks may ask again, into the kept list.
    std::vector<Pending> due;
    std::vector<Pending> waiting;
    // Asked on frame 7, a request fails 7 < 7 in that frame's late part and waits; on frame 8 it
    // is due.
    for (Pending& request : std::exchange(pending_, {})) {
        (request.askedOnFrame < time.frameCount ? due : waiting).push_back(std::move(request));
    }
    pending_ = std::move(waiting);
    for (Pending& request : due) {
        auto scripted = answers_.find(request.permission);
        // An earlier grant outweighs a Deny scripted since. A denial is not stored, so the next
        // request consults the script again.
        const bool grant = granted_.contains(request.permission) || scripted == answers_.end() ||
                           scripted->second == PermissionAnswer::Grant;
        // Recorded before the callback runs, so a callback that checks the permission already sees
        // it granted.
        if (grant) {
            granted_.insert(request.permission);
        }
        const auto& callback = grant ? request.callbacks.granted : request.callbacks.denied;
        if (callback) {
            callback(request.permission);
        }
    }
}

} // namespace platform
