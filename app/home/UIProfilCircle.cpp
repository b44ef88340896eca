/*
 * Rebuilds a row of profile items from the backend on each enable, then moves it one place per
 * accepted swipe or Next/Before call. The build lays items out from x = 0 rightwards, and a second
 * pass shifts the whole row so that the current profile stands at 0. Moves go through Move, which
 * records the old and new index and starts the Slide routine; isAnimating makes Next and Before do
 * nothing until that routine ends. The row is held through handles that may have lost their
 * object, so they are locked at each use and empty ones skipped.
 */
#include "app/home/UIProfilCircle.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "app/home/CarouselRow.h"
#include "app/home/GestureRecognizer.h"
#include "app/home/UIProfile.h"
#include "bridge/backend/HavloraBackendConnector.h"
#include "bridge/profiles/Profile.h"
#include "core/analytics/AnalyticsSendEvent.h"
#include "core/logging/MobileDebugView.h"
#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace TovixApp {

namespace {

using CarouselRow::RectOf;
using CarouselRow::Scale;

engine::Button* ButtonOf(const engine::SceneObject& item) {
    return item.GetComponentInChildren<engine::Button>(true);
}

} // namespace

engine::Prefab UIProfilCircle::ProfileItemTemplate() {
    return [](engine::SceneObject& parent) -> engine::SceneObject& {
        auto& item = parent.CreateChild("ProfileItem");
        item.AddComponent<engine::RectTransform>(engine::Vector2{300, 300});
        item.AddComponent<engine::Button>();
        auto& name = item.CreateChild("Name");
        name.AddComponent<engine::RectTransform>(engine::Vector2{300, 60}).anchoredPosition = {0, -190};
        name.AddComponent<engine::Text>();
        auto& frame = item.CreateChild("Frame");
        frame.AddComponent<engine::RectTransform>(engine::Vector2{300, 300});
        auto& avatar = frame.CreateChild("Avatar");
        avatar.AddComponent<engine::RectTransform>(engine::Vector2{300, 300});
        avatar.AddComponent<engine::RawImage>();
        // The view sits two levels below the item on purpose: UIProfile names its grandparent
        // after the profile and looks there for a text, which finds "Name", and its search upwards
        // for a button finds the item's own.
        avatar.AddComponent<UIProfile>();
        return item;
    };
}

std::vector<UIProfile*> UIProfilCircle::Profiles() const {
    return CarouselRow::Views<UIProfile>(items_);
}

std::vector<engine::SceneObject*> UIProfilCircle::Items() const {
    return CarouselRow::Objects(items_);
}

void UIProfilCircle::OnEnable() {
    // Reset before the build, because displayAtTheCurrentProfile leaves currentIndex alone when it
    // finds no profile to centre. Index 0 then agrees with the first item, which is laid out at x
    // = 0 and full size.
    currentIndex = 0;
    lastIndex = -1;
    isAnimating = false;
    initializeProfiles();
    swipes_ = GestureRecognizer::OnSwipe.Connect(*this, &UIProfilCircle::OnSwipe);
}

void UIProfilCircle::OnDisable() {
    swipes_.Reset();
    // A slide cut short must not leave the row locked.
    StopAllRoutines();
    // Slide does the same at its end, which a stopped routine never reaches.
    if (isAnimating) {
        isAnimating = false;
        SetButtonsInteractable(true);
    }
}

void UIProfilCircle::initializeProfiles() {
    for (const Item& item : items_) {
        const auto object = item.object.lock();
        // The add item is not built here, so it must survive; the next build only places it again.
        if (object != nullptr && !item.isAddItem) {
            GetEngine().Destroy(*object);
        }
    }
    // Emptied before the connection check, so that without a connected backend no entry is left
    // for an item destroyed above.
    items_.clear();
    clicks_.clear();

    auto* connector = HavloraBackendConnector::Instance();
    if (connector == nullptr || !connector->IsConnected()) {
        return;
    }
    const Havlora::ProfileList profiles = connector->Profiles().value_or(Havlora::ProfileList{});
    items_.reserve(profiles.size() + 1);
    // Logged once rather than per profile. The loop then skips every profile, and the add item can
    // still be placed, at x = 0.
    if (!itemTemplate && !profiles.empty()) {
        Havlora::MobileDebugView::LogError("UIProfilCircle: " + Object().Name() + " has no item template");
    }
    // Advances only when an item is built, so a null profile leaves no gap: the items stand at 0,
    // 360, 720 and so on.
    float x = 0;
    for (const auto& profile : profiles) {
        if (profile == nullptr || !itemTemplate) {
            continue;
        }
        engine::SceneObject& object = itemTemplate(Object());
        Item item{object.Handle(), {}, false};
        if (auto* view = object.GetComponentInChildren<UIProfile>(true)) {
            view->SetProfile(profile, {}, {}, false);
            item.view = view->WeakFromThis<UIProfile>();
        }
        // Only the first item gets the full size, to match currentIndex 0 until the current
        // profile is looked up.
        Scale(object, items_.empty() ? scaleFullsize : ScaleSmall);
        RectOf(object).anchoredPosition = {x, 0};
        x += deltaMoving;
        if (auto* button = ButtonOf(object)) {
            // The handler keeps the id and fetches the connector again at the tap. With items from
            // ProfileItemTemplate, SetProfile above has already connected UIProfile::OnClick to
            // this same button, so a tap runs both.
            const std::int64_t id = profile->ID();
            clicks_.push_back(button->onClick.Connect([this, id] {
                SendAnalytics(GoGameEvent);
                if (auto* current = HavloraBackendConnector::Instance()) {
                    current->SetCurrentProfile(id);
                }
                // Raised after SetCurrentProfile, so that listeners run once the choice has been
                // passed on.
                onProfilChoose.Raise();
            }));
        }
        items_.push_back(std::move(item));
    }
    if (const auto add = addItem.lock(); add != nullptr && canAddProfile) {
        if (!items_.empty()) {
            Scale(*add, ScaleSmall);
        }
        // x is already one step past the last profile item: after three profiles it is 1080.
        RectOf(*add).anchoredPosition = {x, 0};
        Item item{add->Handle(), {}, true};
        if (auto* view = add->GetComponentInChildren<UIProfile>(true)) {
            item.view = view->WeakFromThis<UIProfile>();
        }
        items_.push_back(std::move(item));
    }
    // Must come last, since it searches and shifts the finished row, add item included.
    displayAtTheCurrentProfile();
}

void UIProfilCircle::displayAtTheCurrentProfile() {
    const auto* connector = HavloraBackendConnector::Instance();
    const auto current = connector != nullptr ? connector->CurrentProfile() : nullptr;
    if (current == nullptr) {
        return;
    }
    // Items without a view keep their place in the row but are never the one centred; a current
    // profile not in the row leaves the row as it was laid out.
    std::size_t found = items_.size();
    for (std::size_t i = 0; i < items_.size() && !items_[i].isAddItem; ++i) {
        const auto view = items_[i].view.lock();
        if (view != nullptr && view->ProfileID() == current->ID()) {
            found = i;
            break;
        }
    }
    if (found == items_.size()) {
        return;
    }
    // With the current profile third, found is 2 and the shift 720, so items at 0, 360, 720 and
    // 1080 end at -720, -360, 0 and 360.
    const float shift = deltaMoving * static_cast<float>(found);
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const auto object = items_[i].object.lock();
        if (object == nullptr) {
            continue;
        }
        // Items after the found one already have the small scale from the layout. Those before it
        // include item 0, which was laid out at full size and has to shrink.
        if (i < found) {
            Scale(*object, ScaleSmall);
        } else if (i == found) {
            Scale(*object, scaleFullsize);
        }
        RectOf(*object).anchoredPosition.x -= shift;
    }
    currentIndex = static_cast<std::int32_t>(found);
}

void UIProfilCircle::Next() {
    // The size is made signed before 1 is subtracted: an empty row gives -1 and returns, where an
    // unsigned 0 - 1 would wrap to a huge limit. The add item counts as a place, so the row can
    // stop on it.
    if (isAnimating || currentIndex >= static_cast<std::int32_t>(items_.size()) - 1) {
        return;
    }
    Move(currentIndex + 1, -1);
}

void UIProfilCircle::Before() {
    if (isAnimating || currentIndex <= 0) {
        return;
    }
    Move(currentIndex - 1, +1);
}

void UIProfilCircle::OnSwipe(SwipeDirection direction) {
    // A handle without an object counts as a closed panel. Next and Before do not look at the
    // panels, so calling them directly still moves the row.
    for (const auto& panel : {creatProfilePanel.lock(), secretMenu.lock()}) {
        if (panel != nullptr && panel->ActiveInHierarchy()) {
            return;
        }
    }
    if (direction == SwipeDirection::Right) {
        Before();
    } else if (direction == SwipeDirection::Left) {
        Next();
    }
}

void UIProfilCircle::Move(std::int32_t target, float side) {
    // Checked before anything changes; otherwise the index could move and the buttons be switched
    // off with no slide to switch them on again.
    if (!IsActiveAndEnabled()) {
        return;
    }
    lastIndex = currentIndex;
    currentIndex = target;
    SetButtonsInteractable(false);
    SendAnalytics(ChangeEvent);
    StartRoutine(Slide(side));
}

engine::Routine UIProfilCircle::Slide(float side) {
    isAnimating = true;
    // The step is delta * animationSpeed, 10 * 3 = 30 units, and 360 / 30 gives 12 steps. Changing
    // any of the three fields changes how long a slide lasts.
    CarouselRow::Slide slide{side, delta * animationSpeed, deltaMoving, ScaleSmall, scaleFullsize};
    while (CarouselRow::Step(items_, currentIndex, lastIndex, slide)) {
        co_await engine::WaitForEndOfFrame();
    }
    // The lock is lifted only after Step reports the slide finished, so a new move starts from a
    // settled row.
    isAnimating = false;
    SetButtonsInteractable(true);
}

void UIProfilCircle::SetButtonsInteractable(bool interactable) const {
    for (const Item& item : items_) {
        if (const auto object = item.object.lock()) {
            if (auto* button = ButtonOf(*object)) {
                button->interactable = interactable;
            }
        }
    }
}

void UIProfilCircle::SendAnalytics(const char* eventName) const {
    // Looked up by name at each event; without the object or its component the event is dropped
    // silently.
    auto* object = GetEngine().Find(::AnalyticsSendEvent::ObjectName);
    if (auto* front = object != nullptr ? object->GetComponent<::AnalyticsSendEvent>() : nullptr) {
        front->SendEvent(eventName);
    }
}

} // namespace TovixApp
