/*
 * Forwards device requests to a Java object through the JNI bridge. InitializeConnection has to
 * run first, since it alone fills the handle the other methods call through. The handle is static,
 * so all instances share it, and a repeated InitializeConnection replaces it for all of them. Each
 * forwarding method tests the handle for null before it calls.
 */
#include "bridge/device/AndroidUlvoDeviceHandler.h"

#include <cstdint>

#include "core/collections/CollectionErrors.h"
#include "engine/Engine.h"
#include "platform/java/JavaBridge.h"
#include "platform/java/JavaClass.h"

namespace Havlora {

void AndroidUlvoDeviceHandler::InitializeConnection() {
    auto bridge = GetEngine().Services().Resolve<platform::JavaBridge>();
    platform::JavaClass provider(*bridge, std::string(AndroidApiProviderClassname));
    // Should the call throw, the handle is released on the way out all the same.
    Toothbrush_ = provider.CallStatic<platform::JavaObject>("getUlvoDeviceHandler");
    provider.Dispose();
}

void AndroidUlvoDeviceHandler::LaunchScan() {
    if (!Toothbrush_.IsNull()) {
        // The explicit 32-bit type fixes the argument type passed to the bridge, whatever the
        // width of a plain literal.
        Toothbrush_.Call("ConnectToModel", std::int32_t{2});
    }
}

void AndroidUlvoDeviceHandler::StartConnection(const std::string& device, const std::string& mac) {
    if (!Toothbrush_.IsNull()) {
        Toothbrush_.Call("ConnectToothbrush", device, mac);
    }
}

void AndroidUlvoDeviceHandler::StopConnection() {
    if (!Toothbrush_.IsNull()) {
        Toothbrush_.Call("Stop");
    }
}

bool AndroidUlvoDeviceHandler::IsServiceConnected() {
    // The null test comes first and short-circuits, so Java is not asked without a handle.
    return !Toothbrush_.IsNull() && Toothbrush_.Call<bool>("isServiceConnected");
}

void AndroidUlvoDeviceHandler::ChangeTBName(const std::string& name) {
    if (!Toothbrush_.IsNull()) {
        Toothbrush_.Call("RenameToothbrush", name);
    }
}

void AndroidUlvoDeviceHandler::StopToothbrushVibrator() {
    if (!Toothbrush_.IsNull()) {
        Toothbrush_.Call("StopToothbrush");
    }
}

void AndroidUlvoDeviceHandler::DisconnectToothbrush() {
    if (!Toothbrush_.IsNull()) {
        Toothbrush_.Call("DisconnectTB");
    }
}

GenericUlvoDeviceHandler::HVTBModel AndroidUlvoDeviceHandler::GetCurrentToothbrushModel() {
    // Thrown whether or not the handle is set; no Java call is made.
    throw TovixCore::NotImplementedError(
        "AndroidUlvoDeviceHandler::GetCurrentToothbrushModel is not implemented");
}

} // namespace Havlora
