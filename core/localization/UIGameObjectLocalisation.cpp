/*
 * Switches between two scene objects by language. Awake maps each language's row name to its
 * object and subscribes to language changes; enabling the component and each later change then run
 * UpdateItemTraduction, which activates the object under the current name and deactivates the
 * other.
 */
#include "core/localization/UIGameObjectLocalisation.h"

#include <stdexcept>
#include <utility>

#include "core/localization/LanguageManager.h"
#include "engine/scene/SceneObject.h"

namespace TovixHavlora {

using Havlora::ELanguage;
using Havlora::LanguageManager;

UIGameObjectLocalisation::UIGameObjectLocalisation(engine::ObjectHandle fr, engine::ObjectHandle eng)
    : fr_(std::move(fr)), eng_(std::move(eng)) {}

void UIGameObjectLocalisation::Awake() {
    LanguageManager* manager = LanguageManager::Instance();
    if (manager == nullptr) {
        throw std::logic_error("UIGameObjectLocalisation on '" + Name() + "' needs a language manager");
    }
    // Filled before the subscription below, so the handler does not meet an empty map.
    listGameObject_ = {{Havlora::LanguageRowName(ELanguage::FRA), fr_},
                       {Havlora::LanguageRowName(ELanguage::ENG), eng_}};
    languageChanged_ = manager->OnCurrentLanguageChange().Connect([this] { UpdateItemTraduction(); });
}

void UIGameObjectLocalisation::OnEnable() {
    UpdateItemTraduction();
}

void UIGameObjectLocalisation::OnDestroy() {
    // The handler captures this, so the subscription must not outlive the component.
    languageChanged_.Reset();
}

void UIGameObjectLocalisation::UpdateItemTraduction() {
    const LanguageManager* manager = LanguageManager::Instance();
    if (manager == nullptr) {
        throw std::logic_error("UIGameObjectLocalisation on '" + Name() + "' needs a language manager");
    }
    const std::string current = Havlora::LanguageRowName(manager->CurrentLanguage());
    // Without this test, a language that has no entry would match neither name, and the loop would
    // hide both objects.
    if (!listGameObject_.contains(current)) {
        return;
    }
    for (const auto& [language, handle] : listGameObject_) {
        // An object destroyed since it was set is skipped.
        if (auto object = handle.lock(); object != nullptr && !object->IsDestroyed()) {
            object->SetActive(language == current);
        }
    }
}

} // namespace TovixHavlora
