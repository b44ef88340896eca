#pragma once

#include <cstdint>
#include <vector>

#include "engine/Forward.h"
#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"

namespace TovixApp {

class UIProfile;
enum class SwipeDirection;

// The home carousel of the account's child profiles: a row of pictures 360 apart with the
// current profile centred at x = 0 and larger, an add-a-profile item closing the row. Swipes and
// Next/Before slide the row one place in 12 frames; a tap on a picture makes its profile current.
// Positions are the items' anchored positions.
class UIProfilCircle : public engine::Component {
public:
    static constexpr float ScaleSmall = 0.5f;
    static constexpr const char* GoGameEvent = "HomeProfile_GoGame";
    static constexpr const char* ChangeEvent = "HomeProfile_Change";

    // A profile item as the home scene shows it: "ProfileItem" (a rectangle and a button) holding
    // "Name" (a text) and "Frame", which holds "Avatar" (a rectangle, a raw image and a UIProfile).
    static engine::Prefab ProfileItemTemplate();

    // Builds one profile item under the given parent; it holds a UIProfile on itself or below.
    engine::Prefab itemTemplate;
    // Kept across rebuilds; a child of the carousel, placed last when canAddProfile is set.
    engine::ObjectHandle addItem;
    bool canAddProfile = true;
    // While either is active, swipes are ignored.
    engine::ObjectHandle creatProfilePanel;
    engine::ObjectHandle secretMenu;
    // Raised after a tap on a profile item made its profile current.
    engine::Event<> onProfilChoose;

    float animationSpeed = 3;
    float delta = 10;
    float deltaMoving = 360;
    float scaleFullsize = 0.85f;

    void Next();
    void Before();
    // Right moves to the previous item, Left to the next; Up and Down do nothing.
    void OnSwipe(SwipeDirection direction);

    std::int32_t CurrentIndex() const { return currentIndex; }
    std::int32_t LastIndex() const { return lastIndex; }
    bool IsAnimating() const { return isAnimating; }
    // The views in row order (the add item's last, when it has one).
    std::vector<UIProfile*> Profiles() const;
    // The items in row order: the profiles', then the add item when it closes the row.
    std::vector<engine::SceneObject*> Items() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Item {
        engine::ObjectHandle object;
        engine::ComponentHandle<UIProfile> view; // empty when the item has none
        bool isAddItem = false;
    };

    void initializeProfiles();
    void displayAtTheCurrentProfile();
    // Starts a slide toward the item at `target`, `side` -1 for the next item, +1 the previous.
    void Move(std::int32_t target, float side);
    void SetButtonsInteractable(bool interactable) const;
    void SendAnalytics(const char* eventName) const;
    engine::Routine Slide(float side);

    std::vector<Item> items_;
    std::int32_t currentIndex = 0;
    std::int32_t lastIndex = -1;
    bool isAnimating = false;
    engine::Subscription swipes_;
    std::vector<engine::Subscription> clicks_;
};

} // namespace TovixApp
