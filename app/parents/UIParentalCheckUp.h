#pragma once

#include <array>
#include <memory>
#include <string>

#include "bridge/brushing/Brushing.h"
#include "engine/Forward.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"

namespace Havlora {
class ProfilePersistentDataManager;
}

namespace TovixApp {

class UIParentalDashboard;

// The parents' check-up of the current child: one row per brushing of the last seven days (the
// hour, the length, the day, the child's picture, a mouth whose five zones are coloured by how
// well each was brushed, the quality and its icon), or the message that there is none, or that
// the games played wait for the parents' consent before the backend shows them.
class UIParentalCheckUp : public engine::Component {
public:
    static constexpr const char* BrushWithoutConsentKey = "brushWithoutConsent";
    static constexpr const char* FinishedLine = "finish init checkup";
    // Icons: good, middling, poor.
    static constexpr int PoorUpTo = 40;
    static constexpr int MiddlingUpTo = 74;

    engine::ComponentHandle<UIParentalDashboard> dashboard;
    engine::ComponentHandle<engine::ScrollRect> scroll;
    engine::ComponentHandle<engine::RectTransform> CheckUpZone;
    // One row: "iconesTimes" with the texts "howlong" and "Hour", "profilAvatar" with "mask"
    // holding a profile view, "Day" (a text with a UITextWithDate), "QualityText", the image
    // "iconQuality" and the tooth views.
    engine::Prefab rowTemplate;
    engine::ObjectHandle NoBrush;
    engine::ObjectHandle NoBrushText;
    engine::ObjectHandle NoBrushTextConsentWaiting;
    std::array<std::shared_ptr<const engine::Sprite>, 3> qualityImgs;
    bool canrefresh = true;

    UIParentalCheckUp();
    ~UIParentalCheckUp() override;

    void initCheckUp();
    void refreshCheckup();
    void canRefreshInit() { canrefresh = true; }
    // Back to the top of the list, every row gone.
    void eraseAll();
    void changeContener();

    // The quality of a record's zones, in whole percent, over the five graded zones.
    static int Quality(const std::string& processedData);
    // The index of the icon a quality shows.
    static int IconIndex(int quality);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnChangeLanguage();
    void AddRow(const Havlora::Brushing& record);
    void Show(const engine::ObjectHandle& object, bool shown) const;

    std::unique_ptr<Havlora::ProfilePersistentDataManager> playerPrefs;
    engine::Subscription languageChange_;
};

} // namespace TovixApp
