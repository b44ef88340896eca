#pragma once

#include <optional>

#include "engine/Forward.h"
#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "game/progress/GameData.h"

namespace TovixApp {

// A button that leads to the masks: while a profile is current it is interactable when the
// save read after its enabling holds a won or bought mask (or when DisableWithoutSave is off),
// and a click tells the scene whether the save, read afresh, holds one. Without a current
// profile the button is left as it is and clicks do nothing.
class UIBehaviorByUnlockedMasks : public engine::Component {
public:
    engine::Event<> OnClickWithSaveData;
    engine::Event<> OnClickWithoutSaveData;
    bool DisableWithoutSave = false;
    // The save was read since the last enabling; `data` is that save, none without a facade.
    bool initData = false;
    std::optional<Havlora::GameData> data;

    // Bound to the button on the same object when enabled.
    void OnClick();

    // A level, then a shop entry, lists at least one available mask.
    static bool HasMasks(const Havlora::GameData& save);

protected:
    void OnEnable() override;
    void Update() override;

private:
    engine::ComponentHandle<engine::Button> button_;
    engine::Subscription click_;
};

} // namespace TovixApp
