#pragma once

#include <array>

#include "app/game/GameScene.h"
#include "engine/Forward.h"

namespace TovixApp {

// The home scene ("MainMenuScene", also "HomescreenScene"): one canvas whose panel navigator
// shows the home page with the children's carousel first, then game selection, the profile
// creation and the menu panels that other screens fill, an about popup, the home background of
// the day, the swipe recognizer and the account component on "BackendConnectionInitialize".
class HomeScene {
public:
    static constexpr const char* CanvasName = "Canvas";
    static constexpr const char* BackgroundName = "HomeBackground";
    static constexpr const char* GestureName = "GestureRecognizer";

    // The panels, in the navigator's order; the analytics screens key on these names.
    static constexpr const char* HomepageName = "Homepage";
    static constexpr const char* GameSelectionName = "GameSelection";
    static constexpr const char* GameSelectionNoProfileName = "GameSelection_noProfile";
    static constexpr const char* ProfileCreationName = "LocalProfileCreationInGameHome";
    static constexpr const char* MapPanelName = "MapMondePanel";
    static constexpr const char* ShopPanelName = "Shop_new";
    static constexpr const char* PicturePanelName = "PicturePanel";
    static constexpr const char* PreviewPanelName = "PreviewPanel";
    static constexpr const char* GalleryPanelName = "GalleryPanel";
    static constexpr const char* ParentalDashboardName = "ParentalDashboard";
    static constexpr const char* AboutPanelName = "AboutPanel";
    static constexpr std::array<const char*, 11> PanelNames{
        HomepageName,          GameSelectionName, GameSelectionNoProfileName,
        ProfileCreationName,   MapPanelName,      ShopPanelName,
        PicturePanelName,      PreviewPanelName,  GalleryPanelName,
        ParentalDashboardName, AboutPanelName};

    // Controls, by their objects' names.
    static constexpr const char* CarouselName = "Carousel";
    static constexpr const char* AddProfileName = "AddProfile";
    static constexpr const char* PlayOfflineButtonName = "playOfflineButton";
    static constexpr const char* SettingsButtonName = "settingsButton";
    static constexpr const char* AboutButtonName = "aboutButton";
    static constexpr const char* PlayButtonName = "playButton";
    static constexpr const char* MapButtonName = "mapButton";
    static constexpr const char* ShopButtonName = "shopButton";
    static constexpr const char* GalleryButtonName = "galleryButton";
    static constexpr const char* PhotoBoothButtonName = "photoBoothButton";
    static constexpr const char* BackButtonName = "backButton";
    static constexpr const char* CloseButtonName = "closeButton";
    static constexpr const char* FocusName = "focusFirstGame";
    static constexpr const char* NameFieldName = "NameField";
    static constexpr const char* AgeFieldName = "AgeField";
    static constexpr const char* CreateProfileButtonName = "createProfileButton";
    // Badges: new shop items and new pictures on the home page, and on game selection's buttons.
    static constexpr const char* NewItemsBadgeName = "newItemsBadge";
    static constexpr const char* NewPicturesBadgeName = "newPicturesBadge";
    static constexpr const char* ShopBadgeName = "ShopNotifications";
    static constexpr const char* GalleryBadgeName = "GalleryNotifications";

    // Home backgrounds, seasonal first in priority order, then the default.
    static constexpr std::array<const char*, 2> SeasonalBackgrounds{"Background_halloween",
                                                                    "Background_winter"};

    // The app's log lines of this tag tell each event a conditional component of the scene
    // raised: "its object's path Component.event".
    static constexpr const char* EventLogTag = "ScreenEvent";

    // The photo booth asks the phone's camera for `camera`'s picture size when the app has no
    // camera renderer yet (see GameScene::PlaceWebcamRenderer).
    static void Build(engine::Scene& scene, const GameScene::Options& camera = {});
};

} // namespace TovixApp
