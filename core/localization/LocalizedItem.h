#pragma once

#include <memory>
#include <string>
#include <utility>

#include "core/localization/LanguageManager.h"
#include "core/utils/TypeName.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace Havlora {

namespace Detail {
// "LocalizedItem : There is no component '<type>' attached to the gameObject <object>".
void LogMissingLocalizedElement(const std::string& typeName, const std::string& objectName);
} // namespace Detail

// Fills an element on its own scene object (TComponent) with the translation (TValue) of its
// identifier, and again whenever the language changes. The element is looked up on first use.
template <class TComponent, class TValue>
class LocalizedItem : public engine::Component {
public:
    explicit LocalizedItem(std::string id) : id_(std::move(id)) {}

    const std::string& ID() const { return id_; }
    // A new identifier is translated at once; the current one changes nothing.
    void SetID(std::string id) {
        if (id == id_) {
            return;
        }
        id_ = std::move(id);
        UpdateItemTraduction();
    }

    // The element, found and set up on first use; null, logged on every access, while the
    // object has none.
    TComponent* AttachedComponent() {
        if (TComponent* attached = attachedComponent_.lock().get();
            attached != nullptr && !attached->IsDestroyed()) {
            return attached;
        }
        TComponent* found = Object().template GetComponent<TComponent>();
        if (found == nullptr) {
            Detail::LogMissingLocalizedElement(TovixCore::ShortTypeName<TComponent>(), Object().Name());
            return nullptr;
        }
        attachedComponent_ = found->template WeakFromThis<TComponent>();
        SetupAttachedComponent(*found);
        return found;
    }

    static LanguageManager* Localization() { return LanguageManager::Instance(); }

    // Writes the translation into the element.
    virtual void UpdateItemTraduction() = 0;
    // The translation for the current language.
    virtual TValue GetItemTraduction() = 0;

protected:
    // Called once for each element found.
    virtual void SetupAttachedComponent(TComponent& /*component*/) {}

    // Follows the language from here on; with no language chosen yet the item disables itself,
    // yet it still follows. Without a manager there is nothing to follow.
    void Start() override {
        LanguageManager* manager = Localization();
        if (manager == nullptr) {
            return;
        }
        languageChanged_ = manager->OnCurrentLanguageChange().Connect([this] { UpdateItemTraduction(); });
        if (manager->CurrentLanguage() == ELanguage::NONE) {
            SetEnabled(false);
        }
    }

    void OnDestroy() override { languageChanged_.Reset(); }

private:
    std::string id_;
    engine::ComponentHandle<TComponent> attachedComponent_;
    engine::Subscription languageChanged_;
};

} // namespace Havlora
