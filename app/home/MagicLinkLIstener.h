#pragma once

#include <memory>

#include "engine/Forward.h"
#include "engine/container/IInjectable.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"

namespace Havlora {
class IBackendConnectionEvents;
}

namespace TovixApp {

// Shows the loading screen when the user signs in through the link of an e-mail, and marks the
// user as no longer logged out.
class MagicLinkLIstener : public engine::Component, public engine::IInjectable {
public:
    engine::ObjectHandle loadingScreen;

    void Inject(const engine::Container& container) override;
    void InjectBindings(std::shared_ptr<Havlora::IBackendConnectionEvents> backendEvents);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnConnectedFromMagicLink();

    std::shared_ptr<Havlora::IBackendConnectionEvents> backendEvents_;
    engine::Subscription connected_;
};

} // namespace TovixApp
