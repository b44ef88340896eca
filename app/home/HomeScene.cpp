/*
 * Builds the home scene in code: one canvas with a navigator, a seasonal background and a panel
 * for each name in PanelNames. Build first creates the panels empty, then lets the builders fill
 * them, since their buttons need the other panels as targets. Buttons and conditional components
 * act through small effects that hold weak handles and look their targets up again when fired, so
 * a listener may outlive what it points to. The canvas stays inactive until it is wired and
 * injected, and waking it comes last.
 */
#include "app/home/HomeScene.h"

#include <string>
#include <vector>

#include "app/composition/ProjectContext.h"
#include "app/gallery/GalleryPanel.h"
#include "app/gallery/PhotoBoothPanel.h"
#include "app/gallery/UIPhotoBoothTryOn.h"
#include "app/game/GameScene.h"
#include "app/home/GameSelectionController.h"
#include "app/home/GestureRecognizer.h"
#include "app/home/ProfileInformationValidation.h"
#include "app/home/UIAbout.h"
#include "app/home/UIButtonConfigWithConnection.h"
#include "app/home/UIButtonOnAndroidButton.h"
#include "app/home/UIDeviceTypeEvents.h"
#include "app/home/UIDisableWithoutBackend.h"
#include "app/home/UIFlowConfig.h"
#include "app/home/UIFocusFirstGame.h"
#include "app/home/UIGalleryAccess.h"
#include "app/home/UIHomeBackgroundDate.h"
#include "app/home/UIHomeBackgrounds.h"
#include "app/home/UIManager.h"
#include "app/home/UINotification.h"
#include "app/home/UIPanel.h"
#include "app/home/UIProfilCircle.h"
#include "app/home/UISelectColor.h"
#include "app/home/UIinitNotifs.h"
#include "app/home/UIprofileGameSelection.h"
#include "app/map/MapPanel.h"
#include "app/onboarding/ScreenKit.h"
#include "app/parents/ParentsPanel.h"
#include "app/shop/ShopPanel.h"
#include "app/shop/UIShopPhotoBooth.h"
#ifdef TOVIX_TESTER_BUILD
#include "app/composition/SecretMenuInstaller.h"
#include "app/secret/SecretMenuPanel.h"
#endif
#include "app/startup/BackendConnectionInitializer.h"
#include "core/logging/Logger.h"
#include "core/scenes/SceneUtils.h"
#include "engine/Engine.h"
#include "engine/container/Container.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace TovixApp {

namespace {

using Area = ScreenKit::Area;
using Havlora::UIManager;
using Move = void (UIManager::*)(engine::SceneObject*);

constexpr const char* kGameSceneName = "GameScene";

// Each background is a full-screen colour with its dated item; the window's dates are "dd/MM".
struct BackgroundLook {
    const char* name;
    engine::Color color;
    const char* begin;
    const char* end;
};
// BackgroundTemplate finds a row by its name, which must therefore equal the end of the resource
// path asked for, after the template folder. The winter window runs over the new year, so its end
// falls earlier in the calendar than its begin.
constexpr BackgroundLook kBackgrounds[] = {
    {"Background_halloween", {0.98f, 0.80f, 0.55f, 1}, "15/10", "05/11"},
    {"Background_winter", {0.85f, 0.92f, 1.00f, 1}, "01/12", "15/01"},
    {"Background_default", {0.80f, 0.93f, 0.90f, 1}, "", ""},
};

// Gives the prefab for a background's resource path: the template folder followed by
// Background_winter yields the pale blue screen dated 01/12 to 15/01. A path that matches no row
// yields an empty prefab.
engine::Prefab BackgroundTemplate(const std::string& resourcePath) {
    for (const BackgroundLook& look : kBackgrounds) {
        if (resourcePath != std::string(UIHomeBackgrounds::TemplateFolder) + look.name) {
            continue;
        }
        // The row is copied into the prefab, and its strings are literals, so the prefab can be
        // called long after this function has returned.
        return [look](engine::SceneObject& parent) -> engine::SceneObject& {
            auto& root = parent.CreateChild(look.name);
            ScreenKit::Stretch(root);
            root.AddComponent<engine::Image>(look.color);
            auto& date = root.AddComponent<UIHomeBackgroundDate>();
            date.bgID = look.name;
            date.dateBegin = look.begin;
            date.dateEnd = look.end;
            return root;
        };
    }
    return {};
}

// A conditional component's event: told to the app's log (tag HomeScene::EventLogTag) as
// "object path Component.event", then its effect in the scene.
void On(engine::Event<>& event, engine::Component& owner, const char* component, const char* name,
        std::function<void()> effect = {}) {
    // Looked up once, when the event is wired. Without a logger the event still runs its effect;
    // just the log line is left out.
    const auto logger = owner.GetEngine().Services().TryResolve<Havlora::ILogger>();
    event.Add([logger, owner = owner.WeakFromThis<engine::Component>(), component, name,
               effect = std::move(effect)] {
        // The owner is held weakly because the event is, in the calls here, a member of that same
        // component; a strong hold would let the component keep itself alive.
        if (const auto raising = owner.lock(); raising != nullptr && logger != nullptr) {
            std::string path = raising->Object().Name();
            // Walks up from the raising object and puts each parent in front, so a button in a
            // panel of the canvas logs as canvas/panel/button.
            for (const auto* parent = raising->Object().Parent(); parent != nullptr;
                 parent = parent->Parent()) {
                path = parent->Name() + "/" + path;
            }
            logger->Log(Havlora::LogLevel::Info, HomeScene::EventLogTag, path + " " + component + "." + name,
                        {});
        }
        // Runs whether or not a line was logged, so the scene's reaction depends on neither the
        // logger nor the owner.
        if (effect) {
            effect();
        }
    });
}

// What shows an object, or hides it, while it is there.
std::function<void()> Show(engine::SceneObject& object, bool shown) {
    // The target is looked up when the effect runs. A handle may still lock after its object was
    // destroyed, so both are tested before the object is touched.
    return [handle = object.Handle(), shown] {
        if (const auto target = handle.lock(); target != nullptr && !target->IsDestroyed()) {
            target->SetActive(shown);
        }
    };
}

// The navigator's move to the panel, as an effect.
std::function<void()> Go(UIManager& navigator, Move move, engine::SceneObject& panel) {
    // The move is a pointer to a navigator method, so one helper serves going forward, going back
    // and opening or closing a popup. With the navigator or the panel gone, the effect does
    // nothing.
    return [navigator = navigator.WeakFromThis<UIManager>(), move, target = panel.Handle()] {
        const auto moving = navigator.lock();
        const auto to = target.lock();
        if (moving != nullptr && !moving->IsDestroyed() && to != nullptr && !to->IsDestroyed()) {
            ((*moving).*move)(to.get());
        }
    };
}

// The back key presses this button while it is the newest shown.
engine::Button& WithBackKey(engine::Button& button) {
    // Hands the same button back, so the call can wrap a newly made button and be passed straight
    // on to Bind or to onClick.
    button.Object().AddComponent<UIButtonOnAndroidButton>();
    return button;
}

// A button's click moves the navigator to the panel, while both are there.
void Bind(engine::Button& button, UIManager& navigator, Move move, engine::SceneObject& panel) {
    button.onClick.Add(Go(navigator, move, panel));
}

void LaunchGame(engine::Button& button) {
    button.onClick.Add(
        [] { TovixCore::SceneUtils::LaunchScene(kGameSceneName, engine::LoadSceneMode::Single); });
}

engine::SceneObject& Panel(engine::SceneObject& canvas, const std::string& name) {
    auto& panel = ScreenKit::ScreenRoot(canvas, name, false);
    // BuildHomepage dereferences this component to hook onto the panel's appearing, so a panel
    // made another way would need one too.
    panel.AddComponent<Havlora::UIPanel>();
    return panel;
}

// The menu panels that screens built elsewhere fill, each by its own builder over the scene's
// services (a panel's Build(panel, services)); a panel without one stays empty.
using PanelFiller = void (*)(engine::SceneObject& panel, const engine::Container& services);
// One row of the fill loop in Build. A null fill leaves the panel as created; the name must be
// among PanelNames, because Build dereferences the panel it finds by it.
struct MenuPanel {
    const char* name;
    PanelFiller fill;
};
// The fillers are plain function pointers, so these lambdas must not capture anything; what a
// screen needs comes through the panel and the services. The preview panel has a null filler and
// gets just the back button that Build adds.
constexpr MenuPanel kMenuPanels[] = {
    {HomeScene::MapPanelName,
     [](engine::SceneObject& panel, const engine::Container& services) { MapPanel::Build(panel, services); }},
    {HomeScene::ShopPanelName,
     [](engine::SceneObject& panel, const engine::Container& services) {
         Havlora::ShopPanel::Build(panel, services);
     }},
    {HomeScene::PicturePanelName,
     [](engine::SceneObject& panel, const engine::Container& services) {
         Havlora::PhotoBoothPanel::Build(panel, services);
     }},
    {HomeScene::PreviewPanelName, nullptr},
    {HomeScene::GalleryPanelName,
     [](engine::SceneObject& panel, const engine::Container& services) {
         Havlora::GalleryPanel::Build(panel, services);
     }},
    {HomeScene::ParentalDashboardName,
     [](engine::SceneObject& panel, const engine::Container& services) {
         ParentsPanel::Build(panel, services);
     }},
};

// The button of a filled panel that leaves it, when it has one, goes back to `to`; the back key
// presses it when it is the panel's way back.
void LeaveBy(engine::SceneObject& panel, const std::string& buttonName, UIManager& navigator,
             engine::SceneObject& to, bool backKey) {
    // The canvas is still inactive while the scene is built, so the search asks for inactive
    // buttons too. The first button with the name is bound and the search ends; if there is none,
    // nothing is bound.
    for (auto* button : panel.GetComponentsInChildren<engine::Button>(true)) {
        if (button->Object().Name() == buttonName) {
            Bind(backKey ? WithBackKey(*button) : *button, navigator, &UIManager::BackPanel, to);
            return;
        }
    }
}

// A badge over the top-right corner of its parent: "icon" with the count, hidden until counted.
UINotification& Badge(engine::SceneObject& parent, const std::string& name, UINotification::NotifType type,
                      const Area& area) {
    // The holder carries the UINotification, the icon is its child and the number sits inside the
    // icon. Child areas start at 0, 0 because they count from their parent: {190, -20, 110, 110}
    // on a button 280 wide puts the badge 20 above it and 20 past its right edge.
    auto& holder = ScreenKit::Group(parent, name, area);
    auto& icon = ScreenKit::Image(holder, UINotification::IconName, {0.90f, 0.20f, 0.25f, 1},
                                  {0, 0, area.width, area.height})
                     .Object();
    auto& count =
        ScreenKit::Group(icon, "Number", {0, 0, area.width, area.height}).AddComponent<engine::Text>();
    count.fontSize = ScreenKit::BodySize;
    count.alignment = engine::TextAnchor::MiddleCenter;
    return UINotification::Place(holder, type, &count);
}

// The panels by name, for the time of the build. It owns nothing: the pointers are to children of
// the canvas. Get returns null for an unknown name, and the builders dereference its result
// untested, so each name they use has to be in PanelNames.
struct Panels {
    std::vector<engine::SceneObject*> list;
    engine::SceneObject* Get(const std::string& name) const {
        for (engine::SceneObject* panel : list) {
            if (panel->Name() == name) {
                return panel;
            }
        }
        return nullptr;
    }
};

void BuildHomepage(engine::SceneObject& panel, UIManager& navigator, const Panels& panels) {
    ScreenKit::Label(panel, "Title", "Home_title", {90, 140, 900, 120}, ScreenKit::TitleSize,
                     engine::TextAnchor::MiddleCenter);
    // The children's row, centred on the current child; the add item closes it. A tap on a child
    // makes it current and opens game selection.
    auto& carousel = ScreenKit::Group(panel, HomeScene::CarouselName, {0, 660, ScreenKit::ScreenWidth, 520});
    auto& add = carousel.CreateChild(HomeScene::AddProfileName);
    add.AddComponent<engine::RectTransform>(engine::Vector2{280, 280});
    auto& addButton = add.AddComponent<engine::Button>();
    addButton.targetGraphic =
        add.AddComponent<engine::Image>(ScreenKit::Accent).WeakFromThis<engine::Image>();
    ScreenKit::Label(add, "Text", "Home_addProfile", {20, 90, 240, 100}, ScreenKit::BodySize,
                     engine::TextAnchor::MiddleCenter);
    Bind(addButton, navigator, &UIManager::NextPanel, *panels.Get(HomeScene::ProfileCreationName));
    auto& circle = carousel.AddComponent<UIProfilCircle>();
    circle.itemTemplate = UIProfilCircle::ProfileItemTemplate();
    circle.addItem = add.Handle();
    circle.creatProfilePanel = panels.Get(HomeScene::ProfileCreationName)->Handle();
    circle.onProfilChoose.Add(
        Go(navigator, &UIManager::NextPanel, *panels.Get(HomeScene::GameSelectionName)));

    // Without a profile the child plays offline.
    auto& offline =
        ScreenKit::Button(panel, HomeScene::PlayOfflineButtonName, "Home_play", {290, 1260, 500, 160});
    Bind(offline, navigator, &UIManager::NextPanel, *panels.Get(HomeScene::GameSelectionNoProfileName));
    auto& account = panel.AddComponent<UIDisableWithoutBackend>();
    // The two events set opposite states, so the offline button follows whichever was raised last.
    On(account.onBackend, account, "UIDisableWithoutBackend", "onBackend", Show(offline.Object(), false));
    On(account.onOffline, account, "UIDisableWithoutBackend", "onOffline", Show(offline.Object(), true));
    auto& device = panel.AddComponent<UIDeviceTypeEvents>();
    // No effect is given for these two: they are just written to the log.
    On(device.smartphone, device, "UIDeviceTypeEvents", "smartphone");
    On(device.tablet, device, "UIDeviceTypeEvents", "tablet");
    auto& events = *panel.GetComponent<Havlora::UIPanel>();

    // What is new for the child, counted each time the page shows, after the counts are recorded.
    auto& counts = panel.AddComponent<UIinitNotifs>();
    events.onPanelAppear.Add([counts = counts.WeakFromThis<UIinitNotifs>()] {
        if (const auto recorder = counts.lock(); recorder != nullptr && !recorder->IsDestroyed()) {
            recorder->CallInitNotif();
        }
    });
    Badge(panel, HomeScene::NewItemsBadgeName, UINotification::NotifType::PHOTOBOOTH, {860, 120, 110, 110});
    Badge(panel, HomeScene::NewPicturesBadgeName, UINotification::NotifType::GALLERY, {860, 260, 110, 110});

    // The parents' space needs an account; one waiting for consent is shown there too.
    auto& settings =
        ScreenKit::Button(panel, HomeScene::SettingsButtonName, "Home_settings", {60, 1720, 440, 140});
    auto& parents = settings.Object().AddComponent<UIButtonConfigWithConnection>();
    engine::SceneObject& dashboard = *panels.Get(HomeScene::ParentalDashboardName);
    // Connected and waiting for consent lead to the same dashboard; the other two events are
    // logged and move nowhere.
    On(parents.OnClickWithConnection, parents, "UIButtonConfigWithConnection", "OnClickWithConnection",
       Go(navigator, &UIManager::NextPanel, dashboard));
    On(parents.OnClickWaitingForParentalConsent, parents, "UIButtonConfigWithConnection",
       "OnClickWaitingForParentalConsent", Go(navigator, &UIManager::NextPanel, dashboard));
    On(parents.OnClickWithoutConnection, parents, "UIButtonConfigWithConnection", "OnClickWithoutConnection");
    On(parents.OnClickFirstGame, parents, "UIButtonConfigWithConnection", "OnClickFirstGame");
    auto& about = ScreenKit::Button(panel, HomeScene::AboutButtonName, "Home_about", {580, 1720, 440, 140});
    // Opened as a popup; BuildAbout closes it with the matching GoPanelClosePopup, back to the
    // home page.
    Bind(about, navigator, &UIManager::GoPanelOpenPopup, *panels.Get(HomeScene::AboutPanelName));
}

// The way back for game selection and profile creation, at the top left; the menu panels get
// theirs from Build, in the lower left corner.
engine::Button& BackButton(engine::SceneObject& panel) {
    return WithBackKey(ScreenKit::Button(panel, HomeScene::BackButtonName, "Home_back", {40, 40, 240, 120}));
}

// Runs twice, for two panels. Without a profile it stops after the back and play buttons, since
// the map, the shop, the gallery and the picture go with a child's profile.
void BuildGameSelection(engine::SceneObject& panel, UIManager& navigator, const Panels& panels,
                        bool profile) {
    engine::SceneObject& home = *panels.Get(HomeScene::HomepageName);
    ScreenKit::Image(panel, "Shade", ScreenKit::Paper,
                     {0, 0, ScreenKit::ScreenWidth, ScreenKit::ScreenHeight});
    Bind(BackButton(panel), navigator, &UIManager::BackPanel, home);
    if (profile) {
        // A child's first visit lights the play button up, from behind it.
        auto& focus =
            ScreenKit::Image(panel, HomeScene::FocusName, {1, 0.85f, 0.2f, 1}, {270, 740, 540, 220}).Object();
        focus.SetActive(false);
        auto& firstGame = panel.AddComponent<UIFocusFirstGame>();
        On(firstGame.OnFirstGame, firstGame, "UIFocusFirstGame", "OnFirstGame", Show(focus, true));
        On(firstGame.OnClassicGame, firstGame, "UIFocusFirstGame", "OnClassicGame", Show(focus, false));
    }
    // Made after the focus image, so it lies in front of it. The image reaches 20 past the button
    // on each side: 270 to 810 around 290 to 790 across, and 740 to 960 around 760 to 940 down.
    LaunchGame(ScreenKit::Button(panel, HomeScene::PlayButtonName, "Home_play", {290, 760, 500, 180}));
    if (!profile) {
        return;
    }
    auto& map = ScreenKit::Button(panel, HomeScene::MapButtonName, "Home_map", {90, 1100, 280, 200});
    Bind(map, navigator, &UIManager::NextPanel, *panels.Get(HomeScene::MapPanelName));
    auto& shop = ScreenKit::Button(panel, HomeScene::ShopButtonName, "Shop_title", {400, 1100, 280, 200});
    Bind(shop, navigator, &UIManager::NextPanel, *panels.Get(HomeScene::ShopPanelName));
    // The shop opens, with its badge, once it has something for the child.
    auto& shopBadge = Badge(shop.Object(), HomeScene::ShopBadgeName, UINotification::NotifType::PHOTOBOOTH,
                            {190, -20, 110, 110});
    // Place injects at once, while the canvas is still inactive, so the button and badge get their
    // state when the panel is first enabled.
    GameSelectionController::Place(panel, shop, shopBadge.Object());
    auto& gallery =
        ScreenKit::Button(panel, HomeScene::GalleryButtonName, "Home_gallery", {710, 1100, 280, 200});
    Bind(gallery, navigator, &UIManager::NextPanel, *panels.Get(HomeScene::GalleryPanelName));
    auto& galleryBadge = Badge(gallery.Object(), HomeScene::GalleryBadgeName,
                               UINotification::NotifType::GALLERY, {190, -20, 110, 110});
    // Pictures to show, or masks to take them with, open the gallery.
    auto& pictures = gallery.Object().AddComponent<UIGalleryAccess>();
    const auto interactable = [button = gallery.WeakFromThis<engine::Button>()](bool on) {
        return [button, on] {
            if (const auto b = button.lock(); b != nullptr && !b->IsDestroyed()) {
                b->interactable = on;
            }
        };
    };
    On(pictures.OnGalleryAccess, pictures, "UIGalleryAccess", "OnGalleryAccess", interactable(true));
    On(pictures.OnGalleryNoAccess, pictures, "UIGalleryAccess", "OnGalleryNoAccess", interactable(false));
    // The current child's picture, made afresh each time the panel shows.
    auto& picture = ScreenKit::Group(panel, "ProfilePicture", {390, 280, 300, 300})
                        .AddComponent<UIprofileGameSelection>();
    picture.pictureTemplate = UIProfilCircle::ProfileItemTemplate();
    picture.galleryButton = gallery.WeakFromThis<engine::Button>();
    // A second listener on the same button, beside the navigation bound above: a press that opens
    // the gallery also has its badge update.
    gallery.onClick.Add([badge = galleryBadge.WeakFromThis<UINotification>()] {
        if (const auto seen = badge.lock(); seen != nullptr && !seen->IsDestroyed()) {
            seen->UpdateGalleryNotifications();
        }
    });
}

// The older child-profile form: a first name, an age and a favourite colour, checked before the
// account component asks for the profile; once made, back to the home page's carousel.
void BuildProfileCreation(engine::SceneObject& panel, const Panels& panels,
                          BackendConnectionInitializer& account) {
    ScreenKit::Image(panel, "Shade", ScreenKit::Paper,
                     {0, 0, ScreenKit::ScreenWidth, ScreenKit::ScreenHeight});
    ScreenKit::Label(panel, "Title", "profile_creation_title", {90, 200, 900, 120}, ScreenKit::TitleSize,
                     engine::TextAnchor::MiddleCenter);
    auto& name =
        ScreenKit::Field(panel, HomeScene::NameFieldName, "profile_creation_name", {140, 420, 800, 120});
    auto& age =
        ScreenKit::Field(panel, HomeScene::AgeFieldName, "profile_creation_age", {140, 600, 800, 120});
    ScreenKit::Label(panel, "ColorLabel", "profile_creation_color", {140, 780, 800, 80});
    auto& colours = ScreenKit::Group(panel, "Colors", {140, 880, 800, 160});
    auto& picker = colours.AddComponent<UISelectColor>();
    // The picker gets the account component itself, because the form's OnCheckOk below passes on
    // just the name and the age.
    picker.BackendInit = account.WeakFromThis<BackendConnectionInitializer>();
    const std::pair<const char*, engine::Color> looks[] = {{"yellow", {1, 0.85f, 0.2f, 1}},
                                                           {"red", {0.9f, 0.25f, 0.25f, 1}},
                                                           {"blue", {0.25f, 0.5f, 0.95f, 1}},
                                                           {"green", {0.3f, 0.75f, 0.4f, 1}}};
    float left = 0;
    for (const auto& [colour, look] : looks) {
        auto& swatch = ScreenKit::Image(colours, colour, look, {left, 0, 160, 160});
        auto& button = swatch.Object().AddComponent<engine::Button>();
        button.targetGraphic = swatch.WeakFromThis<engine::Image>();
        // Centred across the swatch (60 + 40 + 60 = 160), along its lower edge from 130 to 160.
        ScreenKit::Image(button.Object(), UISelectColor::ArrowName, ScreenKit::Ink, {60, 130, 40, 30});
        picker.colorButton.push_back(button.WeakFromThis<engine::Button>());
        button.onClick.Add(
            [picker = picker.WeakFromThis<UISelectColor>(), pressed = button.WeakFromThis<engine::Button>()] {
                const auto chooser = picker.lock();
                const auto chosen = pressed.lock();
                if (chooser != nullptr && !chooser->IsDestroyed() && chosen != nullptr) {
                    chooser->selectColor(*chosen);
                }
            });
        // A swatch of 160 and a gap of 50: the four start at 0, 210, 420 and 630, and the last
        // ends at 790, inside the group's 800.
        left += 210;
    }
    auto& error = ScreenKit::Group(panel, "Error", {140, 1080, 800, 80}).AddComponent<engine::Text>();
    error.fontSize = ScreenKit::BodySize;
    error.color = ScreenKit::Ink;
    auto& create = ScreenKit::Button(panel, HomeScene::CreateProfileButtonName, "profile_creation_confirm",
                                     {290, 1240, 500, 160});

    // The form's path: the create button runs Check; OnCheckOk then hands the values to the
    // account component and asks for the profile; once that reports the profile made, UIFlowConfig
    // moves on to the home page. Until OnCheckOk is raised, nothing is asked of the account
    // component.
    auto& form = panel.AddComponent<ProfileInformationValidation>();
    form.FirstName = name.WeakFromThis<engine::InputField>();
    form.Age = age.WeakFromThis<engine::InputField>();
    form.nextStepButton = create.WeakFromThis<engine::Button>();
    form.selectColorFav = picker.WeakFromThis<UISelectColor>();
    form.errorField = error.WeakFromThis<engine::Text>();
    create.onClick.Add([form = form.WeakFromThis<ProfileInformationValidation>()] {
        if (const auto checked = form.lock(); checked != nullptr && !checked->IsDestroyed()) {
            checked->Check();
        }
    });
    form.OnCheckOk.Add([account = account.WeakFromThis<BackendConnectionInitializer>(),
                        name = name.WeakFromThis<engine::InputField>(),
                        age = age.WeakFromThis<engine::InputField>()] {
        const auto asking = account.lock();
        const auto first = name.lock();
        const auto years = age.lock();
        // All three must still be there; otherwise no profile is asked for, rather than one with a
        // value missing.
        if (asking == nullptr || asking->IsDestroyed() || first == nullptr || years == nullptr) {
            return;
        }
        asking->SetFirstName(*first);
        asking->SetYearOfBirth(*years);
        asking->CreateProfil();
    });

    // Its ways on are configurable, as the older forms move on.
    auto& flow = panel.AddComponent<Havlora::UIFlowConfig>();
    // Cancelling and finishing both end at the home page, but as two separate targets, so either
    // can be changed alone.
    flow._nextpanelIfCancel = panels.Get(HomeScene::HomepageName)->Handle();
    flow._nextpanelIfValidation = panels.Get(HomeScene::HomepageName)->Handle();
    const auto config = flow.WeakFromThis<Havlora::UIFlowConfig>();
    BackButton(panel).onClick.Add([config] {
        if (const auto live = config.lock(); live != nullptr && !live->IsDestroyed()) {
            live->Cancel(true);
        }
    });
    // The account component sits on an object of its own outside the canvas, so its event may fire
    // when this form is gone; hence the weak handle.
    account.Events().OnProfileCreat.Add([config] {
        if (const auto live = config.lock(); live != nullptr && !live->IsDestroyed()) {
            live->Validation();
        }
    });
}

void BuildAbout(engine::SceneObject& panel, UIManager& navigator, const Panels& panels) {
    ScreenKit::Image(panel, "Overlay", {0, 0, 0, 0.5f},
                     {0, 0, ScreenKit::ScreenWidth, ScreenKit::ScreenHeight});
    auto& window = ScreenKit::Image(panel, "Window", ScreenKit::Paper, {90, 460, 900, 1000}).Object();
    auto& about = window.AddComponent<UIAbout>();
    auto& version = ScreenKit::Group(window, "Version", {60, 80, 780, 100}).AddComponent<engine::Text>();
    version.fontSize = ScreenKit::BodySize;
    version.color = ScreenKit::Ink;
    version.alignment = engine::TextAnchor::MiddleCenter;
    about.versionText = version.WeakFromThis<engine::Text>();
    // The window is captured by reference, which holds because link is used just inside this
    // function; the click listener outlives it and so copies the handle and the method pointer.
    // The buttons step by 160, a height of 130 and a gap of 30, and are centred: 150 + 600 + 150 =
    // 900.
    const auto link = [&window, handle = about.WeakFromThis<UIAbout>()](const char* name, const char* key,
                                                                        float top, void (UIAbout::*open)()) {
        ScreenKit::Button(window, name, key, {150, top, 600, 130}).onClick.Add([handle, open] {
            if (const auto shown = handle.lock(); shown != nullptr && !shown->IsDestroyed()) {
                ((*shown).*open)();
            }
        });
    };
    link("policyButton", "Home_policy", 260, &UIAbout::goPolicy);
    link("termsButton", "Home_terms", 420, &UIAbout::goTerms);
    link("helpButton", "Home_help", 580, &UIAbout::goHelp);
    auto& close =
        WithBackKey(ScreenKit::Button(window, HomeScene::CloseButtonName, "Home_back", {300, 800, 300, 130}));
    Bind(close, navigator, &UIManager::GoPanelClosePopup, *panels.Get(HomeScene::HomepageName));
}

} // namespace

// The order matters: panels exist before they are filled, are filled before LeaveBy searches them
// for buttons, and are wired before the canvas is injected and woken. The camera options are
// handed on to the photo booth's try-on when that component is there.
void HomeScene::Build(engine::Scene& scene, const GameScene::Options& camera) {
    engine::Engine& engine = scene.GetEngine();
    const engine::Container& services = engine.Services();
    GameScene::PlaceBank(engine);
    GameScene::PlaceAnalytics(engine);

    // Built inactive: the navigator takes its panels when it wakes.
    auto& canvas = scene.CreateObject(CanvasName);
    canvas.SetActive(false);
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::RectTransform>(
        engine::Vector2{static_cast<float>(ProjectContext::DefaultScreenWidth),
                        static_cast<float>(ProjectContext::DefaultScreenHeight)});
    auto& navigator = canvas.AddComponent<UIManager>();

    auto& background = canvas.CreateChild(BackgroundName);
    ScreenKit::Stretch(background);
    auto& backgrounds = background.AddComponent<UIHomeBackgrounds>();
    backgrounds.backgrounds.assign(SeasonalBackgrounds.begin(), SeasonalBackgrounds.end());
    backgrounds.templates = BackgroundTemplate;

    auto& account = scene.CreateObject(BackendConnectionInitializer::ObjectName)
                        .AddComponent<BackendConnectionInitializer>();
    // Injected by hand: its object stands beside the canvas, so the InjectGameObject call on the
    // canvas below does not reach it.
    account.Inject(services);

    Panels panels;
    // The navigator's list takes the panels in the order of PanelNames. It must be complete before
    // the canvas wakes, since the navigator takes its panels then.
    for (const char* name : PanelNames) {
        engine::SceneObject& panel = Panel(canvas, name);
        panels.list.push_back(&panel);
        navigator._screens.push_back(panel.Handle());
    }
    BuildHomepage(*panels.Get(HomepageName), navigator, panels);
    BuildGameSelection(*panels.Get(GameSelectionName), navigator, panels, true);
    BuildGameSelection(*panels.Get(GameSelectionNoProfileName), navigator, panels, false);
    BuildProfileCreation(*panels.Get(ProfileCreationName), panels, account);
    BuildAbout(*panels.Get(AboutPanelName), navigator, panels);
    // Can come after the pages above, which use these panels just as targets and so can be wired
    // while they are still empty.
    for (const MenuPanel& menu : kMenuPanels) {
        if (menu.fill != nullptr) {
            menu.fill(*panels.Get(menu.name), services);
        }
    }
    // The menu panels lead back to where they were opened from: the shop by its close button, a
    // world chosen on the map by its play button, the others by a back button of their own.
    engine::SceneObject& gameSelection = *panels.Get(GameSelectionName);
    // The shop's own Close button is the way back, and the back key presses it; that is why the
    // shop isn't in the list of ways below.
    LeaveBy(*panels.Get(ShopPanelName), "Close", navigator, gameSelection, true);
    // The photo booth opens from the shop.
    Bind(ScreenKit::Button(*panels.Get(ShopPanelName), PhotoBoothButtonName, "", {340, 40, 160, 120}),
         navigator, &UIManager::NextPanel, *panels.Get(PicturePanelName));
    // ... with the mask tried in the shop.
    if (auto* tryOn = panels.Get(PicturePanelName)->GetComponent<Havlora::UIPhotoBoothTryOn>()) {
        // Both lookups may find nothing: without a shop view the try-on keeps its handle as it
        // was, and without a try-on the camera options go unused.
        if (auto* shop = panels.Get(ShopPanelName)->GetComponentInChildren<Havlora::UIShopPhotoBooth>(true)) {
            tryOn->shop = shop->WeakFromThis<Havlora::UIShopPhotoBooth>();
        }
        tryOn->camera = camera;
    }
    // No back key here: the map also gets a back button below, and that is the one the key
    // presses.
    LeaveBy(*panels.Get(MapPanelName), MapPanel::PlayButtonName, navigator, gameSelection, false);
    const Area corner{40, 1760, 240, 120};
    // Each pair is a panel and where its back button leads. The preview returns to the gallery,
    // while the others leave to game selection or the home page.
    const std::pair<const char*, const char*> ways[] = {{MapPanelName, GameSelectionName},
                                                        {PicturePanelName, GameSelectionName},
                                                        {GalleryPanelName, GameSelectionName},
                                                        {PreviewPanelName, GalleryPanelName},
                                                        {ParentalDashboardName, HomepageName}};
    for (const auto& [from, to] : ways) {
        Bind(WithBackKey(ScreenKit::Button(*panels.Get(from), BackButtonName, "Home_back", corner)),
             navigator, &UIManager::BackPanel, *panels.Get(to));
    }

    // Swipes go out through an event shared by all recognizers, so this object needs no link to
    // the carousel.
    scene.CreateObject(GestureName).AddComponent<GestureRecognizer>();

    // Done before waking, so that components have their services when they are first enabled.
    services.InjectGameObject(canvas);
#ifdef TOVIX_TESTER_BUILD
    // The testers' menu, opened from a corner of the home page. Made after the canvas is injected
    // with the scene's services, which would take its own bindings away again.
    engine::Container testers = services;
    SecretMenuInstaller().InstallBindings(testers);
    SecretMenuPanel::Build(*panels.Get(HomepageName), testers);
#endif
    canvas.SetActive(true);
}

} // namespace TovixApp
