#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Forward.h"
#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"

namespace Havlora {

class ProfilePersistentDataManager;
class UIShopPhotoBooth;

// Guides a child's first shop purchase once the diamonds cover a first mask and none is owned:
// an overlay at home points at the shop, then at the first mask on sale, then at the buy button.
// While a step shows, every other button of the app is switched off. One per taking-part screen;
// its steps are bound to the screens' events.
class UIDisplayFirstShoptItem : public engine::Component {
public:
    static constexpr float ClosePanelDelay = 1.5f;
    static constexpr float HighlightOffsetY = -60;
    static constexpr const char* CloseState = "close";

    // Set in the scene.
    engine::ObjectHandle panel;
    engine::Prefab highlightTemplate;
    // Shown only while the child may afford a first mask, or once the guide has started.
    std::vector<engine::ObjectHandle> ObjectsToHide;
    // The one button left usable; the shop step sets it.
    engine::ComponentHandle<engine::Button> buttonExeption;
    // The usable button's target graphic during the guide, and the one given back on its click.
    std::weak_ptr<engine::Component> TargetButtonExeption;
    std::weak_ptr<engine::Component> TargetButtonExeptionTemp;
    engine::ComponentHandle<UIShopPhotoBooth> Shop;
    engine::ComponentHandle<engine::ScrollRect> ScollItem;
    engine::Event<> OnClickButtonExeption;

    // Buttons already off when the guide switched the others off; they stay off after it.
    std::vector<engine::ComponentHandle<engine::Button>> ButtonAlreadyOff;
    engine::ObjectHandle firstItem;
    // The highlight made over the button to press.
    engine::ObjectHandle maskButtonExeption;
    std::string profileID;
    std::int32_t diamond = 0;

    void OpenTutoInHome();
    void OpenTutoInShop();
    void OpenTutoInShopBuy();
    void CloseShopPopup();
    void HandlerButtonExeptionClick();
    void HideObjects(bool hidden);
    void InteractableAllButtons(bool on);
    void SetExeptionButton();

    ProfilePersistentDataManager& profilePrefs();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    engine::Routine SwitchOnThenHidePanel();
    void ShowPanel(bool shown);
    void MakeHighlight(engine::SceneObject& parent);
    std::int32_t MinDiamondsToDisplayTuto() const;
    // Every button of the loaded scenes and of the objects kept across loads, inactive ones too.
    std::vector<engine::Button*> AllButtons() const;

    std::shared_ptr<ProfilePersistentDataManager> prefs_;
    // HandlerButtonExeptionClick on the usable button's clicks.
    engine::Subscription exceptionClick_;
};

} // namespace Havlora
