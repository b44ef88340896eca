/*
 * Puts the picture for the current language on a UI image and a sprite renderer when the component
 * is enabled. The two are handled independently, and both ask PictureForLanguage, where null means
 * that the shown picture stays.
 */
#include "core/localization/UISpriteLocalisation.h"

#include <stdexcept>
#include <utility>

#include "core/localization/LanguageManager.h"
#include "core/utils/GameObjectExtensions.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

namespace Havlora {

UISpriteLocalisation::UISpriteLocalisation(Picture fr, Picture eng)
    : fr_(std::move(fr)), eng_(std::move(eng)) {}

// The result points at a member, so it must not be kept beyond the life of this component. A
// missing language manager throws instead of giving null.
const UISpriteLocalisation::Picture* UISpriteLocalisation::PictureForLanguage() const {
    const LanguageManager* manager = LanguageManager::Instance();
    if (manager == nullptr) {
        throw std::logic_error("UISpriteLocalisation on '" + Name() + "' needs a language manager");
    }
    switch (manager->CurrentLanguage()) {
    case ELanguage::ENG:
        return &eng_;
    case ELanguage::FRA:
        return &fr_;
    default:
        return nullptr;
    }
}

void UISpriteLocalisation::OnEnable() {
    using TovixCore::GameObjectExtensions;
    // Each lookup logs its own missing component.
    GameObjectExtensions::DoWithComponent<engine::Image>(*this, [this](engine::Image& image) {
        // The test is on the pointer to the member: an empty Picture given for French or English
        // is still assigned.
        if (const Picture* picture = PictureForLanguage()) {
            image.sprite = *picture;
        }
    });
    GameObjectExtensions::DoWithComponent<engine::SpriteRenderer>(
        *this, [this](engine::SpriteRenderer& renderer) {
            if (const Picture* picture = PictureForLanguage()) {
                renderer.sprite = *picture;
            }
        });
}

} // namespace Havlora
