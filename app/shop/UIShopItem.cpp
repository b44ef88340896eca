/*
 * Puts a shop cell into one of its states by showing one of the price, owned and lock objects and
 * hiding the other two. setItem tests locked first, then sold, and falls through to on sale;
 * setItemFX goes straight to owned. The click handlers are not made here: the code that fills the
 * grid adds them to the buttons inside these objects.
 */
#include "app/shop/UIShopItem.h"

#include <string>
#include <utility>

#include "bridge/ar/ARBackground.h"
#include "bridge/ar/ARFX.h"
#include "bridge/ar/ARMasks.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

namespace Havlora {

namespace {

void Show(const engine::ObjectHandle& handle, bool shown) {
    if (auto object = handle.lock()) {
        object->SetActive(shown);
    }
}

void SetInteractable(const engine::ObjectHandle& handle, bool interactable) {
    if (auto object = handle.lock()) {
        if (auto* button = object->GetComponent<engine::Button>()) {
            button->interactable = interactable;
        }
    }
}

} // namespace

void UIShopItem::setItem(std::shared_ptr<engine::Texture2D> img, std::int32_t price, bool sold, bool locked,
                         std::shared_ptr<const ARMasks> mask, std::shared_ptr<const ARFX> fx,
                         std::shared_ptr<const ARBackground> bg, bool newItem) {
    isMask = std::move(mask);
    isFX = std::move(fx);
    isBG = std::move(bg);
    auto image = itemImage.lock();
    // Noted before the move below, which leaves img empty.
    const bool hasPicture = img != nullptr;
    if (image) {
        image->texture = std::move(img);
    }
    // Off for a start, because the locked branch returns without setting it again.
    Show(newAlert, false);
    if (auto text = priceText.lock()) {
        // A price of 0 gives "--", one of 250 gives "250".
        text->text = price == 0 ? std::string(NoPriceText) : std::to_string(price);
    }
    if (locked) {
        if (image) {
            image->color = engine::Color{1, 1, 1, 0.5f};
        }
        Show(lockObject, true);
        Show(soldObject, false);
        Show(priceObject, false);
        return;
    }
    if (sold) {
        SetInteractable(priceObject, false);
        Show(soldObject, true);
        Show(priceObject, false);
        Show(lockObject, false);
        Show(newAlert, newItem);
        return;
    }
    SetInteractable(priceObject, true);
    if (image) {
        // An item on sale without a picture gets alpha 0, so its image area draws nothing.
        image->color = engine::Color{1, 1, 1, hasPicture ? 1.0f : 0.0f};
    }
    Show(priceObject, true);
    Show(soldObject, false);
    Show(lockObject, false);
    Show(newAlert, newItem);
}

// isMask, isFX and isBG are left as they are; the effect itself travels in the click handler.
void UIShopItem::setItemFX(std::shared_ptr<engine::Texture2D> img, bool newItem) {
    if (auto image = itemImage.lock()) {
        image->texture = std::move(img);
    }
    Show(soldObject, true);
    Show(priceObject, false);
    Show(lockObject, false);
    Show(newAlert, newItem);
}

void UIShopItem::select() {
    if (auto circle = Circle.lock()) {
        circle->sprite = CircleSpriteSelect;
    }
}

void UIShopItem::unselect() {
    if (auto circle = Circle.lock()) {
        circle->sprite = CircleSpriteUnSelect;
    }
}

} // namespace Havlora
