/*
 * Runs a row of child profiles in which the centred one decides what the panels below show.
 * Initialize builds the items and Centre shifts the row onto the current profile. Arrow keys and
 * swipes go through Next or Before to Move, which records the indices, locks the buttons and
 * starts Slide; when the slide ends, initScreenParent makes the centred profile current and
 * refills the check-up and the calendar. Slide uses currentIndex to index items_ without a range
 * check, so the row must not be emptied while a slide is running.
 */
#include "app/parents/UIProfileCircleParent.h"

#include <algorithm>
#include <memory>
#include <string>

#include "app/home/CarouselRow.h"
#include "app/home/GestureRecognizer.h"
#include "app/map/UIWorldMapButton.h"
#include "app/parents/UIParentalCalendar.h"
#include "app/parents/UIParentalCheckUp.h"
#include "app/parents/UIProfileParent.h"
#include "bridge/backend/HavloraBackendConnector.h"
#include "bridge/profiles/Profile.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace TovixApp {

namespace {

using CarouselRow::RectOf;
using CarouselRow::Scale;

} // namespace

engine::Prefab UIProfileCircleParent::ProfileItemTemplate() {
    return [](engine::SceneObject& parent) -> engine::SceneObject& {
        auto& item = parent.CreateChild("ProfileItem");
        item.AddComponent<engine::RectTransform>(engine::Vector2{300, 300});
        item.AddComponent<UIWorldMapButton>();
        auto& frame = item.CreateChild("Frame");
        frame.AddComponent<engine::RectTransform>(engine::Vector2{300, 300});
        auto& avatar = frame.CreateChild("Avatar");
        avatar.AddComponent<engine::RectTransform>(engine::Vector2{300, 300});
        avatar.AddComponent<engine::RawImage>();
        avatar.AddComponent<UIProfileParent>();
        auto& name = avatar.CreateChild("Name");
        name.AddComponent<engine::RectTransform>(engine::Vector2{300, 60}).anchoredPosition = {0, -190};
        name.AddComponent<engine::Text>();
        return item;
    };
}

std::vector<UIProfileParent*> UIProfileCircleParent::Profiles() const {
    return CarouselRow::Views<UIProfileParent>(items_);
}

std::vector<engine::SceneObject*> UIProfileCircleParent::Items() const {
    return CarouselRow::Objects(items_);
}

void UIProfileCircleParent::Awake() {
    // Replaces any spacing assigned to the field before this runs.
    deltaMoving = 360;
}

void UIProfileCircleParent::OnEnable() {
    // The row is rebuilt from nothing each time the carousel is enabled. Without a connection it
    // stays empty, and Next and Before then do nothing.
    currentIndex = 0;
    lastIndex = -1;
    isAnimating = false;
    DestroyItems();
    const auto* connector = HavloraBackendConnector::Instance();
    if (connector != nullptr && connector->IsConnected()) {
        Initialize();
    }
    swipes_ = GestureRecognizer::OnSwipe.Connect(*this, &UIProfileCircleParent::OnSwipe);
}

void UIProfileCircleParent::OnDisable() {
    swipes_.Reset();
    // A slide cut short must not leave the row locked.
    StopAllRoutines();
    if (isAnimating) {
        isAnimating = false;
        SetButtonsInteractable(true);
    }
}

void UIProfileCircleParent::Update() {
    if (ParametersShown()) {
        return;
    }
    const engine::Input& input = GetEngine().GetInput();
    // The keys follow the swipes: left brings in the next child because the row itself travels
    // left.
    if (input.GetKeyDown(engine::KeyCode::LeftArrow)) {
        Next();
    }
    if (input.GetKeyDown(engine::KeyCode::RightArrow)) {
        Before();
    }
}

bool UIProfileCircleParent::ParametersShown() const {
    const auto screen = screenParameters.lock();
    return screen != nullptr && screen->ActiveInHierarchy();
}

// Only the items this carousel made: whatever else stands under it stays.
void UIProfileCircleParent::DestroyItems() {
    for (const Item& item : items_) {
        // An item destroyed elsewhere no longer locks and is passed over.
        if (const auto object = item.object.lock()) {
            GetEngine().Destroy(*object);
        }
    }
    items_.clear();
    clicks_.clear();
}

void UIProfileCircleParent::ShowName(const std::string& name) const {
    if (const auto label = userName.lock()) {
        label->text = name;
    }
}

// Lays the items out from x = 0 in the order of the profile list, the first at its template's
// scale and the rest small, and leaves it to Centre to move the row. The old row is removed first,
// so a repeated call does not double it.
void UIProfileCircleParent::Initialize() {
    DestroyItems();
    auto* connector = HavloraBackendConnector::Instance();
    if (connector == nullptr || !connector->IsConnected()) {
        return;
    }
    const Havlora::ProfileList profiles = connector->Profiles().value_or(Havlora::ProfileList{});
    // Emptied before the row is built, so an account without profiles does not keep the name from
    // the last build.
    ShowName({});
    if (!itemTemplate) {
        return;
    }
    float x = 0;
    for (const auto& profile : profiles) {
        if (profile == nullptr) {
            continue;
        }
        engine::SceneObject& object = itemTemplate(Object());
        auto* view = object.GetComponentInChildren<UIProfileParent>(true);
        if (view == nullptr) {
            // Left aside: it takes no place in the row.
            GetEngine().Destroy(object);
            continue;
        }
        view->SetProfile(profile);
        if (items_.empty()) {
            fullSize = object.localScale;
        } else {
            Scale(object, ScaleSmall);
        }
        RectOf(object).anchoredPosition = {x, 0};
        if (auto* button = object.GetComponentInChildren<UIWorldMapButton>(true)) {
            // The handler keeps only the id and looks the connector up again at the tap, as it may
            // have gone by then. The tap does not slide the row; it changes the current profile
            // and raises the event.
            const std::int64_t id = profile->ID();
            clicks_.push_back(button->onClick.Connect([this, id] {
                if (auto* current = HavloraBackendConnector::Instance()) {
                    current->SetCurrentProfile(id);
                }
                onProfilChoose.Raise();
            }));
        }
        items_.push_back({object.Handle(), view->WeakFromThis<UIProfileParent>()});
        // Advanced only for items that were kept, so three of them stand at 0, 360 and 720 with no
        // gap for a skipped profile.
        x += deltaMoving;
    }
    Centre();
}

void UIProfileCircleParent::Centre() {
    if (items_.empty()) {
        return;
    }
    auto* connector = HavloraBackendConnector::Instance();
    const auto current = connector != nullptr ? connector->CurrentProfile() : nullptr;
    // Stays 0 when there is no current profile or none of the items matches it, which selects the
    // first child.
    std::size_t found = 0;
    for (std::size_t i = 0; i < items_.size() && current != nullptr; ++i) {
        const auto view = items_[i].view.lock();
        if (view != nullptr && view->ProfileID() == current->ID()) {
            found = i;
            break;
        }
    }
    const auto view = items_[found].view.lock();
    // A current profile missing from the row: the first child is centred and becomes current,
    // so the panels below show the child named under the carousel.
    if (view != nullptr && connector != nullptr &&
        (current == nullptr || view->ProfileID() != current->ID())) {
        connector->SetCurrentProfile(view->ProfileID());
    }
    // With items at 0, 360 and 720 and the second one found, the shift is 360 and they end at
    // -360, 0 and 360.
    const float shift = deltaMoving * static_cast<float>(found);
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (const auto object = items_[i].object.lock()) {
            // Items after the found one were already made small by Initialize. The first item,
            // built at the template's scale, always lies in this range and so gets its proper
            // scale here.
            if (i <= found) {
                Scale(*object, i == found ? ScaleCentred : ScaleSmall);
            }
            RectOf(*object).anchoredPosition.x -= shift;
        }
    }
    currentIndex = static_cast<std::int32_t>(found);
    if (view != nullptr) {
        // SetProfile named the view's object after the profile, so the name can be read back from
        // it.
        ShowName(view->Object().Name());
    }
}

void UIProfileCircleParent::Next() {
    // The size is made signed before 1 is taken off: an empty row gives -1 and returns here, where
    // unsigned arithmetic would wrap to a huge number.
    if (isAnimating || currentIndex >= static_cast<std::int32_t>(items_.size()) - 1) {
        return;
    }
    Move(currentIndex + 1, -1);
}

void UIProfileCircleParent::Before() {
    if (isAnimating || currentIndex <= 0) {
        return;
    }
    Move(currentIndex - 1, +1);
}

void UIProfileCircleParent::OnSwipe(SwipeDirection direction) {
    if (ParametersShown()) {
        return;
    }
    if (direction == SwipeDirection::Right) {
        Before();
    } else if (direction == SwipeDirection::Left) {
        Next();
    }
}

void UIProfileCircleParent::Move(std::int32_t target, float side) {
    // An inactive carousel keeps its indices, since without a slide they would no longer match the
    // positions of the row.
    if (!IsActiveAndEnabled()) {
        return;
    }
    // Both indices are set before the routine starts, because Slide passes them to each step.
    lastIndex = currentIndex;
    currentIndex = target;
    SetButtonsInteractable(false);
    StartRoutine(Slide(side));
}

void UIProfileCircleParent::clearAndInitializeProfiles() {
    currentIndex = 0;
    lastIndex = -1;
    // Routines are stopped before the items go, as a running slide would index into the emptied
    // row. This also drops a rebuild still waiting, so repeated calls restart the delay and build
    // once. If the carousel is inactive, OnEnable does the rebuilding.
    StopAllRoutines();
    isAnimating = false;
    DestroyItems();
    if (IsActiveAndEnabled()) {
        StartRoutine(InitializeAfterDelay());
    }
}

engine::Routine UIProfileCircleParent::InitializeAfterDelay() {
    co_await engine::WaitForSeconds(RebuildDelay);
    Initialize();
}

void UIProfileCircleParent::eraseScreenParent() const {
    // Any scale other than exactly ScaleSmall counts as large. When a slide starts the old centre
    // is still at full scale, so the previous child's rows vanish before the row moves; with no
    // items left the check-up is not touched.
    const bool anyLarge = std::any_of(items_.begin(), items_.end(), [](const Item& item) {
        const auto object = item.object.lock();
        return object != nullptr && object->localScale.x != ScaleSmall;
    });
    if (const auto rows = checkup.lock(); rows != nullptr && anyLarge) {
        rows->eraseAll();
    }
}

engine::Routine UIProfileCircleParent::Slide(float side) {
    isAnimating = true;
    eraseScreenParent();
    // By default the step is 10 * 3 = 30, so one place of 360 takes 12 steps. There is one step
    // per frame, so the duration depends on the frame rate.
    CarouselRow::Slide slide{side, delta * animationSpeed, deltaMoving, ScaleSmall, ScaleCentred};
    while (CarouselRow::Step(items_, currentIndex, lastIndex, slide)) {
        co_await engine::WaitForEndOfFrame();
    }
    // If the centred item was destroyed during the slide, the panels are not refilled, but the row
    // is still unlocked below.
    if (items_[static_cast<std::size_t>(currentIndex)].object.lock() != nullptr) {
        initScreenParent();
    }
    isAnimating = false;
    SetButtonsInteractable(true);
}

void UIProfileCircleParent::initScreenParent() {
    const auto view = items_[static_cast<std::size_t>(currentIndex)].view.lock();
    if (view == nullptr) {
        return;
    }
    // The profile is made current before the panels are filled, because they show the current
    // child.
    if (auto* connector = HavloraBackendConnector::Instance()) {
        connector->SetCurrentProfile(view->ProfileID());
    }
    ShowName(view->Object().Name());
    if (const auto rows = checkup.lock()) {
        rows->canrefresh = true;
        rows->initCheckUp();
    }
    if (const auto days = calendar.lock()) {
        days->canrefresh = true;
        days->initScreen();
    }
}

void UIProfileCircleParent::SetButtonsInteractable(bool interactable) const {
    for (const Item& item : items_) {
        if (const auto object = item.object.lock()) {
            if (auto* button = object->GetComponentInChildren<UIWorldMapButton>(true)) {
                button->interactable = interactable;
            }
        }
    }
}

} // namespace TovixApp
