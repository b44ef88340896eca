#pragma once

#include <cstdint>

#include "engine/Forward.h"
#include "engine/scene/Component.h"

namespace Havlora {

class TovixEnemy;

// An item a monster carries (hat, body, a hand).
class TovixEnemyObject : public engine::Component {
public:
    enum class ESlot : std::int32_t { Hat = 0, Body = 1, Left_Hand = 2, Right_Hand = 3 };

    ESlot Slot = ESlot::Hat;

    // The monster on the item's object or above it, found at start; null before or once gone.
    TovixEnemy* Owner() const { return owner_.lock().get(); }

protected:
    void Start() override;

private:
    engine::ComponentHandle<TovixEnemy> owner_;
};

} // namespace Havlora
