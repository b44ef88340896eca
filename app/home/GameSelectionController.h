#pragma once

#include <memory>

#include "engine/Forward.h"
#include "engine/container/IInjectable.h"
#include "engine/scene/Component.h"
#include "game/progress/GameProgress.h"

namespace Havlora {
class IGameProgressStore;
class IProfilesProvider;
} // namespace Havlora

namespace TovixApp {

// The game selection screen opens the shop, with its badge, only once the shop has something for
// the child: enough diamonds for the first purchase, or a mask already won or bought.
class GameSelectionController : public engine::Component, public engine::IInjectable {
public:
    // The current profile's progress, fetched at each enabling.
    Havlora::GameProgress progress;
    // Set in the scene.
    engine::ComponentHandle<engine::Button> ShopButton;
    engine::ObjectHandle ShopNotifications;

    // The controller on `object` over that button and badge, injected from the engine's services.
    static GameSelectionController& Place(engine::SceneObject& object, engine::Button& shopButton,
                                          engine::SceneObject& shopBadge);

    void Inject(const engine::Container& container) override;
    // std::invalid_argument for a missing service. A controller already shown applies at once, so
    // one injected after it was added is right from the start.
    void InjectBindings(std::shared_ptr<Havlora::IGameProgressStore> store,
                        std::shared_ptr<const Havlora::IProfilesProvider> profiles);

    bool IsShopAccessible() const;

protected:
    void OnEnable() override;

private:
    void Refresh();
    std::int32_t MinDiamondsToDisplayTuto() const;

    std::shared_ptr<Havlora::IGameProgressStore> gameProgressStore;
    std::shared_ptr<const Havlora::IProfilesProvider> profilesProvider;
};

} // namespace TovixApp
