#pragma once

#include <cstdint>
#include <memory>

#include "engine/container/IInjectable.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace Havlora {

class IBackendService;
class IConnectionStatus;

// The events of one menu panel, bound in the scene: shown and hidden, with variants for a
// connected or offline profile, for a child who has not finished a game yet and for an account
// waiting for parental consent. The navigator raises `onPanelAppear` again when a move arrives.
//
// The finished games are counted from the persisted save each time the panel is shown, before
// its events, so a child who has played never gets first-game content.
class UIPanel : public engine::Component, public engine::IInjectable {
public:
    // Set in the scene: the on-device profile counts as no connection.
    bool ignoreIfLocalAccount = false;

    engine::Event<> onPanelAppear;
    engine::Event<> onPanelDisapear;
    engine::Event<> OnEnableWithConnection;
    engine::Event<> OnEnableWithoutConnection;
    engine::Event<> OnDisableWithConnection;
    engine::Event<> OnDisableWithoutConnection;
    engine::Event<> OnWaitingForParentalConsent;
    engine::Event<> OnNoWaitingForParentalConsent;
    engine::Event<> OnFirstGameAppear;
    engine::Event<> OnFirstGameDisapear;

    // The current profile's finished games when the panel was last shown.
    std::int32_t NbGames = 0;

    // Without bindings the app's backend connector is asked.
    void Inject(const engine::Container& container) override;
    void InjectBindings(std::shared_ptr<IConnectionStatus> connection,
                        std::shared_ptr<IBackendService> backend);

    void CallEvent() { onPanelAppear.Raise(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // A profile is current, and it is not the on-device one when that one does not count.
    bool Connected() const;

    std::shared_ptr<IConnectionStatus> connection_;
    std::shared_ptr<IBackendService> backend_;
};

} // namespace Havlora
