#pragma once

#include <cstdint>
#include <memory>

#include "engine/Forward.h"
#include "engine/scene/Component.h"

namespace Havlora {

class ARBackground;
class ARFX;
class ARMasks;

// One cell of the shop's grid: the item's picture with its price button, its owned button or
// its lock, and the new mark. The parent object of its button objects holds "glow" (the
// highlight), "item" (with a shadow) and "newAlert".
class UIShopItem : public engine::Component {
public:
    static constexpr const char* NoPriceText = "--";

    // Set in the template.
    engine::ObjectHandle priceObject;
    engine::ComponentHandle<engine::Text> priceText;
    engine::ObjectHandle soldObject;
    engine::ObjectHandle lockObject;
    engine::ComponentHandle<engine::RawImage> itemImage;
    engine::ComponentHandle<engine::Image> Circle;
    std::shared_ptr<const engine::Sprite> CircleSpriteSelect;
    std::shared_ptr<const engine::Sprite> CircleSpriteUnSelect;
    engine::ObjectHandle newAlert;

    // The item shown; the two others are none.
    std::shared_ptr<const ARMasks> isMask;
    std::shared_ptr<const ARFX> isFX;
    std::shared_ptr<const ARBackground> isBG;

    // A mask or background cell: locked (half transparent, no button, no new mark), owned, or
    // on sale. A price of 0 reads "--".
    void setItem(std::shared_ptr<engine::Texture2D> img, std::int32_t price, bool sold, bool locked,
                 std::shared_ptr<const ARMasks> mask, std::shared_ptr<const ARFX> fx,
                 std::shared_ptr<const ARBackground> bg, bool newItem);
    // An effect cell: always shown as owned.
    void setItemFX(std::shared_ptr<engine::Texture2D> img, bool newItem);
    void select();
    void unselect();
};

} // namespace Havlora
