#pragma once

#include <memory>

#include "app/startup/BackendConnectionInitializer.h"
#include "engine/Forward.h"
#include "engine/scene/Component.h"

namespace TovixApp {

// A scene's own set of the account component's editor events and error label, handed to the
// BackendConnectionInitializer on the object "BackendConnectionInitialize" when asked.
class BackendEvents : public engine::Component {
public:
    BackendEvents() : events_(std::make_shared<BackendConnectionInitializer::EditorEvents>()) {}

    BackendConnectionInitializer::EditorEvents& Events() { return *events_; }
    engine::ComponentHandle<engine::Text> ErrorInformation;

    // The initializer's events and label become this scene's; nothing without the object or its
    // component.
    void SetEvents();

private:
    std::shared_ptr<BackendConnectionInitializer::EditorEvents> events_;
};

} // namespace TovixApp
