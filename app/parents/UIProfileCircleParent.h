#pragma once

#include <cstdint>
#include <vector>

#include "engine/Forward.h"
#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "engine/math/Vector.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"

namespace TovixApp {

class UIParentalCalendar;
class UIParentalCheckUp;
class UIProfileParent;
class UIWorldMapButton;
enum class SwipeDirection;

// The dashboard's carousel of the account's child profiles: pictures 360 apart, the current
// child centred at x = 0 with scale 1, the others at 0.5. A swipe, an arrow key or Next/Before
// slides the row one place in 12 frames; at its end the centred child becomes current and the
// calendar and check-up are filled for it. Positions are the items' anchored positions.
class UIProfileCircleParent : public engine::Component {
public:
    static constexpr float ScaleSmall = 0.5f;
    static constexpr float ScaleCentred = 1.0f;
    static constexpr double RebuildDelay = 1.0; // seconds, scaled time

    // An item as the dashboard shows it: "ProfileItem" (a rectangle and a UIWorldMapButton)
    // holding "Frame", which holds "Avatar" (a rectangle, a raw image and a UIProfileParent) and
    // its "Name" text.
    static engine::Prefab ProfileItemTemplate();

    // Builds one item under the given parent; it holds a UIProfileParent on itself or below.
    engine::Prefab itemTemplate;
    // The centred child's name.
    engine::ComponentHandle<engine::Text> userName;
    engine::ComponentHandle<UIParentalCheckUp> checkup;
    engine::ComponentHandle<UIParentalCalendar> calendar;
    // While it is active, swipes and arrow keys are ignored.
    engine::ObjectHandle screenParameters;
    // Raised after a tap on an item made its profile current.
    engine::Event<> onProfilChoose;

    float animationSpeed = 3;
    float delta = 10;
    float deltaMoving = 360;

    void Next();
    void Before();
    // Right moves to the previous child, Left to the next; Up and Down do nothing.
    void OnSwipe(SwipeDirection direction);
    // Removes the row now and builds it again after RebuildDelay.
    void clearAndInitializeProfiles();

    std::int32_t CurrentIndex() const { return currentIndex; }
    std::int32_t LastIndex() const { return lastIndex; }
    bool IsAnimating() const { return isAnimating; }
    // The first item's own scale, recorded by the last build.
    engine::Vector3 FullSize() const { return fullSize; }
    std::vector<UIProfileParent*> Profiles() const;
    std::vector<engine::SceneObject*> Items() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Item {
        engine::ObjectHandle object;
        engine::ComponentHandle<UIProfileParent> view;
    };

    void Initialize();
    void DestroyItems();
    void Centre();
    void Move(std::int32_t target, float side);
    void SetButtonsInteractable(bool interactable) const;
    bool ParametersShown() const;
    void eraseScreenParent() const;
    void initScreenParent();
    void ShowName(const std::string& name) const;
    engine::Routine Slide(float side);
    engine::Routine InitializeAfterDelay();

    std::vector<Item> items_;
    std::vector<engine::Subscription> clicks_;
    engine::Subscription swipes_;
    std::int32_t currentIndex = 0;
    std::int32_t lastIndex = -1;
    bool isAnimating = false;
    engine::Vector3 fullSize{1, 1, 1};
};

} // namespace TovixApp
