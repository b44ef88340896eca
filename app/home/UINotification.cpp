/*
 * Turns stored "seen" state and current content into a number on a badge. Enabling hides the badge
 * and starts a delayed count; the count picks its source by notification type and ends in display,
 * directly or through ShowNumber. Showing a hidden badge starts the growth routine, hiding stops
 * it, and growth_ links the two. Seen state is read and written per profile, so the profile id is
 * refreshed at each count before anything is looked up.
 */
#include "app/home/UINotification.h"

#include <string>

#include "bridge/backend/HavloraBackendConnector.h"
#include "bridge/gallery/AndroidGalleryWrapper.h"
#include "bridge/gallery/HavloraFileUtils.h"
#include "bridge/profiles/Profile.h"
#include "engine/Engine.h"
#include "engine/container/Container.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/progress/ResourcesBank.h"
#include "game/stores/ProfilePersistentDataManager.h"
#include "game/stores/VessaPrefs.h"

namespace TovixApp {

using Havlora::NotifStatus;

std::string UINotification::CurrentProfileID() {
    const auto* connector = ::HavloraBackendConnector::Instance();
    return connector != nullptr ? connector->CurrentProfileIDOrDefault() : Havlora::Profile::GetID(nullptr);
}

std::int32_t UINotification::GalleryPictureCount(engine::Engine& engine) {
    const auto wrapper = Havlora::HavloraFileUtils::MediaWrapper(engine);
    return static_cast<std::int32_t>(
        wrapper->GetAllGalleryImagePaths(Havlora::AndroidGalleryWrapper::photoPrefix).size());
}

UINotification& UINotification::Place(engine::SceneObject& object, NotifType type, engine::Text* number) {
    auto& badge = object.AddComponent<UINotification>();
    // Type and label are filled in after the component is added; Count reads them only after its
    // delay.
    badge.notification_type = type;
    if (number != nullptr) {
        badge.NotifNumberField = number->WeakFromThis<engine::Text>();
    }
    badge.Inject(object.GetEngine().Services());
    return badge;
}

void UINotification::Inject(const engine::Container& container) {
    container.Invoke(*this, &UINotification::InjectBindings);
}

void UINotification::InjectBindings(std::shared_ptr<Havlora::ProfilePersistentDataManager> prefs) {
    playerPrefs_ = std::move(prefs);
}

Havlora::ProfilePersistentDataManager& UINotification::playerPrefs() {
    // A badge placed without the container reads the same settings store.
    if (!playerPrefs_) {
        // Created at the first use and kept, so later reads and writes go through one manager.
        playerPrefs_ = std::make_shared<Havlora::ProfilePersistentDataManager>(
            std::make_shared<Havlora::VessaPrefs>(GetEngine()));
    }
    return *playerPrefs_;
}

std::shared_ptr<engine::SceneObject> UINotification::Badge() const {
    auto badge = NotifIcon.lock();
    // A handle can still lock an object that is already destroyed, so both cases are treated as
    // having no badge.
    return badge && !badge->IsDestroyed() ? badge : nullptr;
}

void UINotification::OnEnable() {
    // An icon set in the scene wins; the child is looked up only when that handle gives nothing
    // usable.
    if (!Badge()) {
        if (engine::SceneObject* icon = Object().FindChild(IconName)) {
            NotifIcon = icon->Handle();
        }
    }
    if (!Badge()) {
        return;
    }
    StartRoutine(HideThenCount());
}

engine::Routine UINotification::HideThenCount() {
    display(false);
    co_await engine::WaitForSeconds(CountDelay);
    Count();
}

void UINotification::OnDisable() {
    // The engine stops this component's routines.
    growth_.reset();
}

void UINotification::Count() {
    profileID = CurrentProfileID();
    switch (notification_type) {
    case NotifType::GALLERY:
        CountGallery();
        break;
    case NotifType::SHOP:
        // This type counts nothing: its badge stays hidden, and clearing canUpdate turns
        // UpdateGalleryNotifications into a no-op.
        getOldNumber = playerPrefs().GetPictureNotificationCount(profileID);
        ItemsTotal = 0;
        canUpdate = false;
        display(false);
        break;
    case NotifType::PHOTOBOOTH:
        CountShopItems();
        break;
    }
}

void UINotification::CountGallery() {
    getOldNumber = playerPrefs().GetPictureNotificationCount(profileID);
    ItemsTotal = GalleryPictureCount(GetEngine());
    if (getOldNumber >= ItemsTotal) {
        // Pictures were removed: the seen count comes down with them, so the next new ones are
        // announced instead of hiding behind the old total.
        if (getOldNumber > ItemsTotal) {
            // With 12 stored and 9 pictures left, 9 is stored; two more pictures then give 11 - 9
            // = 2 new, where the old 12 would have hidden them.
            getOldNumber = ItemsTotal;
            playerPrefs().SetPictureNotificationCount(profileID, ItemsTotal);
        }
        canUpdate = false;
        display(false);
        return;
    }
    canUpdate = true;
    numberOfNew = ItemsTotal - getOldNumber;
    ShowNumber(numberOfNew);
}

void UINotification::CountShopItems() {
    Havlora::ResourcesBank* bank = Havlora::ResourcesBank::Instance();
    std::int32_t count = 0;
    if (bank != nullptr) {
        auto& prefs = playerPrefs();
        // Tells whether the item is still unviewed and stores it as new if so. A viewed item is
        // left alone, so it never becomes new again.
        const auto markUnviewed = [&](const Havlora::ARItem& item) {
            if (prefs.GetShopItemNotificationStatus(item.ID(), profileID) != NotifStatus::ItemViewed) {
                prefs.SetShopItemNotificationStatus(item.ID(), profileID, NotifStatus::NewItem);
                return true;
            }
            return false;
        };
        // Every owned item gets its key.
        for (const auto& mask : bank->GetAllMyMasks()) {
            // The result is dropped on purpose: owning an item stores its status but adds nothing
            // to the number shown.
            markUnviewed(*mask);
        }
        for (const auto& background : bank->GetAllMyBgs()) {
            markUnviewed(*background);
        }
        // A seasonal item counts until the child has viewed it, like any other.
        for (const auto& mask : bank->SortMaskArrayByFilters(false, false, false, true)) {
            count += markUnviewed(*mask) ? 1 : 0;
        }
        for (const auto& background : bank->SortBackgroundArrayByFilter(false, false, false, true)) {
            count += markUnviewed(*background) ? 1 : 0;
        }
        for (const auto& effect : bank->GetAllFXShop()) {
            // Effects are only read: an unviewed one counts, but no status is written for it here.
            if (prefs.GetShopItemNotificationStatus(effect->ID(), profileID) != NotifStatus::ItemViewed) {
                ++count;
            }
        }
    }
    ItemsTotal = count;
    if (ItemsTotal == 0) {
        display(false);
    } else {
        ShowNumber(ItemsTotal);
    }
}

void UINotification::ShowNumber(std::int32_t number) {
    display(true);
    if (auto field = NotifNumberField.lock()) {
        field->text = std::to_string(number);
    }
}

void UINotification::UpdateGalleryNotifications() {
    if (!canUpdate) {
        return;
    }
    // Stores the total of the last count instead of counting again, so a picture saved since then
    // still shows up as new next time.
    playerPrefs().SetPictureNotificationCount(profileID, ItemsTotal);
    display(false);
}

void UINotification::display(bool shown) {
    auto badge = Badge();
    if (!badge) {
        return;
    }
    if (shown && !badge->ActiveSelf()) {
        // Scaled to zero before it is activated, so it never flashes at full size. A badge that is
        // already active keeps its scale, and only its number changes.
        badge->localScale = {0, 0, 0};
        growth_ = StartRoutine(Grow());
    } else if (!shown && growth_) {
        // A growth left running would go on scaling the hidden badge and overlap with the one
        // started by the next showing.
        StopRoutine(*growth_);
        growth_.reset();
    }
    badge->SetActive(shown);
}

engine::Routine UINotification::Grow() {
    // The step's float sum would end just short of 1: the last step lands on full size.
    constexpr float fullSize = 1.0f - GrowthStep / 2;
    while (true) {
        auto badge = Badge();
        // The badge can be destroyed between two frames, so it is fetched again at each step.
        if (!badge) {
            co_return;
        }
        const float x = badge->localScale.x + GrowthStep;
        // With a step of 0.1 the threshold is 0.95: nine steps reach about 0.9, and the tenth
        // passes it and sets exactly 1.
        if (x >= fullSize) {
            badge->localScale = {1, 1, 1};
            // Forgets the finished routine, so a later hide has nothing to stop.
            growth_.reset();
            co_return;
        }
        badge->localScale = {x, x, x};
        co_await engine::WaitForEndOfFrame();
    }
}

} // namespace TovixApp
