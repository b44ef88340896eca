/*
 * Asks the phone for runtime permissions and tells whether they are granted, by the short keys
 * "camera" and "write". A table maps a key to its permission name, log lines and refusal event, so
 * CheckPermissions and SetPermission need no branch per permission. The answer to a request
 * arrives through callbacks that hold the component weakly. Waking, the popup answers, MayGoAhead
 * and the return from a pause all make their requests through SetPermission.
 */
#include "bridge/permissions/AndroidPermissions.h"

#include "bridge/camera/DisplayWebcamRenderer.h"

#include <array>
#include <memory>
#include <string_view>

#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "platform/permissions/IRuntimePermissions.h"

namespace Havlora {

namespace {

// The event is held as a pointer to member, so a constant table can name it without a component;
// the denied callback applies it to the live one.
struct PermissionRow {
    std::string_view key;
    const char* permission;
    const char* grantedLine;
    const char* deniedLine;
    engine::Event<> AndroidPermissions::*deniedEvent;
};

const std::array<PermissionRow, 2> permissionRows{{
    {"camera", AndroidPermissions::CAMERA_PERMISSION, "PERMISSION CAMERA GRANTED", "PERMISSION CAMERA DENIED",
     &AndroidPermissions::OnCameraPermissionNo},
    {"write", AndroidPermissions::WRITE_PERMISSION, "PERMISSION WRITE GRANTED", "PERMISSION WRITE DENIED",
     &AndroidPermissions::OnWritePermissionNo},
}};

// Null for an unknown key, which both callers turn into false before they look for the service. A
// returned row lives as long as the program, so the request callbacks can keep the plain pointer.
const PermissionRow* RowOf(std::string_view key) {
    for (const PermissionRow& row : permissionRows) {
        if (row.key == key) {
            return &row;
        }
    }
    return nullptr;
}

// The phone's permission service; without one the caller's step is skipped with a warning.
std::shared_ptr<platform::IRuntimePermissions> PermissionService(engine::Engine& engine,
                                                                 const std::string& skipped) {
    auto service = engine.Services().TryResolve<platform::IRuntimePermissions>();
    if (service == nullptr) {
        engine.Report(engine::Severity::Warning, "no runtime-permission service: " + skipped);
    }
    return service;
}

} // namespace

void AndroidPermissions::Awake() {
    if constexpr (IsAndroid) {
        GetEngine().Scenes().KeepAcrossLoads(Object());
        checkAllPermissions();
    }
}

void AndroidPermissions::OnEnable() {
    if constexpr (IsAndroid) {
        // Connected here rather than in Awake, so a disabled component does not react to the app's
        // pauses.
        pauseHook_ = GetEngine().onApplicationPause.Connect(*this, &AndroidPermissions::OnApplicationPause);
    }
}

void AndroidPermissions::OnDisable() {
    pauseHook_.Reset();
}

bool AndroidPermissions::CheckPermissions(const std::string& s) const {
    if constexpr (!IsAndroid) {
        return true;
    }
    const PermissionRow* row = RowOf(s);
    if (row == nullptr) {
        return false;
    }
    const auto service = PermissionService(GetEngine(), s + " reads as not granted");
    if (service == nullptr) {
        return false;
    }
    return service->HasUserAuthorizedPermission(row->permission);
}

bool AndroidPermissions::SetPermission(const std::string& s) {
    if constexpr (!IsAndroid) {
        return false;
    }
    const PermissionRow* row = RowOf(s);
    if (row == nullptr) {
        return false;
    }
    const auto service = PermissionService(GetEngine(), s + " not asked for");
    if (service == nullptr) {
        return false;
    }
    // The request's own flag; the answer may come after this component is gone.
    auto granted = std::make_shared<bool>(false);
    std::weak_ptr<AndroidPermissions> self = WeakFromThis<AndroidPermissions>();
    platform::PermissionCallbacks callbacks;
    callbacks.granted = [self, granted, row](const std::string&) {
        *granted = true;
        // The lock can still succeed while something else holds a component that is already
        // destroyed, hence the second test.
        if (auto permissions = self.lock(); permissions != nullptr && !permissions->IsDestroyed()) {
            permissions->GetEngine().Report(engine::Severity::Info, row->grantedLine);
            if (auto shown = permissions->logo.lock()) {
                shown->SetActive(true);
            }
        }
    };
    callbacks.denied = [self, granted, row](const std::string&) {
        *granted = false;
        if (auto permissions = self.lock(); permissions != nullptr && !permissions->IsDestroyed()) {
            permissions->GetEngine().Report(engine::Severity::Info, row->deniedLine);
            ((*permissions).*(row->deniedEvent)).Raise();
        }
    };
    service->RequestUserPermissions({row->permission}, std::move(callbacks));
    // True only if the service ran the granted callback inside RequestUserPermissions. A later
    // answer still changes the shared flag, but this result has been returned by then.
    return *granted;
}

void AndroidPermissions::popupCameraAnswer(bool val) {
    if (val) {
        SetPermission("camera");
    }
}

void AndroidPermissions::popupWriteAnswer(bool val) {
    if (val) {
        SetPermission("write");
    }
}

void AndroidPermissions::checkAllPermissions() {
    if constexpr (IsAndroid) {
        if (!CheckPermissions("camera")) {
            SetPermission("camera");
        }
        if (!CheckPermissions("write")) {
            SetPermission("write");
        }
    }
}

// Nothing repeats the refused action once the phone has answered: the caller gets false now and
// has to come back, for instance through another click.
bool AndroidPermissions::MayGoAhead(engine::Engine& engine, const std::string& key) {
    if constexpr (!IsAndroid) {
        return true;
    }
    engine::SceneObject* holder = engine.Find(ObjectName);
    if (holder == nullptr) {
        return false;
    }
    auto* permissions = holder->GetComponent<AndroidPermissions>();
    if (permissions == nullptr) {
        engine.Report(engine::Severity::Warning,
                      std::string("no AndroidPermissions on '") + ObjectName + "'");
        return false;
    }
    if (!permissions->CheckPermissions(key)) {
        permissions->SetPermission(key);
        return false;
    }
    return true;
}

void AndroidPermissions::OnApplicationPause(bool paused) {
    // Only the return to the foreground (paused is false) goes on, and only with an active camera
    // renderer in some scene.
    if (paused || !CameraSceneOpen()) {
        return;
    }
    // Pressed before the permission check, so the pause handlers have been raised before any
    // request goes out.
    PressFirstPauseButton();
    if (!CheckPermissions("camera")) {
        SetPermission("camera");
    }
}

bool AndroidPermissions::CameraSceneOpen() const {
    engine::SceneManager& scenes = GetEngine().Scenes();
    for (const auto& scene : scenes.Loaded()) {
        for (const auto& root : scene->Roots()) {
            if (root->ActiveSelf() && root->GetComponentInChildren<DisplayWebcamRenderer>() != nullptr) {
                return true;
            }
        }
    }
    // The persistent scene gets a pass of its own after the loaded ones. As above, inactive roots
    // are skipped without searching their children.
    for (const auto& root : scenes.Persistent().Roots()) {
        if (root->ActiveSelf() && root->GetComponentInChildren<DisplayWebcamRenderer>() != nullptr) {
            return true;
        }
    }
    return false;
}

void AndroidPermissions::PressFirstPauseButton() {
    const std::vector<engine::SceneObject*> pauseButtons = GetEngine().FindAllWithTag(PauseButtonTag);
    // With no or one tagged object nothing is pressed; with two or more, just the first in the
    // order FindAllWithTag returns.
    if (pauseButtons.size() < 2) {
        return;
    }
    auto* button = pauseButtons.front()->GetComponent<engine::Button>();
    if (button == nullptr) {
        GetEngine().Report(engine::Severity::Warning,
                           "no button on '" + pauseButtons.front()->Name() + "' to pause with");
        return;
    }
    // Raising the event runs the handlers bound to the button's click.
    button->onClick.Raise();
}

} // namespace Havlora
