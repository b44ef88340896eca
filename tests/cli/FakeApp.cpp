/*
 * Builds the screens of a tiny app out of engine objects and registers them as scenes. Show clears
 * the navigation root and makes the screen it is asked for, and buttons on the screens call Show
 * again to move on. Their handlers hold weak handles, so a click that comes after its target is
 * gone does nothing. The form goes another way: it asks the backend connector for an account, and
 * the connector's event then loads the main menu scene. Place, Stretched, Label and MakeButton do
 * the layout for all of them.
 */
#include "FakeApp.h"

#include <chrono>
#include <memory>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "app/onboarding/LaunchActionByClickedColor.h"
#include "bridge/backend/HavloraBackendConnector.h"
#include "core/localization/LocalizedTextItem.h"
#include "core/logging/Logger.h"
#include "core/popups/ChoicePopup.h"
#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "platform/analytics/WebAnalyticsClient.h"

namespace test_support {

namespace {

// The canvas size for which the fixed positions below are chosen: "sendButton", for instance,
// starts at 740 and is 300 wide, so it ends at 1040, inside the 1080.
constexpr float kWidth = 1080;
constexpr float kHeight = 1920;

// Keeps the subscriptions of a screen for as long as it lives.
class Wiring : public engine::Component {
public:
    std::vector<engine::Subscription> subscriptions;
};

// From the parent's top-left corner, y downwards.
engine::SceneObject& Place(engine::SceneObject& parent, const std::string& name, float x, float y,
                           float width, float height) {
    auto& object = parent.CreateChild(name);
    auto& rect = object.AddComponent<engine::RectTransform>(engine::Vector2{width, height});
    // Both anchors and the pivot sit on the top-left corner, so anchoredPosition is the distance
    // between the parent's corner and the object's own.
    rect.anchorMin = {0, 1};
    rect.anchorMax = {0, 1};
    rect.pivot = {0, 1};
    // The engine's y axis points up, so a y of 900 from the top becomes -900.
    rect.anchoredPosition = {x, -y};
    return object;
}

engine::SceneObject& Stretched(engine::SceneObject& parent, const std::string& name) {
    auto& object = parent.CreateChild(name);
    auto& rect = object.AddComponent<engine::RectTransform>();
    // Anchors on opposite corners tie the object to the parent's edges, so it follows the parent's
    // size.
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    return object;
}

engine::Text& Label(engine::SceneObject& parent, const std::string& name, const std::string& text) {
    auto& shown = Stretched(parent, name).AddComponent<engine::Text>(text);
    shown.fontSize = 48;
    shown.color = engine::Color{0, 0, 0, 1};
    return shown;
}

// Every button is 300 by 120; only its place varies. The label's object must keep the name "Text",
// because HelpPopup looks it up by that name.
engine::Button& MakeButton(engine::SceneObject& parent, const std::string& name, const std::string& label,
                           float x, float y, std::function<void()> clicked) {
    auto& object = Place(parent, name, x, y, 300, 120);
    object.AddComponent<engine::Image>(engine::Color{0.6f, 0.8f, 1, 1});
    auto& button = object.AddComponent<engine::Button>();
    Label(object, "Text", label);
    button.onClick.Add(std::move(clicked));
    return button;
}

engine::SceneObject& ScreenRoot(engine::SceneObject& navigation, const std::string& name) {
    auto& screen = Stretched(navigation, name);
    screen.AddComponent<engine::Image>(engine::Color::White());
    // Form fetches this component to store its subscription, so it has to be on the screen before
    // the form is filled.
    screen.AddComponent<Wiring>();
    auto& engine = navigation.GetEngine();
    // Analytics are optional: without the service the screen is made all the same and nothing is
    // logged.
    if (const auto web = engine.Services().TryResolve<platform::WebAnalyticsClient>()) {
        web->LogScreen({name, {}});
    }
    return screen;
}

// Declared ahead because the screens and Show call each other: Welcome's buttons need Show, and
// Show makes Welcome.
void Show(engine::SceneObject& navigation, const std::string& name);

void Welcome(engine::SceneObject& navigation) {
    auto& screen = ScreenRoot(navigation, "Welcome");
    // The handlers run long after this function has returned, so they keep a weak handle and not
    // the reference.
    const engine::ObjectHandle nav = navigation.Handle();
    MakeButton(screen, "getStartedButton", "Get started", 390, 900, [nav] {
        if (const auto root = nav.lock()) {
            Show(*root, "Form");
        }
    });
    auto& link = Place(screen, "linkText", 100, 1500, 880, 120);
    auto& text = link.AddComponent<engine::Text>("Have one? <color=#FF0000FF>Log in</color>");
    text.fontSize = 60;
    text.color = engine::Color{0, 0, 0, 1};
    auto& action = link.AddComponent<TovixApp::LaunchActionByClickedColor>();
    // Must match the colour in the tag above, where FF is 1 and 00 is 0. With another value the
    // words "Log in" would no longer be the link.
    action.ClickableColor = engine::Color{1, 0, 0, 1};
    const auto weak = action.WeakFromThis<TovixApp::LaunchActionByClickedColor>();
    // A clear button over the sentence takes the tap; the colour under it decides.
    auto& over = Place(screen, "loginButton", 100, 1500, 880, 120);
    // Same place and size as "linkText", with an alpha of 0 so that the sentence stays readable
    // beneath it.
    over.AddComponent<engine::Image>(engine::Color{0, 0, 0, 0});
    over.AddComponent<engine::Button>().onClick.Add([weak, nav] {
        if (const auto clicked = weak.lock()) {
            clicked->ClickAction([nav] {
                if (const auto root = nav.lock()) {
                    Show(*root, "Login");
                }
            });
        }
    });
}

// Makes the popup hidden. Only the overlay and the window are switched off; the root, which
// carries the ChoicePopup, stays active. The window is made after the overlay so that it lies on
// top of it.
TovixCore::ChoicePopup& HelpPopup(engine::SceneObject& screen) {
    auto& root = Stretched(screen, "HelpPopup");
    auto& overlay = Stretched(root, "Overlay");
    overlay.AddComponent<engine::Image>(engine::Color{0, 0, 0, 0.5f});
    auto& window = Place(root, "Window", 240, 700, 600, 500);
    window.AddComponent<engine::Image>(engine::Color::White());
    const auto localized = [](engine::SceneObject& parent, const std::string& name) {
        auto& object = Place(parent, name, 20, 20, 560, 100);
        object.AddComponent<engine::Text>(name);
        return object.AddComponent<Havlora::LocalizedTextItem>().WeakFromThis<Havlora::LocalizedTextItem>();
    };
    TovixCore::Popup::Setup setup;
    setup.modalOverlay = overlay.Handle();
    setup.popupWindow = window.Handle();
    setup.allowCloseOnModalClick = true;
    setup.localizedTitle = localized(window, "Title");
    setup.localizedDescription = localized(window, "Content");
    // The button's own handler is empty, since what an option does is passed in later, when the
    // popup is shown. At x 0 and 300, two buttons of 300 fill the window's 600.
    const auto option = [&](const std::string& name, float x) {
        auto& button = MakeButton(window, name, name, x, 340, [] {});
        auto label = button.Object()
                         .FindChild("Text")
                         ->AddComponent<Havlora::LocalizedTextItem>()
                         .WeakFromThis<Havlora::LocalizedTextItem>();
        return std::make_unique<TovixCore::ChoicePopup::PopupOption>(button.WeakFromThis<engine::Button>(),
                                                                     label);
    };
    // Made in two statements because C++ does not fix the order in which arguments are evaluated;
    // inside the call below, the second button could be created first.
    auto first = option("FirstOption", 0);
    auto second = option("SecondOption", 300);
    overlay.SetActive(false);
    window.SetActive(false);
    return root.AddComponent<TovixCore::ChoicePopup>(setup, std::move(first), std::move(second));
}

// Needs a HavloraBackendConnector among the engine's services, as it is used without a check for
// null. The logger may be missing.
void Form(engine::SceneObject& navigation) {
    auto& screen = ScreenRoot(navigation, "Form");
    auto& engine = navigation.GetEngine();
    if (const auto logger = engine.Services().TryResolve<Havlora::ILogger>()) {
        // The line break is deliberate: it gives whatever prints the log an entry that takes more
        // than one line.
        logger->Log(Havlora::LogLevel::Info, "fake", "the form\nis made", {});
        logger->Log(Havlora::LogLevel::Warning, "fake", "a warning\nin two lines", {});
    }

    auto& fieldObject = Place(screen, "NameField", 140, 200, 800, 120);
    fieldObject.AddComponent<engine::Image>(engine::Color{0.9f, 0.9f, 0.9f, 1});
    auto& field = fieldObject.AddComponent<engine::InputField>();
    // The field only refers to its two labels; they belong to the scene as children of
    // "NameField".
    field.textComponent = Label(fieldObject, "Text", "").WeakFromThis<engine::Text>();
    field.placeholder = Label(fieldObject, "Placeholder", "Your name").WeakFromThis<engine::Text>();

    auto& toggle = Place(screen, "TermsToggle", 140, 400, 100, 100);
    toggle.AddComponent<engine::Image>(engine::Color{0.8f, 0.8f, 0.8f, 1});
    toggle.AddComponent<engine::Toggle>();

    auto& digits = Place(screen, "Digits", 140, 560, 800, 100).AddComponent<engine::Text>("");
    const auto shown = digits.WeakFromThis<engine::Text>();
    for (int key = 1; key <= 3; ++key) {
        // The keys start at x 40, 380 and 720. Each is 300 wide, which leaves gaps of 40 and ends
        // the last one at 1020.
        MakeButton(screen, "Key" + std::to_string(key), std::to_string(key), 40.0f + 340.0f * (key - 1), 700,
                   [shown, key] {
                       if (const auto text = shown.lock()) {
                           // Adds to the text and does not replace it, so tapping 1, 3 and 1
                           // leaves "131".
                           text->text += std::to_string(key);
                       }
                   });
    }

    auto& popup = HelpPopup(screen);
    const auto help = popup.WeakFromThis<TovixCore::ChoicePopup>();
    MakeButton(screen, "helpButton", "Help", 40, 1700, [help] {
        if (const auto shownPopup = help.lock()) {
            // The first option closes the popup itself by calling Cancel, while the second has no
            // action of its own. The inner handler captures the popup weakly too, as a strong
            // pointer held in its own option could keep the popup alive.
            shownPopup->Show("help_title", "help_body",
                             TovixCore::ChoicePopup::PopupOptionDescriptor("help_ok",
                                                                           [help] {
                                                                               if (const auto p =
                                                                                       help.lock()) {
                                                                                   p->Cancel();
                                                                               }
                                                                           }),
                             TovixCore::ChoicePopup::PopupOptionDescriptor("help_more", nullptr));
        }
    });

    const auto connector = engine.Services().Resolve<HavloraBackendConnector>();
    auto* wiring = screen.GetComponent<Wiring>();
    engine::Engine* app = &engine;
    // Stored on the screen so that it ends with the screen. If it lived on, a form left earlier
    // would still answer the event, and a later visit to the form would load the menu twice. The
    // plain engine pointer relies on this too.
    wiring->subscriptions.push_back(
        connector->OnAccountCreated().Connect([app] { app->Scenes().LoadAsync("MainMenuScene"); }));
    const auto name = field.WeakFromThis<engine::InputField>();
    MakeButton(screen, "sendButton", "Send", 740, 1700, [connector, name] {
        const auto typed = name.lock();
        // Only sends the request; the subscription above does the moving on once the account is
        // made. If the field is gone, the name is sent empty. The fixed address lets tests find
        // the account through FakeApp::kEmail.
        connector->CreateAccount(typed != nullptr ? typed->Text() : "", FakeApp::kEmail, 7);
    });
}

void Login(engine::SceneObject& navigation) {
    Label(ScreenRoot(navigation, "Login"), "Title", "Log in");
}

// Any name other than "Welcome" and "Form" leads to the login screen, so a misspelt name shows up
// as that.
void Show(engine::SceneObject& navigation, const std::string& name) {
    auto& engine = navigation.GetEngine();
    // Takes down the old screen before the new one is made. On a fresh root there are no children
    // and this does nothing.
    for (const auto& child : navigation.Children()) {
        engine.Destroy(*child);
    }
    if (name == "Welcome") {
        Welcome(navigation);
    } else if (name == "Form") {
        Form(navigation);
    } else {
        Login(navigation);
    }
}

engine::SceneObject& MakeCanvas(engine::Scene& scene) {
    auto& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::RectTransform>(engine::Vector2{kWidth, kHeight});
    return canvas;
}

} // namespace

// The returned function keeps `more` and uses nothing up, so it can be run again on another
// engine, such as the one a session makes on a restart.
std::function<void(engine::Engine&)> FakeApp::Scenes(std::function<void(engine::Engine&)> more) {
    return [more = std::move(more)](engine::Engine& engine) {
        engine.Scenes().Register("StartupScene", [](engine::Scene& scene) {
            Show(Stretched(MakeCanvas(scene), "NavigationRoot"), "Welcome");
        });
        engine.Scenes().Register("MainMenuScene", [](engine::Scene& scene) {
            auto& canvas = MakeCanvas(scene);
            Label(canvas, "Title", "Home");
            // Read from the engine's wall clock, so a test decides the date by setting that clock.
            // It is read once, while the scene is built, and the label does not change afterwards.
            const std::chrono::year_month_day today = scene.GetEngine().GetWallClock().Today();
            // Month and day are padded with zeros: 30 June 2025 gives "2025-06-30".
            Label(canvas, "Date",
                  fmt::format("{:04}-{:02}-{:02}", static_cast<int>(today.year()),
                              static_cast<unsigned>(today.month()), static_cast<unsigned>(today.day())));
        });
        // `more` is empty by default, and calling an empty std::function would throw.
        if (more) {
            more(engine);
        }
    };
}

} // namespace test_support
