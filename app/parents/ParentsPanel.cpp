/*
 * Builds the parental zone's whole object tree in code and connects its buttons to the components
 * that do the work. Build creates the dashboard first, then the gates, the popup and the
 * parameters screen, because the later builders take references to objects made earlier. Handlers
 * capture weak handles and lock them at the moment of the press, so a destroyed target turns a
 * press into a no-op. Their subscriptions gather in one ParentsBindings component on the panel,
 * which also remembers the screens so that it can return to the gate when disabled. Moving between
 * screens is done by deactivating one object and activating another.
 */
#include "app/parents/ParentsPanel.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/home/ProfileEditValidate.h"
#include "app/parents/UIPArentParameters.h"
#include "app/parents/UIParentParamProfile.h"
#include "app/parents/UIParentalCalendar.h"
#include "app/parents/UIParentalCheckUp.h"
#include "app/parents/UIParentalDashboard.h"
#include "app/parents/UIProfileCircleParent.h"
#include "app/parents/UIProfileParent.h"
#include "app/parents/UITextWithDate.h"
#include "app/parents/accesParentsDashboard.h"
#include "app/parents/checkAge.h"
#include "app/startup/BackendConnectionInitializer.h"
#include "bridge/backend/HavloraBackendConnector.h"
#include "core/audio/AudioMixerConstants.h"
#include "core/localization/LocalizedTextItem.h"
#include "engine/Engine.h"
#include "engine/audio/AudioMixer.h"
#include "engine/container/Container.h"
#include "engine/core/Subscription.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/teeth/ToothChangeColor.h"
#include "game/teeth/ToothRepresentation.h"

namespace TovixApp {

namespace {

using engine::Vector2;

// An expired handle is ignored, so handlers may call this without checking whether the screen
// still exists.
void Show(const engine::ObjectHandle& handle, bool shown) {
    if (const auto object = handle.lock()) {
        object->SetActive(shown);
    }
}

// Keeps the zone's wiring for the panel's life.
class ParentsBindings : public engine::Component {
public:
    // Filled by the builders as well as by Start, and not cleared between visits: hiding the zone
    // leaves its buttons connected.
    std::vector<engine::Subscription> bindings;
    // Both handles are set while the tree is built and are read only when a profile is deleted.
    engine::ComponentHandle<UIPArentParameters> parameters;
    engine::ComponentHandle<UIProfileCircleParent> carousel;
    // The gate first, then every screen behind it.
    std::vector<engine::ObjectHandle> screens;

protected:
    // Leaving the zone closes it: the next visit starts at the gate.
    void OnDisable() override {
        // Entry 0 ends up active and the others inactive, so the order in which Build fills the
        // list decides where the next visit begins. An empty list changes nothing.
        for (std::size_t i = 0; i < screens.size(); ++i) {
            Show(screens[i], i == 0);
        }
    }

    // Without a connector nothing is subscribed, and a deletion then refreshes neither view. The
    // handler captures this; its subscription is kept in the same component.
    void Start() override {
        // A deleted child leaves the profile page and the carousel.
        if (auto* connector = HavloraBackendConnector::Instance()) {
            bindings.push_back(connector->OnProfileDeleted().Connect([this] {
                // The profile rows are rebuilt only while the parameters screen is active.
                // Skipping them otherwise is fine for the usual path, since the button that opens
                // the page calls initProfilsTempo itself.
                if (const auto screen = parameters.lock();
                    screen != nullptr && screen->IsActiveAndEnabled()) {
                    screen->initProfilsTempo();
                }
                // The carousel is rebuilt whether or not it is on show, because the dashboard is
                // normally hidden while a profile is being deleted from the parameters screen.
                if (const auto row = carousel.lock()) {
                    row->clearAndInitializeProfiles();
                }
            }));
        }
    }
};

// Gives a weak handle typed as T itself, so it can be stored in a component field or captured by a
// handler without keeping the component alive. The word template is required because the type of
// component depends on T.
template <class T>
std::weak_ptr<T> HandleOf(T& component) {
    return component.template WeakFromThis<T>();
}

// Adds the RectTransform at once, which is why the builders can dereference
// GetComponent<RectTransform>() on anything made here without a null check. The reference returned
// belongs to the parent's tree, so code that runs later must keep a handle instead.
engine::SceneObject& Place(engine::SceneObject& parent, std::string name, Vector2 size = {},
                           Vector2 at = {}) {
    auto& object = parent.CreateChild(std::move(name));
    object.AddComponent<engine::RectTransform>(size).anchoredPosition = at;
    return object;
}

engine::Text& Label(engine::SceneObject& parent, std::string name, std::string text = {},
                    std::string key = {}) {
    auto& object = Place(parent, std::move(name), {600, 80});
    auto& label = object.AddComponent<engine::Text>(std::move(text));
    // The caption lies over its button or field; were it a raycast target, it could catch the
    // touch in place of the graphic beneath.
    label.raycastTarget = false;
    // With no key the text stays as given or as a component sets it; a key hands the wording to
    // LocalizedTextItem.
    if (!key.empty()) {
        object.AddComponent<Havlora::LocalizedTextItem>(std::move(key));
    }
    return label;
}

// Drawn, so a finger meets it where it stands.
engine::Button& ButtonAt(engine::SceneObject& parent, std::string name, std::string caption = {},
                         Vector2 at = {}, Vector2 size = {300, 120}) {
    auto& object = Place(parent, std::move(name), size, at);
    auto& button = object.AddComponent<engine::Button>();
    button.targetGraphic = HandleOf(object.AddComponent<engine::Image>());
    // An empty caption creates no "Text" child at all. A caller that needs to write to the label
    // later has to add its own, as the answer buttons do.
    if (!caption.empty()) {
        Label(object, "Text", std::move(caption));
    }
    return button;
}

// The Image gives the field an area to touch, while the entry is drawn by the "Text" child that
// textComponent points to.
engine::InputField& Field(engine::SceneObject& parent, std::string name, Vector2 at = {}) {
    auto& object = Place(parent, std::move(name), {300, 100}, at);
    object.AddComponent<engine::Image>();
    auto& field = object.AddComponent<engine::InputField>();
    field.textComponent = HandleOf(Label(object, "Text"));
    return field;
}

// Hides one screen of the zone and shows another.
std::function<void()> Switch(engine::SceneObject& from, engine::SceneObject& to) {
    // The handles are taken now and locked on each call, so the returned function may outlive both
    // references. Hiding comes first, so the two screens are not active together during the
    // change.
    return [hide = from.Handle(), show = to.Handle()] {
        Show(hide, false);
        Show(show, true);
    };
}

void BuildGates(engine::SceneObject& panel, engine::SceneObject& dashboard, ParentsBindings& wiring) {
    auto& gateObject = Place(panel, ParentsPanel::GateName);
    auto& gate = gateObject.AddComponent<accesParentsDashboard>();
    gate.calcul = HandleOf(Label(gateObject, ParentsPanel::QuestionName));
    // Label has no position parameter, so the question is moved afterwards. The lock cannot fail
    // here: the label was just created and its parent owns it.
    gate.calcul.lock()->Object().GetComponent<engine::RectTransform>()->anchoredPosition = {0, 300};
    // The parity of i picks the column and i < 2 the row: 0 lands at (-200, 0), 1 at (200, 0), 2
    // at (-200, -200) and 3 at (200, -200). More than four answers would pile up on the lower
    // row's places.
    for (int i = 0; i < ParentsPanel::Answers; ++i) {
        // Two rows of two under the question.
        const Vector2 at{i % 2 == 0 ? -200.0f : 200.0f, i < 2 ? 0.0f : -200.0f};
        auto& answer = ButtonAt(gateObject, ParentsPanel::AnswerPrefix + std::to_string(i), {}, at);
        // Made by hand because the button was given no caption, and the gate needs the handle in
        // order to write the proposed answers. Handles are pushed in button order, so index i in
        // AnswersButtons is the button named with i.
        auto& caption = Label(answer.Object(), "Text");
        gate.AnswersButtons.push_back(HandleOf(caption));
        wiring.bindings.push_back(
            answer.onClick.Connect([gateHandle = HandleOf(gate), captionHandle = HandleOf(caption)] {
                const auto shown = gateHandle.lock();
                const auto text = captionHandle.lock();
                if (shown != nullptr && text != nullptr) {
                    // The caption is read at the time of the press, not when connecting, so the
                    // value checked is the one then on display even after a new question has
                    // replaced the first.
                    shown->checkAnswer(text->text);
                }
            }));
    }
    wiring.bindings.push_back(gate.OncalculRight.Connect(Switch(gateObject, dashboard)));
    // Both kinds of wrong answer share this handler: the gate stays up and launchCalcul is run
    // again on it.
    const auto again = [gateHandle = HandleOf(gate)] {
        if (const auto shown = gateHandle.lock()) {
            shown->launchCalcul();
        }
    };
    wiring.bindings.push_back(gate.OncalculWrong.Connect(again));
    wiring.bindings.push_back(gate.OncalculWrongWithoutConnection.Connect(again));

    auto& birthObject = Place(panel, ParentsPanel::BirthGateName);
    birthObject.SetActive(false);
    auto& birth = birthObject.AddComponent<checkAge>();
    birth.dayText = HandleOf(Field(birthObject, "dayText", {-350, 200}));
    birth.monthText = HandleOf(Field(birthObject, "monthText", {0, 200}));
    birth.yearText = HandleOf(Field(birthObject, "yearText", {350, 200}));
    // The birth-date check gets a handle to the multiplication gate, so the gate component has to
    // exist before this point.
    birth.accessParent = HandleOf(gate);
    wiring.bindings.push_back(ButtonAt(gateObject, ParentsPanel::BirthButtonName, {}, {0, -500})
                                  .onClick.Connect(Switch(gateObject, birthObject)));
    wiring.bindings.push_back(ButtonAt(birthObject, ParentsPanel::CheckButtonName, {}, {0, -200})
                                  .onClick.Connect([birthHandle = HandleOf(birth)] {
                                      if (const auto shown = birthHandle.lock()) {
                                          shown->checking();
                                      }
                                  }));
    // A passed check goes straight to the dashboard; the multiplication gate was already hidden
    // when the birth gate opened.
    wiring.bindings.push_back(birth.OnCheckOk.Connect(Switch(birthObject, dashboard)));
}

UIParentalCalendar& BuildCalendar(engine::SceneObject& dashboard, UIParentalDashboard& shared) {
    auto& object = Place(dashboard, ParentsPanel::CalendarName, {1000, 500});
    auto& calendar = object.AddComponent<UIParentalCalendar>();
    calendar.dashboard = HandleOf(shared);
    // The three lists grow together in each turn, so one index means the same day in
    // DaysOfTheWeek, checksSun and checkMoon. Columns are 140 apart and -420 centres seven of
    // them: column 0 is at -420, column 3 at 0 and column 6 at 420. Another number of days needs
    // another offset.
    for (int i = 0; i < UIParentalCalendar::Days; ++i) {
        auto& column =
            Place(object, "Column" + std::to_string(i), {140, 400}, {static_cast<float>(i) * 140 - 420, 0});
        calendar.DaysOfTheWeek.push_back(HandleOf(Label(column, "Letter")));
        auto& sun = Place(column, "Sun", {100, 100}, {0, 50});
        sun.AddComponent<engine::Image>(std::make_shared<const engine::Sprite>("parents_sun"));
        calendar.checksSun.push_back(sun.Handle());
        auto& moon = Place(column, "Moon", {100, 100}, {0, -50});
        moon.AddComponent<engine::Image>(std::make_shared<const engine::Sprite>("parents_moon"));
        calendar.checkMoon.push_back(moon.Handle());
    }
    // The label already holds the template with its bracketed marks when UITextWithDate is added
    // beside it.
    auto& title = Label(object, "Title", ParentsPanel::TitleTemplate);
    title.Object().AddComponent<UITextWithDate>();
    calendar.Title = HandleOf(title);
    calendar.DurationText = HandleOf(Label(object, "DurationText"));
    calendar.QualityText = HandleOf(Label(object, "QualityText"));
    return calendar;
}

UIParentalCheckUp& BuildCheckUp(engine::SceneObject& dashboard, UIParentalDashboard& shared) {
    auto& object = Place(dashboard, ParentsPanel::CheckUpName, {1000, 1200});
    auto& checkUp = object.AddComponent<UIParentalCheckUp>();
    checkUp.dashboard = HandleOf(shared);
    auto& scrollObject = Place(object, "Scroll", {1000, 1200});
    auto& scroll = scrollObject.AddComponent<engine::ScrollRect>();
    auto& zone = Place(scrollObject, "CheckUpZone", {1000, 1200});
    zone.AddComponent<engine::VerticalLayoutGroup>();
    // Scroll and check-up share this one rect: what is placed in CheckUpZone is also what the
    // ScrollRect moves.
    scroll.content = HandleOf(*zone.GetComponent<engine::RectTransform>());
    checkUp.scroll = HandleOf(scroll);
    checkUp.CheckUpZone = HandleOf(*zone.GetComponent<engine::RectTransform>());
    checkUp.rowTemplate = ParentsPanel::CheckUpRowTemplate();
    // The two messages are children of NoBrush, so hiding that object hides both, while their own
    // handles let them be switched separately.
    auto& none = Place(object, "NoBrush", {1000, 400});
    checkUp.NoBrush = none.Handle();
    checkUp.NoBrushText = Label(none, "NoBrushText", {}, ParentsPanel::NoBrushKey).Object().Handle();
    checkUp.NoBrushTextConsentWaiting =
        Label(none, "NoBrushTextConsentWaiting", {}, ParentsPanel::ConsentWaitingKey).Object().Handle();
    // The position in the list is the index into qualityImgs: good goes to 0, middling to 1 and
    // poor to 2. Reordering the names would change which picture goes with which index.
    int icon = 0;
    for (const char* name : {"quality_good", "quality_middling", "quality_poor"}) {
        checkUp.qualityImgs[static_cast<std::size_t>(icon++)] = std::make_shared<const engine::Sprite>(name);
    }
    return checkUp;
}

std::shared_ptr<engine::AudioMixer> Mixer(const engine::SceneObject& panel,
                                          const engine::Container& container) {
    // The container's mixer wins, so the sound switch acts on the shared one. The fallback is not
    // registered in the container, which is why it lives only through the pointer returned.
    if (auto mixer = container.TryResolve<engine::AudioMixer>()) {
        return mixer;
    }
    using Keys = TovixCore::AudioMixerConstants;
    auto mixer = std::make_shared<engine::AudioMixer>("MainMixer");
    // The same key names the mixer parameter and the stored setting, so each volume starts from
    // its saved value.
    for (const char* key : {Keys::MusicVolKey, Keys::SFXVolKey, Keys::UIVolKey}) {
        mixer->ExposeParameter(key, panel.GetEngine().Settings().GetFloat(key));
    }
    return mixer;
}

// Children take their names from the constants of UIParentParamProfile, and BuildParameters finds
// the Ok button by one of them. Renaming a child here alone would break that lookup.
engine::SceneObject& BuildPopup(engine::SceneObject& panel, ParentsBindings& wiring) {
    auto& popup = Place(panel, ParentsPanel::PopupName, {900, 900});
    popup.SetActive(false);
    Label(popup, UIParentParamProfile::PopupNameText);
    auto& mask = Place(popup, UIParentParamProfile::PopupMask, {300, 300});
    auto& avatar = Place(mask, "Avatar", {300, 300});
    avatar.AddComponent<engine::RawImage>();
    avatar.AddComponent<UIProfileParent>();
    auto& newName = Field(popup, "NewProfileName", {0, -200});
    auto& ok = ButtonAt(popup, UIParentParamProfile::PopupOk, "Ok", {0, -350});
    // The validator sits on the Ok button's own object, where BuildParameters later looks for it
    // to learn that an edit is complete.
    auto& validate = ok.Object().AddComponent<ProfileEditValidate>();
    validate.NewProfileName = HandleOf(newName);
    wiring.bindings.push_back(ok.onClick.Connect([validateHandle = HandleOf(validate)] {
        if (const auto shown = validateHandle.lock()) {
            // The scene's account component, found when first needed.
            if (shown->Backend.expired()) {
                // Either the object or its component may be absent. Backend then stays expired,
                // UpdateProfile is still called, and the search is repeated at the next press.
                auto* object = shown->GetEngine().Find(BackendConnectionInitializer::ObjectName);
                if (auto* backend =
                        object != nullptr ? object->GetComponent<BackendConnectionInitializer>() : nullptr) {
                    shown->Backend = backend->WeakFromThis<BackendConnectionInitializer>();
                }
            }
            shown->UpdateProfile();
        }
    }));
    return popup;
}

void BuildParameters(engine::SceneObject& panel, engine::SceneObject& dashboard, engine::SceneObject& popup,
                     const engine::Container& container, ParentsBindings& wiring) {
    auto& screenObject = Place(panel, ParentsPanel::ParametersName);
    screenObject.SetActive(false);
    // The button comes before the screen component because Setup wants its handle at construction.
    auto& back = ButtonAt(screenObject, ParentsPanel::BackButtonName, "<", {-400, 850});
    auto& screen = screenObject.AddComponent<UIPArentParameters>(UIPArentParameters::Setup{
        .YesButton = HandleOf(back), .onClickYes = Switch(screenObject, dashboard)});
    screen.audioMixer = Mixer(panel, container);
    auto& main = Place(screenObject, "MainMenu");
    screen.languageLabel = HandleOf(Label(main, "languageLabel"));
    screen.soundLabel = HandleOf(Label(main, "soundLabel"));
    screen.brushTimeLabel = HandleOf(Label(main, "brushTimeLabel"));
    screen.spitLabel = HandleOf(Label(main, "spitLabel"));
    const auto handle = HandleOf(screen);
    // This helper runs only inside the function, so it may hold main and wiring by reference. The
    // click handler it connects lives on and therefore copies the handle, the method pointer and
    // the step.
    const auto press = [&main, &wiring, handle](const char* name,
                                                void (UIPArentParameters::*change)(std::int32_t),
                                                std::int32_t step, Vector2 at) {
        wiring.bindings.push_back(ButtonAt(main, name, {}, at).onClick.Connect([handle, change, step] {
            if (const auto shown = handle.lock()) {
                ((*shown).*change)(step);
            }
        }));
    };
    // Each setting's row: its label in the middle, its buttons at the sides.
    press(ParentsPanel::TimerMinusName, &UIPArentParameters::changeTimer, -ParentsPanel::TimerStep,
          {-350, 400});
    // The sign of the step gives the direction: the timer moves by -15 or 15 a press, the language
    // by -1 or 1.
    press(ParentsPanel::TimerPlusName, &UIPArentParameters::changeTimer, ParentsPanel::TimerStep, {350, 400});
    press(ParentsPanel::LanguageMinusName, &UIPArentParameters::changeLanguage, -1, {-350, 200});
    press(ParentsPanel::LanguagePlusName, &UIPArentParameters::changeLanguage, 1, {350, 200});
    // The two switches go through the same helper and so must accept a step too; they are passed
    // 0.
    press(ParentsPanel::SpitButtonName, &UIPArentParameters::changeSpit, 0, {350, 0});
    press(ParentsPanel::SoundButtonName, &UIPArentParameters::changeSounds, 0, {350, -200});
    // The heights repeat those given to the buttons above, so a row that moves has to be changed
    // in both places.
    const std::pair<const engine::ComponentHandle<engine::Text>*, float> rows[] = {
        {&screen.brushTimeLabel, 400},
        {&screen.languageLabel, 200},
        {&screen.spitLabel, 0},
        {&screen.soundLabel, -200}};
    for (const auto& [label, y] : rows) {
        label->lock()->Object().GetComponent<engine::RectTransform>()->anchoredPosition = {0, y};
    }
    screen.MainMenu = main.Handle();

    auto& profiles = Place(screenObject, "ProfilesMenu");
    auto& scroll = profiles.AddComponent<engine::ScrollRect>();
    auto& content = Place(profiles, "ProfilItemDestination", {1000, 1200});
    content.AddComponent<engine::VerticalLayoutGroup>().spacing = 20;
    scroll.content = HandleOf(*content.GetComponent<engine::RectTransform>());
    screen.ProfilesMenu = profiles.Handle();
    screen.ScrollProfiles = HandleOf(scroll);
    screen.ProfilItemDestination = content.Handle();
    screen.ItemProfil = ParentsPanel::ProfileRowTemplate();
    screen.PopupEditProfil = popup.Handle();
    wiring.bindings.push_back(
        ButtonAt(main, ParentsPanel::ProfilesButtonName, {}, {0, -500})
            .onClick.Connect([mainPage = main.Handle(), page = profiles.Handle(), handle] {
                Show(mainPage, false);
                Show(page, true);
                // The page is made active before it is filled, the same order as after a rename
                // below.
                if (const auto shown = handle.lock()) {
                    shown->initProfilsTempo();
                }
            }));
    // A rename done: back to the page, rebuilt once the backend has answered.
    if (auto* ok = popup.FindChild(UIParentParamProfile::PopupOk)) {
        // The popup must be fully built by now. If the button or its validator were not found, a
        // finished rename would neither close the popup nor refresh the page.
        if (auto* validate = ok->GetComponent<ProfileEditValidate>()) {
            wiring.bindings.push_back(validate->OnEditComplet.Connect(
                [popupHandle = popup.Handle(), page = profiles.Handle(), handle] {
                    Show(popupHandle, false);
                    Show(page, true);
                    if (const auto shown = handle.lock()) {
                        shown->initProfilsTempo();
                    }
                }));
        }
    }
    // Lets the deletion handler in ParentsBindings reach this screen.
    wiring.parameters = handle;
    // Comes last, so the labels, menus, templates and mixer are all in place when the screen
    // receives its services.
    screen.Inject(container);
}

} // namespace

// The returned function captures nothing and builds a fresh row under whichever parent it is
// given, so one template serves any number of rows.
engine::Prefab ParentsPanel::CheckUpRowTemplate() {
    return [](engine::SceneObject& parent) -> engine::SceneObject& {
        auto& row = Place(parent, "CheckUpRow", {1000, 200});
        auto& times = Place(row, "iconesTimes", {200, 200});
        Label(times, "howlong");
        Label(times, "Hour");
        auto& avatar = Place(row, "profilAvatar", {150, 150});
        auto& mask = Place(avatar, "mask", {150, 150});
        auto& picture = Place(mask, "Avatar", {150, 150});
        picture.AddComponent<engine::RawImage>();
        picture.AddComponent<UIProfileParent>();
        Label(row, "Day", RowDayTemplate).Object().AddComponent<UITextWithDate>();
        Label(row, "QualityText");
        Place(row, "iconQuality", {80, 80}).AddComponent<engine::Image>();
        using Position = Havlora::ToothbrushPosition;
        // Tooth0 to Tooth3 take the four corners, and Tooth4 and Tooth5 both take CENTER, so six
        // views cover five zones. Raising ToothViewsPerRow without adding entries would still
        // compile and give the extra views the enum's zero value.
        const Position positions[ToothViewsPerRow] = {Position::HAUT_GAUCHE, Position::HAUT_DROITE,
                                                      Position::BAS_GAUCHE,  Position::BAS_DROITE,
                                                      Position::CENTER,      Position::CENTER};
        auto& mouth = Place(row, "Mouth", {200, 200});
        for (int i = 0; i < ToothViewsPerRow; ++i) {
            auto& tooth = Place(mouth, "Tooth" + std::to_string(i), {40, 40});
            tooth.AddComponent<engine::Image>();
            tooth.AddComponent<Havlora::ToothRepresentation>().position = positions[i];
            // The game's tooth colours: a zone's half points pick its step.
            tooth.AddComponent<Havlora::ToothChangeColor>().steps = Havlora::ToothChangeColor::CleanSteps();
        }
        return row;
    };
}

engine::Prefab ParentsPanel::ProfileRowTemplate() {
    return [](engine::SceneObject& parent) -> engine::SceneObject& {
        auto& row = Place(parent, "ProfileRow", {1000, 200});
        // The row's component is added first and its handles are filled in as the children appear;
        // the row is complete only when it is returned.
        auto& rowProfile = row.AddComponent<UIParentParamProfile>();
        Label(row, "Name");
        auto& picture = Place(row, "Picture", {150, 150});
        picture.AddComponent<engine::RawImage>();
        picture.AddComponent<engine::Button>();
        picture.AddComponent<UIProfileParent>();
        auto& options = Place(row, "options_buttons", {400, 150}, {280, 0});
        rowProfile.edit_button = HandleOf(ButtonAt(options, "edit_button", {}, {-100, 0}, {180, 120}));
        rowProfile.delete_button = HandleOf(ButtonAt(options, "delete_button", {}, {100, 0}, {180, 120}));
        // Placed at the same spot as the options group, so the two pairs of buttons overlap if
        // both are active.
        auto& validation = Place(row, "validation_buttons", {400, 150}, {280, 0});
        rowProfile.yes_button = HandleOf(ButtonAt(validation, "yes_button", {}, {-100, 0}, {180, 120}));
        rowProfile.no_button = HandleOf(ButtonAt(validation, "no_button", {}, {100, 0}, {180, 120}));
        rowProfile.options_buttons = options.Handle();
        rowProfile.validation_buttons = validation.Handle();
        auto& loading = Place(row, "loadingAnim", {100, 100});
        // The animation starts hidden; loadingAnim is the handle for showing it.
        loading.SetActive(false);
        rowProfile.loadingAnim = loading.Handle();
        return row;
    };
}

// Meant to run once per panel: a second call would add another set of children and a second
// ParentsBindings.
void ParentsPanel::Build(engine::SceneObject& panel, const engine::Container& container) {
    // The panel comes from the caller and not from Place, so its rect may be missing.
    if (panel.GetComponent<engine::RectTransform>() == nullptr) {
        panel.AddComponent<engine::RectTransform>();
    }
    auto& wiring = panel.AddComponent<ParentsBindings>();

    auto& dashboard = Place(panel, DashboardName);
    dashboard.SetActive(false);
    auto& shared = dashboard.AddComponent<UIParentalDashboard>();
    // The carousel first: it settles the current child before the panels fill.
    auto& carouselObject = Place(dashboard, CarouselName, {1080, 400}, {0, 650});
    auto& carousel = carouselObject.AddComponent<UIProfileCircleParent>();
    carousel.itemTemplate = UIProfileCircleParent::ProfileItemTemplate();
    carousel.userName = HandleOf(Label(dashboard, UserNameName));
    auto& calendar = BuildCalendar(dashboard, shared);
    auto& checkUp = BuildCheckUp(dashboard, shared);
    // The carousel was created before these two panels, so its links to them can only be set now.
    carousel.calendar = HandleOf(calendar);
    carousel.checkup = HandleOf(checkUp);
    wiring.carousel = HandleOf(carousel);

    BuildGates(panel, dashboard, wiring);
    // The popup precedes the parameters screen, which stores its handle and subscribes to its
    // validator.
    auto& popup = BuildPopup(panel, wiring);
    BuildParameters(panel, dashboard, popup, container, wiring);
    // BuildParameters returns nothing, so the screen is found by name; it was created just above,
    // which makes the dereference valid.
    auto& parameters = *panel.FindChild(ParametersName);
    carousel.screenParameters = parameters.Handle();
    // The multiplication gate must stay first, since OnDisable shows entry 0 and hides the rest. A
    // new screen has to be listed here, or it could still be open at the next visit.
    wiring.screens = {panel.FindChild(GateName)->Handle(), panel.FindChild(BirthGateName)->Handle(),
                      dashboard.Handle(), parameters.Handle(), popup.Handle()};
    // Connected at the end because its target, the parameters screen, has to exist first.
    wiring.bindings.push_back(ButtonAt(dashboard, ParametersButtonName, {}, {380, 880}, {200, 120})
                                  .onClick.Connect(Switch(dashboard, parameters)));
}

} // namespace TovixApp
