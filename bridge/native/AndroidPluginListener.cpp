#include "bridge/native/AndroidPluginListener.h"

#include "engine/Engine.h"
#include "platform/java/JavaBridge.h"

namespace Havlora {

void AndroidPluginListener::InitializePlugin(const std::string& name) {
    auto bridge = GetEngine().Services().Resolve<platform::JavaBridge>();
    platform::JavaClass wrapper(*bridge, std::string(AndroidPluginName));
    // Should the call throw, the handle is released on the way out all the same.
    wrapper.CallStatic("RegisterVessaModuleName", name);
    wrapper.Dispose();
}

} // namespace Havlora
