#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/Forward.h"
#include "engine/container/IInjectable.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace Havlora {
class ProfilePersistentDataManager;
}

namespace TovixApp {

// A badge that tells the child how many new things wait: shop items for the photo booth, pictures
// for the gallery. It counts once per enabling, a second after it, and grows in when shown.
class UINotification : public engine::Component, public engine::IInjectable {
public:
    enum class NotifType : std::int32_t { PHOTOBOOTH = 0, GALLERY = 1, SHOP = 2 };

    // The badge's child looked up when none is set.
    static constexpr const char* IconName = "icon";
    static constexpr double CountDelay = 1.0;
    // Added to the badge's scale at each end of frame while it grows.
    static constexpr float GrowthStep = 0.1f;

    // Set in the scene.
    engine::ComponentHandle<engine::Text> NotifNumberField;
    engine::ObjectHandle NotifIcon;
    // PHOTOBOOTH: new shop items; GALLERY: pictures in the gallery; SHOP: 0.
    std::int32_t ItemsTotal = 0;
    // Gallery pictures already seen, as stored.
    std::int32_t getOldNumber = 0;
    std::string profileID;
    std::int32_t numberOfNew = 0;
    // A gallery count found new pictures that the gallery button may mark seen.
    bool canUpdate = false;
    NotifType notification_type = NotifType::PHOTOBOOTH;

    // A badge of that type on `object`, injected from the engine's services; its badge is the
    // child "icon", made before, and `number` shows the count.
    static UINotification& Place(engine::SceneObject& object, NotifType type, engine::Text* number = nullptr);

    void Inject(const engine::Container& container) override;
    void InjectBindings(std::shared_ptr<Havlora::ProfilePersistentDataManager> prefs);

    // The gallery button: after a count that found new pictures, they are all seen.
    void UpdateGalleryNotifications();
    // Shows the badge, growing in from nothing when it was hidden, or hides it.
    void display(bool shown);

    // The connector's current profile id text, "offlinedata" without one.
    static std::string CurrentProfileID();
    // The pictures the app saved to the device gallery; none when the gallery gives no list.
    static std::int32_t GalleryPictureCount(engine::Engine& engine);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine HideThenCount();
    engine::Routine Grow();
    void Count();
    void CountGallery();
    void CountShopItems();
    void ShowNumber(std::int32_t number);
    std::shared_ptr<engine::SceneObject> Badge() const;
    Havlora::ProfilePersistentDataManager& playerPrefs();

    std::shared_ptr<Havlora::ProfilePersistentDataManager> playerPrefs_;
    std::optional<engine::RoutineId> growth_;
};

} // namespace TovixApp
