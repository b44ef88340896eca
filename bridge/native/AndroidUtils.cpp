/*
 * Keeps one activity reference for the whole process and fetches it again only when it is null or
 * from another bridge.
 */
#include "bridge/native/AndroidUtils.h"

#include "engine/Engine.h"
#include "platform/java/JavaBridge.h"

namespace Havlora {

platform::JavaObject AndroidUtils::Activity(engine::Engine& engine) {
    auto bridge = engine.Services().Resolve<platform::JavaBridge>();
    if (ActivityObject.IsNull() || !ActivityObject.BelongsTo(*bridge)) {
        ActivityObject = bridge->GetCurrentActivity();
    }
    return ActivityObject;
}

} // namespace Havlora
