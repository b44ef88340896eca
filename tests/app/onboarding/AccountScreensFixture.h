/*
 * Runs the account screens of the onboarding on a complete project with a simulated phone behind
 * it, and gives tests the means to open a screen, fill it in, press its buttons and read what
 * happened. The constructor prepares services, scene container and presenter; Open then creates
 * the state machine, which the flow helpers need. An event makes the machine request a screen, the
 * presenter plays the change over several frames, and once it has ended the new screen's analytics
 * codes are collected. Backend answers travel the other way, posted to the engine's inbox and
 * delivered on the next frame.
 */
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/composition/ProjectContext.h"
#include "app/onboarding/CheckYourInboxController.h"
#include "app/onboarding/EmailAccountCreationController.h"
#include "app/onboarding/EmailLoginController.h"
#include "app/onboarding/ErrorFeedback.h"
#include "app/onboarding/ErrorTranslationMap.h"
#include "app/onboarding/LaunchActionByClickedColor.h"
#include "app/onboarding/OnboardingControllerState.h"
#include "app/onboarding/OnboardingNavigationConditions.h"
#include "app/onboarding/OnboardingStateGraph.h"
#include "app/onboarding/SMSAccountCreationController.h"
#include "app/onboarding/SMSLoginController.h"
#include "app/onboarding/ScreenKit.h"
#include "bridge/backend/HavloraBackendConnector.h"
#include "bridge/backend/HavloraBackendConnectorReceiver.h"
#include "bridge/pictures/GenericGalleryWrapper.h"
#include "core/analytics/AnalyticsEvent.h"
#include "core/analytics/IAnalyticsEventEmitter.h"
#include "core/analytics/IAnalyticsService.h"
#include "core/analytics/OnboardingAnalyticsMaps.h"
#include "core/composition/IChinaToggle.h"
#include "core/localization/LanguageManager.h"
#include "core/localization/LocalizationAudioTable.h"
#include "core/localization/LocalizationFixture.h"
#include "core/localization/LocalizationTextTable.h"
#include "core/localization/LocalizedTextItem.h"
#include "core/navigation/IScreenToPrefabMap.h"
#include "core/navigation/NavigationPrefabFactory.h"
#include "core/navigation/NavigationPresenter.h"
#include "engine/Engine.h"
#include "engine/container/Container.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "game/progress/GameProgressConverter.h"
#include "game/stores/GameDataUtils.h"
#include "game/stores/IGameProgressStore.h"
#include "game/stores/LocalBrushingTransfer.h"
#include "game/stores/LocalGameProgressStore.h"
#include "game/stores/LocalProfileSaveUtils.h"
#include "game/stores/LocalProgressRetriever.h"
#include "game/stores/ProfilePersistentDataManager.h"
#include "game/stores/ProgressDataMigration.h"
#include "platform/phone/SimulatedApiProvider.h"
#include "platform/phone/SimulatedBackendWrapper.h"
#include "platform/phone/SimulatedPhone.h"
#include "support/ConsoleLog.h"
#include "support/TempFolder.h"

namespace accounts_test {

using Havlora::ConnectionErrorID;
using TovixApp::OnboardingEvents;
using TovixApp::OnboardingScreens;
using Codes = std::vector<int>;

// This module's screen templates; the others have none.
class AccountTemplates : public TovixCore::IScreenToPrefabMap<OnboardingScreens> {
public:
    // Each call makes the template anew by asking the controller that belongs to the screen.
    engine::Prefab GetPrefabFromScreen(OnboardingScreens screen) const override {
        switch (screen) {
        case OnboardingScreens::AccountCreation:
            return TovixApp::EmailAccountCreationController::Template();
        case OnboardingScreens::Login:
            return TovixApp::EmailLoginController::Template();
        case OnboardingScreens::CheckInbox:
            return TovixApp::CheckYourInboxController::Template();
        case OnboardingScreens::SMSAccountCreation:
            return TovixApp::SMSAccountCreationController::Template();
        case OnboardingScreens::SMSLogin:
            return TovixApp::SMSLoginController::Template();
        // An empty prefab marks a screen without a template. The flow can still pass through it,
        // as Open does on its way.
        default:
            return {};
        }
    }
};

// Every event sent, as "Category|Action|Label".
class LabelledAnalytics : public Havlora::Analytics::IAnalyticsService {
public:
    // The id set by the next method is dropped, so this stays 0 for the whole test.
    std::int32_t ProfileID() const override { return 0; }
    void SetProfileID(std::int32_t) override {}
    void LogScreen(const std::string&) override {}
    // The closing bar stays when there is no label: category A and action B give A|B|, the same
    // text as an empty label.
    void LogEvent(const std::string& c, const std::string& a) override {
        events.push_back(c + "|" + a + "|");
    }
    void LogEvent(const std::string& c, const std::string& a, const std::string& l) override {
        events.push_back(c + "|" + a + "|" + l);
    }
    // The number is dropped here and in the next overload, so an event reads the same with or
    // without a value.
    void LogEvent(const std::string& c, const std::string& a, std::int64_t) override { LogEvent(c, a); }
    void LogEvent(const std::string& c, const std::string& a, const std::string& l, std::int64_t) override {
        LogEvent(c, a, l);
    }
    // A missing label becomes an empty one, so it ends in a bar like the label-less form.
    void LogEvent(const Havlora::Analytics::AnalyticsEvent& event) override {
        LogEvent(event.Category, event.Action, event.Label.value_or(""));
    }

    // Grows in the order of sending and is not emptied by the fixture.
    std::vector<std::string> events;
};

class FakeChinaToggle : public TovixCore::IChinaToggle {
public:
    bool IsChinaBuild() const override { return china; }
    // A test sets this on the shared object. The navigation conditions hold the same object, so
    // set it before Open walks the flow.
    bool china = false;
};

// The whole project composition over the simulated phone, and an onboarding scene with the real
// presenter showing these screens as the flow asks for them. Analytics codes of every screen
// shown are heard in order.
class AccountScreensFixture : public ::testing::Test {
protected:
    // Seconds per step; Frames(30) therefore plays 3 seconds.
    static constexpr float frame = 0.1f;

    AccountScreensFixture() {
        // The data paths and the gallery folder point into the temporary folder before Install
        // runs, so whatever reads them while the project is composed finds the test's own folder.
        engine.Settings().SetString(Havlora::GenericGalleryWrapper::persistentDataPathKey,
                                    data.Path().string());
        engine.Settings().SetString(Havlora::GameDataUtils::dataPathKey, data.Path().string());
        phone.UseGalleryFolder(data.Path() / "Gallery");
        context.Install(engine, engine.Services());
        // Can only be resolved after Install has filled the services.
        connector = engine.Services().Resolve<HavloraBackendConnector>();
        // Fail posts its message under this component's message name, and the injected connector
        // ties the component to the rest of the project.
        engine.CreateObject("BackendReceiver")
            .AddComponent<Havlora::HavloraBackendConnectorReceiver>()
            .InjectBindings(connector);

        // The scene starts from the project's services; the lines below add what the onboarding
        // scene needs and the fakes that tests keep hold of.
        scene = engine.Services();
        scene.Bind<TovixCore::IChinaToggle>(china);
        scene.Bind(state);
        scene.Bind(errors);
        // Bound under the interface, so code that asks for the analytics service gets the
        // recorder, and its events can be read as text.
        scene.Bind<Havlora::Analytics::IAnalyticsService>(analytics);
        scene.Bind(TovixApp::OnboardingAnalyticsEventMap::Load(engine.Assets(),
                                                               "config/analytics/OnboardingEventMap.json"));
        // The factory makes the object and then lets the container supply the arguments of
        // InjectBindings, so its dependencies come from the bindings and are not listed here. The
        // two bindings that follow work the same way.
        scene.BindSingle<Havlora::LocalProgressRetriever>([](const engine::Container& c) {
            auto retriever = std::make_shared<Havlora::LocalProgressRetriever>();
            c.Invoke(*retriever, &Havlora::LocalProgressRetriever::InjectBindings);
            return retriever;
        });
        scene.BindSingle<Havlora::ProgressDataMigration>([](const engine::Container& c) {
            auto migration = std::make_shared<Havlora::ProgressDataMigration>();
            c.Invoke(*migration, &Havlora::ProgressDataMigration::InjectBindings);
            return migration;
        });
        scene.BindSingle<Havlora::LocalBrushingTransfer>([](const engine::Container& c) {
            auto transfer = std::make_shared<Havlora::LocalBrushingTransfer>();
            c.Invoke(*transfer, &Havlora::LocalBrushingTransfer::InjectBindings);
            return transfer;
        });
        // Gives six error codes texts built from the code's own name, so a popup's title key tells
        // which error it shows. Codes outside this list get no entry here.
        for (const auto code :
             {ConnectionErrorID::AccountIsNotValid, ConnectionErrorID::WrongOrMissingPassword,
              ConnectionErrorID::NoAccountRegistered, ConnectionErrorID::EmailAlreadyExists,
              ConnectionErrorID::SMSAccountAlreadyExists, ConnectionErrorID::UnknownError}) {
            const std::string name(Havlora::ToString(code));
            errors->Add(code, {name + "_title", name + "_content", name + "_first", name + "_second"});
        }

        auto texts = std::make_shared<Havlora::LocalizationTextTable>();
        // Uses the app's own text table. A failed load is recorded and the constructor goes on,
        // because an ASSERT cannot be used in a constructor.
        EXPECT_TRUE(texts->LoadFromResources(engine.Assets(), Havlora::LocalizationTextTable::appTablePath));
        Havlora::LocalizationConfig config;
        config.DefaultLanguage = Havlora::ELanguage::ENG;
        language = &engine.CreateObject("Localization")
                        .AddComponent<Havlora::LanguageManager>(Havlora::LanguageManager::Setup{
                            config, texts, std::make_shared<Havlora::LocalizationAudioTable>(),
                            test_support::NamedFonts()});

        auto& canvas = engine.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        canvas.AddComponent<engine::RectTransform>(engine::Vector2{
            TovixApp::ProjectContext::DefaultScreenWidth, TovixApp::ProjectContext::DefaultScreenHeight});
        auto& root = canvas.CreateChild("NavigationRoot");
        // The root fills the canvas; its handle goes to the prefab factory below as the place for
        // the screens.
        TovixApp::ScreenKit::Stretch(root);
        presenter = &engine.CreateObject("Presenter")
                         .AddComponent<TovixCore::NavigationPresenter<OnboardingScreens>>();
        // Done after the bindings above, since the factory takes the scene container to make the
        // screens with.
        presenter->InjectBindings(std::make_shared<AccountTemplates>(),
                                  std::make_shared<TovixCore::NavigationPrefabFactory>(scene, root.Handle()));
        // Connected before any transition starts, so the first screen is heard as well.
        shown_ = presenter->TransitionToNextScreenFinished().Connect([this](bool) { HearScreen(); });
        // Lets the localization, canvas and presenter objects have their first frames before a
        // test opens a screen.
        Frames(2);
    }

    // Starts the flow and takes it, through the onboarding's own table, to that screen.
    engine::SceneObject& Open(OnboardingScreens screen) {
        using E = OnboardingEvents;
        // Each call makes a new machine with fresh conditions, so the state of an earlier flow is
        // not carried over.
        machine = std::make_shared<TovixApp::OnboardingStateMachine>(
            std::make_shared<TovixApp::OnboardingStateGraph>(
                std::make_shared<TovixApp::OnboardingNavigationConditions>(
                    connector, china, engine.Services().Resolve<Havlora::LocalProfileSaveUtils>())));
        // Bound before the first event is handled, because the events below already lead to
        // screens being made.
        scene.Bind(machine);
        // The transition is a routine that the presenter carries on from frame to frame, so a
        // request changes the shown screen only as frames are run.
        requested_ = machine->OnScreenRequested().Connect([this](const auto& transition) {
            presenter->StartRoutine(presenter->LaunchTransition(transition));
        });
        exit_ = machine->OnExit().Connect([this] { ++exits; });
        // The email and SMS variants share their route; the machine's conditions decide which one
        // comes up. A test must therefore arrange them, the China toggle included, before it calls
        // Open.
        const bool login = screen == OnboardingScreens::Login || screen == OnboardingScreens::SMSLogin;
        // The age check skips profile creation when an offline profile is stored.
        const std::vector<E> way =
            login ? std::vector<E>{E::InitializeEvent, E::GoToLogin}
                  : std::vector<E>{E::InitializeEvent, E::GoToAgeCheck, E::GoToProfileCreation, E::Next};
        for (const E event : way) {
            // Checked before each event: when a stored offline profile shortens the way, the
            // target is reached early, and a leftover Next must not be sent to it.
            if (machine->CurrentScreen() == screen) {
                break;
            }
            machine->HandleEvent(event);
        }
        // The screens on the way have no template here; their changes still take their frames.
        Frames(30);
        // A wrong toggle, or a screen that is on neither route, fails here. The function goes on
        // and returns whatever screen is shown.
        EXPECT_EQ(machine->CurrentScreen(), screen);
        return Screen();
    }
    // From the welcome screen on to account creation, as a new parent goes.
    void SignUpFromWelcome() {
        // The same steps as in Open but without the initial event, so the machine must exist
        // already and stand at the welcome screen. Either form of account creation ends the walk.
        for (const auto event : {OnboardingEvents::GoToAgeCheck, OnboardingEvents::GoToProfileCreation,
                                 OnboardingEvents::Next}) {
            if (machine->CurrentScreen() == OnboardingScreens::AccountCreation ||
                machine->CurrentScreen() == OnboardingScreens::SMSAccountCreation) {
                break;
            }
            machine->HandleEvent(event);
        }
        // Three seconds, for the several screen changes the events may have asked for.
        Frames(30);
    }

    // Both the machine's screen changes and the posted messages need frames, so a test calls this,
    // or Settle, between an action and its check.
    void Frames(int count) { engine.Run(count, frame); }
    // Long enough for any screen change to end.
    void Settle() { Frames(12); }

    // Throws where there is no screen, so the test ends with a clear message and not with a null
    // access.
    engine::SceneObject& Screen() const {
        engine::SceneObject* screen = presenter->CurrentScreenObject();
        if (screen == nullptr) {
            throw std::logic_error("no screen is shown");
        }
        return *screen;
    }
    // What the machine has decided, which can be ahead of what the presenter shows until the
    // change has ended.
    OnboardingScreens Current() const { return machine->CurrentScreen(); }
    // Looks on the screen's root object only, not on its children, and throws if the shown screen
    // has another controller.
    template <class T>
    T& Controller() const {
        T* found = Screen().GetComponent<T>();
        if (found == nullptr) {
            throw std::logic_error("the shown screen has no such controller");
        }
        return *found;
    }

    // A named object anywhere on the shown screen.
    engine::SceneObject& Find(const std::string& name) const {
        // Hidden objects are found too, which lets Shown ask about them. With equal names the
        // first one in depth-first order is returned, and an unknown name throws.
        engine::SceneObject* found = FindIn(Screen(), name);
        if (found == nullptr) {
            throw std::logic_error("no object " + name + " on the screen");
        }
        return *found;
    }
    // Sets the whole text at once, replacing what the field held.
    void Type(const std::string& field, const std::string& text) const {
        Find(field).GetComponent<engine::InputField>()->SetText(text);
    }
    std::string Typed(const std::string& field) const {
        return Find(field).GetComponent<engine::InputField>()->Text();
    }
    // Sets the toggle to a given state and does not flip it, so repeating the call keeps the same
    // state.
    void Tick(const std::string& toggle, bool on = true) const {
        Find(toggle).GetComponent<engine::Toggle>()->SetIsOn(on);
    }
    // Clicks the button component directly, with no pointer and no frame, so what covers the
    // button does not matter. Frames must be run before checking anything that takes time. Tap is
    // the way through the pointer.
    bool Press(const std::string& button) const {
        return Find(button).GetComponent<engine::Button>()->Click();
    }
    bool Shaking(const std::string& name) const {
        return Find(name).GetComponent<TovixApp::ErrorFeedback>()->IsShaking();
    }
    // The names among these whose element shakes.
    std::vector<std::string> ShakingOf(const std::vector<std::string>& names) const {
        // The result follows the order of names, not that of the screen, so it can be compared
        // with a plain list. A name missing on the screen throws.
        std::vector<std::string> shaking;
        for (const auto& name : names) {
            if (Shaking(name)) {
                shaking.push_back(name);
            }
        }
        return shaking;
    }
    // Looks at the object's own switch only: an active object under a hidden parent still counts
    // as shown.
    bool Shown(const std::string& name) const { return Find(name).ActiveSelf(); }
    float Alpha(const std::string& name) const {
        return Find(name).GetComponent<engine::CanvasGroup>()->alpha;
    }
    // Reads the button's flag without clicking, so it has no effect on the flow.
    bool Interactable(const std::string& name) const {
        return Find(name).GetComponent<engine::Button>()->interactable;
    }

    // The error popup: open, its title key, whether it has a second button.
    bool PopupOpen() const { return Find("errorPopup").FindChild("Window")->ActiveSelf(); }
    // Gives the text's key and not the translated words, so the result does not depend on the
    // language. For the errors added in the constructor it is the code's name followed by _title.
    std::string PopupTitle() const {
        return Find("errorPopup")
            .FindChild("Window")
            ->FindChild("Title")
            ->GetComponent<Havlora::LocalizedTextItem>()
            ->ID();
    }
    bool PopupHasSecondButton() const {
        return Find("errorPopup").FindChild("Window")->FindChild("SecondOption")->ActiveSelf();
    }
    // The option is the name of a child of the popup's window, SecondOption for instance. The
    // search starts at the popup, so buttons elsewhere on the screen cannot be hit by mistake.
    bool PressPopup(const char* option) const {
        return Find("errorPopup")
            .FindChild("Window")
            ->FindChild(option)
            ->GetComponent<engine::Button>()
            ->Click();
    }

    // A point of a text holding a link whose square shows the link's letters (onLink) or none of
    // them, in the frame as the engine paints it.
    engine::Vector2 PointOn(const std::string& text, bool onLink) {
        // A frame has to be requested and then run before Frame() holds the screen as it looks
        // now.
        const auto screen = engine.Services().Resolve<engine::Screen>();
        screen->RequestFrame();
        Frames(1);
        const engine::Rect area = engine::EventSystem::ScreenRect(Find(text));
        const engine::Texture2D& painted = screen->Frame();
        // Scans in steps of 2 pixels and stays more than 10 from the far edges: in an area from 0
        // to 100 the last position tried is 88.
        for (float y = area.y; y + 10 < area.y + area.height; y += 2) {
            for (float x = area.x; x + 10 < area.x + area.width; x += 2) {
                // Uses the same colour check that the link itself is built on, so a point found
                // here is judged by the app's own rule. Comparing with onLink serves both
                // searches, for a square with the colour and for one without it.
                if (TovixApp::LaunchActionByClickedColor::SquareHasColor(
                        painted, {x, y}, TovixApp::ScreenKit::Accent) == onLink) {
                    return {x, y};
                }
            }
        }
        // Records the failure and returns the zero point, because a function with a result cannot
        // use a fatal assertion; the test goes on from there.
        ADD_FAILURE() << "no such point on " << text;
        return {};
    }
    // A finger down and up there, the frame the link's check reads, and time for a screen change.
    void Tap(engine::Vector2 at) {
        // Down and up both arrive before the next frame. Two frames and Settle's twelve follow,
        // 1.4 seconds in all.
        engine.GetInput().PressPointer(at);
        engine.GetInput().ReleasePointer(at);
        Frames(2);
        Settle();
    }

    // A failure answer from the phone, as the backend sends it.
    void Fail(ConnectionErrorID code) {
        // Takes the path of a real answer: the module's name, the receiver's message and a JSON
        // body in which the error code is a plain number. Posting alone does nothing yet; the
        // frame below delivers it.
        engine.Inbox().Post({Backend().ModuleName(),
                             Havlora::HavloraBackendConnectorReceiver::OnConnectionFailedMessage,
                             R"({"Message":"refused","Details":"","ErrorCode":)" +
                                 std::to_string(static_cast<std::int64_t>(code)) + "}"});
        Frames(1);
    }
    // Calls of the phone's backend wrapper to that method.
    std::size_t Requests(const std::string& method) {
        // Counts from the start of the phone, calls made while the flow was opening included, so
        // compare with an earlier count where that matters.
        return phone.Bridge().CallsTo(platform::SimulatedBackendWrapper::className, method).size();
    }
    std::vector<std::string> LastRequest(const std::string& method) {
        // An empty list can mean no call or a call without arguments; Requests tells the two
        // apart.
        const auto calls = phone.Bridge().CallsTo(platform::SimulatedBackendWrapper::className, method);
        return calls.empty() ? std::vector<std::string>{} : calls.back().arguments;
    }
    platform::SimulatedBackendWrapper& Backend() {
        // Fetches the wrapper through the phone's bridge by a static call on the provider class.
        // The cast to a reference throws if the object is of another type, so a wrong wrapper
        // cannot go unnoticed.
        return dynamic_cast<platform::SimulatedBackendWrapper&>(
            *phone.Bridge()
                 .FindClass(platform::SimulatedApiProvider::className)
                 .CallStatic<platform::JavaValue>("getBackendWrapper")
                 .As<platform::JavaValue::Object>());
    }
    // Hands over the codes heard so far and leaves the list empty, so each check sees only what
    // came since the last one.
    Codes TakeCodes() { return std::exchange(codes, {}); }

    // Members are destroyed in reverse order. The folder comes first, so it outlives everything
    // that may still use its files, and the engine outlives the log and the phone that are built
    // on it.
    test_support::TempFolder data;
    engine::Engine engine;
    test_support::ConsoleLog log{engine};
    platform::SimulatedPhone phone{engine};
    TovixApp::ProjectContext context;
    std::shared_ptr<HavloraBackendConnector> connector;
    engine::Container scene;
    // The shared objects from here to errors are made before the constructor body runs, which
    // binds them; tests change or read them through these same pointers.
    std::shared_ptr<FakeChinaToggle> china = std::make_shared<FakeChinaToggle>();
    std::shared_ptr<LabelledAnalytics> analytics = std::make_shared<LabelledAnalytics>();
    std::shared_ptr<TovixApp::OnboardingControllerState> state =
        std::make_shared<TovixApp::OnboardingControllerState>();
    std::shared_ptr<TovixApp::ErrorTranslationMap> errors = std::make_shared<TovixApp::ErrorTranslationMap>();
    // Points to a component owned by its scene object, as presenter does; both are set in the
    // constructor.
    Havlora::LanguageManager* language = nullptr;
    TovixCore::NavigationPresenter<OnboardingScreens>* presenter = nullptr;
    // Null until Open is called, so Current and SignUpFromWelcome cannot be used earlier.
    std::shared_ptr<TovixApp::OnboardingStateMachine> machine;
    Codes codes;
    // Counts how often the flow has ended, over all machines made by Open.
    int exits = 0;

private:
    // Tests the object itself before its children and goes down each branch fully before the next,
    // so the screen's root can be found by name too.
    static engine::SceneObject* FindIn(engine::SceneObject& object, const std::string& name) {
        if (object.Name() == name) {
            return &object;
        }
        for (const auto& child : object.Children()) {
            if (auto* found = FindIn(*child, name)) {
                return found;
            }
        }
        return nullptr;
    }
    // Each screen's codes, from the moment it is shown.
    void HearScreen() {
        using Emitter = TovixCore::IAnalyticsEventEmitter<TovixApp::OnboardingAnalyticsEvent>;
        // A screen without an emitter for these codes is simply not listened to.
        if (auto* emitter = presenter->CurrentScreenObject()->GetComponent<Emitter>()) {
            // Subscriptions are added and not replaced, so a screen that is on its way out can
            // still be heard after the next one has appeared. The codes are kept as plain
            // integers, which tests compare with a Codes list.
            heard_.push_back(emitter->EventOccured().Connect([this](TovixApp::OnboardingAnalyticsEvent code) {
                codes.push_back(static_cast<int>(code));
            }));
        }
    }

    // The subscriptions are declared last and so are destroyed first, while the presenter, the
    // code list and the exit counter that their callbacks use still exist.
    engine::Subscription shown_;
    engine::Subscription requested_;
    engine::Subscription exit_;
    std::vector<engine::Subscription> heard_;
};

} // namespace accounts_test
